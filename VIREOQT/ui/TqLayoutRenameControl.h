#pragma once
// The in-place editor a double click opens over a sheet tab of the layout tab bar.
// The tab follows the typed text; Return, leaving the field or choosing another tab
// renames the sheet through a sheet command, Escape restores the tab. The tab bar
// creates it as its child; it deletes itself when it closes.

#include <Tq/CTqString.h>

#include <QLineEdit>

class CTqTabBar;

class CTqLayoutRenameControl : public QLineEdit
{
    Q_OBJECT

public:
    CTqLayoutRenameControl(const CTqString& text, int index, QWidget* parent);

    // Sends the rename when the text is a new, non-empty name; otherwise gives the
    // tab its layout's name back.
    void renameSheet();
    // Places the editor over its tab and fits the bar to its tabs.
    void ArrangeTabBar();

public slots:
    void Destroy(int index);
    void OnTextChanged(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    CTqTabBar* TabBar() const;
    // Clears the focus and closes the editor, once.
    void Finish();

    CTqString m_startText;
    int m_index;
    bool m_inContextMenu = false;
    bool m_sending = false;
    bool m_textChanged = false;
    bool m_finished = false;
};
