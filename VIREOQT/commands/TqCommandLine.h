#pragma once
// The input line of the command window: one text showing the prompt, the pending
// input, the user's editable region and a trailing text, rebuilt from the line data
// of the main command window's current document. Owned by a CTqCommandWindow; keys
// become command-line actions (Enter dispatches, Escape cancels, Up/Down recall).

#include <Tq/CTqString.h>

#include <QTextEdit>

class CTqCommandWindow;
class CTqCommandWindowContext;

class CTqCommandLine : public QTextEdit
{
    Q_OBJECT

public:
    explicit CTqCommandLine(QWidget* parent = nullptr);
    ~CTqCommandLine() override;

    CTqCommandWindowContext* GetContext();
    const CTqCommandWindowContext* GetContext() const;
    CTqString GetPrefix() const;
    CTqString GetSuffix() const;
    int GetFirstCursorPosition() const { return m_firstCursorPosition; }
    int GetLastCursorPosition() const { return m_lastCursorPosition; }
    // The editable region's text, as the current context's user input.
    const CTqString& GetUserInput();
    // quiet: the rebuild does not notify the command window (nothing is dispatched).
    void SetUserInput(const CTqString& text, bool quiet);
    void UpdateCommandLine(bool quiet);
    // Follows an edit of the text: the editable region changed length by as much as
    // the text did.
    void InvalidateInput();
    int CalculateHeight() const;
    void SetSecondWindow(bool secondWindow) { m_secondWindow = secondWindow; }

    // The main command window, whose contexts this line shows and edits (also for the
    // second window's line); set by the command window that creates the line.
    void SetCommandWindow(CTqCommandWindow* window) { m_commandWindow = window; }
    CTqCommandWindow* GetCommandWindow() const { return m_commandWindow; }

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The main command window's line: the second window's line shows its text and
    // works on its region.
    CTqCommandLine* MainLine();
    void HandleKey(QKeyEvent* event);
    void HandleEnter(QKeyEvent* event);
    void HandleBackspace(QKeyEvent* event);
    void ShowHistoryEntry(bool previous);
    void MoveCursorTo(int position);

    CTqCommandWindow* m_commandWindow = nullptr;
    bool m_secondWindow = false;
    int m_firstCursorPosition = 0;
    int m_lastCursorPosition = 0;
    bool m_inputValid = false;
    int m_characterCount = 0;
};
