#pragma once
// The output pane of the command window: shows a drawing's output history and hands
// typing on to the input line, so that a key pressed while the pane has the focus
// lands in the line. Owned by its CTqCommandWindow, which shows each drawing's
// output document in it.

#include <QTextEdit>

class CTqCommandLine;

class CTqOutputWindow : public QTextEdit
{
    Q_OBJECT

public:
    explicit CTqOutputWindow(QWidget* parent = nullptr);

    void SetCommandLine(CTqCommandLine* commandLine) { m_commandLine = commandLine; }
    // Lines wrap at the widget's width; the number is not used.
    void SetLineWidth(int width);
    // How many text lines fit in the pane.
    int GetLinesCount() const;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    CTqCommandLine* m_commandLine = nullptr;
};
