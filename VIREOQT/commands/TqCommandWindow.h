#pragma once
// The docked command window: an output pane above the input line, one context per
// open document, showing the active document's. Everything the program writes for
// the user arrives through AddPrompt (the services object's Write/WriteLine family);
// typed text leaves through ProcessUIInput for the command road. The main window
// creates and owns the main instance; that one creates and owns the second window.
// Output lines that nobody can see at once (hidden window, no screen, a running
// script) wait in a short list and enter the pane together, so that a long run does
// not lay out and paint the history line by line.

#include "commands/TqCommandWindowContext.h"

#include <Tq/CTqDocumentManagerReactor.h>
#include <Tq/CTqString.h>

#include <OdDb/OdEditorReactor.h>
#include <OdRoot/OdStaticRxObject.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

class CTqDocumentImpl;
class CTqCommandLine;
class CTqDocument;
class CTqOutputWindow;
class QAction;
class QTextCursor;
class QTextDocument;
class QTextEdit;

class CTqCommandWindow : public QWidget,
                         public OdStaticRxObject<CTqDocumentManagerReactor>,
                         public OdStaticRxObject<OdEditorReactor>
{
    Q_OBJECT

public:
    // What GetInfo reports about the command windows.
    struct CTqCommandWindowInfo
    {
        bool visible = false;
        bool secondVisible = false;
        int lines = 0;
        int secondLines = -1;
    };

    // secondWindow: true for the floating copy, which follows no document events.
    CTqCommandWindow(bool secondWindow, QWidget* parent);
    ~CTqCommandWindow() override;

    // Appends text to the document's prompt line: a line feed finishes the line into
    // the output, a carriage return restarts it. Nothing without a document.
    void AddPrompt(const CTqString& text, const CTqDocument* document);
    void AddPrompt(const QString& html, const CTqDocument* document);
    // Appends one finished output line (HTML) for the document.
    void WriteToOutput(const CTqString& line, const CTqDocument* document);
    // Sends typed text of the current document once it holds a complete token.
    void ProcessUIInput(const CTqString& text);
    // Drops a LISP expression left open over lines at the command line (Escape); true
    // when there was one.
    bool DropLISPContinuation(CTqDocumentImpl* document);
    // Replaces (append false) or extends the user input; the change is dispatched as typed.
    void WriteToCommandLine(const CTqString& text, bool append);
    // True when the document has typed or pending input.
    bool HasLiteralInput(const CTqDocument* document);

    // The shown document's context, null without one; the document's, created when
    // absent, null for no document.
    CTqCommandWindowContext* GetContext();
    CTqCommandWindowContext* GetContext(const CTqDocument* document);
    const CTqDocument* GetTqDocument() const { return m_document; }
    // Shows another document's context; none disables the window.
    void SwitchDocumentContext(const CTqDocument* document);

    // Postponed output: lines are collected while set and written in one go.
    void EnablePostponedOutput(bool enable);
    void FlushPostponedTexts();

    QWidget* GetCommandLine() const;
    CTqCommandLine* GetInputLine() const { return m_input; }
    // Rebuilds the input line from its data, or, while a script runs between paints,
    // leaves that to the next turn of the event loop.
    void RefreshInputLine();
    CTqCommandWindow* GetSecondCommandWindow() const { return m_secondWindowPtr.data(); }
    // The output pane, holding every line written so far.
    QTextEdit* GetOutputPane() const;
    // Output lines of the shown document that have not entered the pane yet.
    std::size_t GetUnwrittenLineCount() const;
    void ShowSecondWindow(bool show);
    bool IsTextWindowVisible() const;
    void ArrangeCommandWindows();
    void ClearCommandWindow();
    // Colours and font of the current profile's display preferences.
    void UpdatePreferences();
    // Always 5100.
    int GetInfo(CTqCommandWindowInfo& info) const;
    bool IsSecondWindow() const { return m_secondWindow; }

    // CTqDocumentManagerReactor
    void DocumentCreateStarted(CTqDocument* document) override;
    void DocumentActivated(CTqDocument* document) override;
    void DocumentDestroyed(CTqDocument* document, const CTqString& fileName) override;

    // OdEditorReactor: output of the postponed commands is written in batches.
    void commandWillStart(OdEdCommand* command, OdEdCommandContext* context) override;
    void commandEnded(OdEdCommand* command, OdEdCommandContext* context) override;
    void commandCancelled(OdEdCommand* command, OdEdCommandContext* context) override;
    void commandFailed(OdEdCommand* command, OdEdCommandContext* context) override;

    // Inserts a line of output (HTML) at the cursor. A line longer than a window
    // lays out at once is shown shortened, as plain text: its beginning, the count
    // of characters left out and its end.
    static void InsertShownLine(QTextCursor& cursor, const QString& html);
    // Plain text (what LISP and add-ons print) as output HTML, each line too long to
    // show already shortened, so that a text of megabytes is never copied whole.
    static QString PlainTextHtml(std::wstring_view text);
    // The same for a text given in parts, read as one (a long value between quotes).
    static QString PlainTextHtml(const std::vector<std::wstring_view>& parts);
    // The plain text of output HTML: tags left out, character references read.
    static QString HtmlPlainText(QStringView html);
    // The character a reference of output HTML stands for (the name or number between
    // "&" and ";"); null when it is none the command line writes.
    static QChar HtmlReferencedCharacter(QStringView name);
    // Lines of output longer than this (in characters of their HTML) are shown shortened.
    static constexpr qsizetype kLongLine = 4096;

    // The settings group and key of the second window's geometry.
    static const wchar_t* const s_CmdProfileNames[2];

    // Paints widget and its children now and puts them on screen, so a prompt shows
    // before control returns to the event loop; a hidden widget only gets an update.
    static void RepaintSingleWidget(QWidget* widget);
    // Puts the widget's painted area and then each visible child's on screen.
    static void _BlitSW(QWidget* widget);

public slots:
    void OnInputChanged();
    void DisplayContextMenu(QPoint pos);
    // The slot of the customisation items' menu and tool-bar actions: the sending
    // action's data holds its item definition, whose command is run.
    void OnAcceleratorAction();
    // What the slot does for one action; the items' actions call it once they know
    // their definition still exists.
    static void RunAcceleratorAction(QAction* action);
    void OnAcceleratorCommandString(QString strCommand);
    void OnHorizontalScroll(int) {}
    void OnCopy();
    void OnCopyHistory();
    void OnPaste();
    void OnPasteToCmd();
    void OnOptions();
    void OnDSettings();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void WriteToOutputImpl(const CTqString& line);
    // Puts the waiting output lines into the pane in one edit, then to its end.
    void FlushUnwritten() const;
    // Whether the pane is on a screen where a line can be read as it comes.
    bool IsSeen() const;
    // Whether output lines of the shown document wait for the next paint.
    bool DefersOutput() const;
    // Whether AddPrompt paints at once: seen, and a script paints at most once a frame.
    bool PaintsAtOnce() const;
    void WriteArrayToOutputImpl(const std::vector<CTqString>& lines);
    void UpdateCommandLine();
    void ContinueLISP(CTqDocumentImpl* document, const CTqString& text, int depth, bool inString);
    // Rebuilds and lays out the input line after prompts of a script left it waiting.
    void ShowWaitingLine();
    // Whether the shown document's line may wait: a script runs and no paint is due.
    bool LineCanWait() const;
    void LetLineWait();
    void SetLastPrompt(const CTqString& line);
    void EndPostponedCommand();
    void SendTransparent(const wchar_t* command);
    // The document's output history: the document's own, else one kept here.
    QTextDocument* OutputContent(const CTqDocument* document);

    CTqCommandLine* m_input = nullptr;
    CTqOutputWindow* m_output = nullptr;
    bool m_secondWindow = false;
    bool m_registered = false;
    bool m_editorRegistered = false;
    // The main command window that owns this second window; null for the main one.
    QPointer<CTqCommandWindow> m_mainWindow;
    QPointer<CTqCommandWindow> m_secondWindowPtr;
    QByteArray m_secondWindowGeometry;
    int m_inputHeight = 0;
    const CTqDocument* m_document = nullptr;
    std::map<const CTqDocument*, CTqCommandWindowContext> m_contexts;
    std::map<const CTqDocument*, std::unique_ptr<QTextDocument>> m_outputs;
    // Shown when no document is.
    std::unique_ptr<QTextDocument> m_emptyOutput;
    // Lines of the shown document waiting for the pane, oldest first; never more
    // than the document keeps.
    mutable std::deque<CTqString> m_unwritten;
    // Writes the waiting lines at the next turn of the event loop.
    QTimer m_flushTimer;
    // Since AddPrompt last painted at once.
    QElapsedTimer m_sinceRepaint;
    // A script's prompt changed the line data but the line was not rebuilt: laying
    // out a line nobody can read yet costs more than running the command.
    bool m_lineWaits = false;
};
