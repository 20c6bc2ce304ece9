#pragma once
// A document's script runner: reads a script file into input and leaves it with the
// document's command context, which the command parser sends after the current
// token while this engine is marked active. The document owns one.

#include <Tq/CTqScriptEngine.h>

#include <OdRoot/OdResBuf.h>

class CTqDocumentImpl;

class QByteArray;

// Appends one type-1000 node per script line that is not a comment (the line and a
// line feed) and one type-5000 node after them when the chain is not empty; false
// when the file cannot be opened or holds no text (chain untouched).
bool LoadScript(const CTqString& path, OdResBufPtr& chain);

// Whether a file's bytes are text that a script can hold: no control characters but
// tab, line feed, carriage return and form feed, judged in the encoding that a
// byte-order mark names. Random bytes run as typed input could do anything.
bool IsScriptText(const QByteArray& bytes);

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
    // A script's lines start and finish running (scripts run from scripts nest).
    void EnterScript() { ++m_depth; }
    void LeaveScript() { --m_depth; }
    static constexpr int kMaxNesting = 100;
    // Puts FILEDIA back to its value when the engine was made.
    void ResetRecentParser();

private:
    CTqDocumentImpl* m_document;
    CTqString m_path;
    bool m_savedFiledia = true;
    bool m_active = false;
    int m_depth = 0;
};
