#pragma once
// A document's script runner: makes a script file input, read as it runs, and leaves it
// with the document's command context, which the command parser sends after the current
// token while this engine is marked active. The document owns one.

#include <Tq/CTqScriptEngine.h>

#include <OdRoot/OdResBuf.h>

#include <QString>

#include <utility>
#include <vector>

class CTqDocumentImpl;

class QByteArray;
class QIODevice;

// Appends the script's first line that is not a comment (the line and a line feed, type
// 1000) and, after it, a node that reads the rest of the file as the parser reaches it
// (CTqInputSource): each further line the same way, then one type-5000 node at the
// end; a line that is no text ends the script there with a message (and a batch run
// with it). False when the file cannot be opened or its start holds no text (chain
// untouched); true and the chain untouched when it has no lines to run.
bool LoadScript(const CTqString& path, OdResBufPtr& chain);

// Whether a file's bytes are text that a script can hold: no control characters but
// tab, line feed, carriage return and form feed, judged in the encoding that a
// byte-order mark names. Random bytes run as typed input could do anything.
bool IsScriptText(const QByteArray& bytes);
// IsScriptText for the first 64 KiB read from an open device: what is judged before a
// script starts, without reading a long one whole.
bool IsScriptHeadText(QIODevice& device);

class CTqScriptEngineImpl : public CTqScriptEngine
{
public:
    explicit CTqScriptEngineImpl(CTqDocumentImpl* document);

    // A script asked for while kMaxNesting scripts run inside one another is refused
    // with a message and OdError: each level holds a part of the stack.
    bool LoadScript(const CTqString& path) override;
    void PauseScript() override {}
    void ResumeScript() override {}
    void Restart() override;
    bool IsActive() const override { return m_active; }

    CTqDocumentImpl* GetTqDocumentImpl() const { return m_document; }
    void SetActive(bool active) { m_active = active; }
    // A script's lines start and finish running (scripts run from scripts nest), with
    // the number of LISP expressions that were running when it started.
    void EnterScript(unsigned lispDepth) { m_lispDepths.push_back(lispDepth); }
    void LeaveScript() { m_lispDepths.pop_back(); }
    // Whether input processed with lispDepth LISP expressions running is a line of the
    // innermost script, not the list of a LISP command call that the script made.
    bool IsScriptLine(unsigned lispDepth) const
    {
        return m_active && !m_lispDepths.empty() && lispDepth <= m_lispDepths.back();
    }
    // A file command that LISP ran for a line of the script failed, with the message a
    // failed script line gives: the line stops the script once its evaluation is over.
    // save: the command was a save, whose changes a batch run keeps in recovery copies.
    void NoteFailedFileCommand(const QString& stopped, bool save)
    {
        if (!m_failedFileCommand.isEmpty())
            return;
        m_failedFileCommand = stopped;
        m_failedFileCommandSaved = save;
    }
    QString TakeFailedFileCommand(bool* save = nullptr)
    {
        if (save != nullptr)
            *save = m_failedFileCommandSaved;
        return std::exchange(m_failedFileCommand, QString());
    }
    static constexpr int kMaxNesting = 100;
    // Puts FILEDIA back to its value when the engine was made.
    void ResetRecentParser();

private:
    CTqDocumentImpl* m_document;
    CTqString m_path;
    bool m_savedFiledia = true;
    bool m_active = false;
    std::vector<unsigned> m_lispDepths;
    QString m_failedFileCommand;
    bool m_failedFileCommandSaved = false;
};
