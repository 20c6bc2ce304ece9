#pragma once
// The docked command window: an output pane above the input line, one context per
// open document, showing the active document's. Everything the program writes for
// the user arrives through AddPrompt (the services object's Write/WriteLine family).
// The main window creates and owns it; the second window, typed-input dispatch,
// context menu and preferences join with [M12].

#include "commands/TqCommandWindowContext.h"

#include <Tq/CTqDocumentManagerReactor.h>
#include <Tq/CTqString.h>

#include <OdRoot/OdStaticRxObject.h>

#include <QWidget>

#include <map>
#include <memory>

class CTqDocument;
class QTextDocument;
class QTextEdit;

class CTqCommandWindow : public QWidget, public OdStaticRxObject<CTqDocumentManagerReactor>
{
    Q_OBJECT

public:
    // secondWindow: true for the floating copy, which follows no document events.
    CTqCommandWindow(bool secondWindow, QWidget* parent);
    ~CTqCommandWindow() override;

    // Appends text to the document's prompt line: a line feed finishes the line into
    // the output, a carriage return restarts it. Nothing without a document.
    void AddPrompt(const CTqString& text, const CTqDocument* document);
    // Appends one finished output line (HTML) for the document.
    void WriteToOutput(const CTqString& line, const CTqDocument* document);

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
    CTqCommandWindow* GetSecondCommandWindow() const { return nullptr; }
    QTextEdit* GetOutputPane() const { return m_output; }

    void DocumentCreateStarted(CTqDocument* document) override;
    void DocumentActivated(CTqDocument* document) override;
    void DocumentDestroyed(CTqDocument* document, const CTqString& fileName) override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void WriteToOutputImpl(const CTqString& line);
    void UpdateCommandLine();
    void ArrangeCommandWindows();
    // The document's output history: the document's own, else one kept here.
    QTextDocument* OutputContent(const CTqDocument* document);

    QTextEdit* m_input = nullptr;
    QTextEdit* m_output = nullptr;
    bool m_secondWindow = false;
    bool m_registered = false;
    const CTqDocument* m_document = nullptr;
    std::map<const CTqDocument*, CTqCommandWindowContext> m_contexts;
    std::map<const CTqDocument*, std::unique_ptr<QTextDocument>> m_outputs;
    // Shown when no document is.
    std::unique_ptr<QTextDocument> m_emptyOutput;
};
