#pragma once
// The main window's status bar as far as the main window and the kernel use it: the
// message label (status tips, module-load notes) and the other label. The buttons,
// coordinates and progress meter join with [M18]. The main window owns it.

#include <Tq/CTqStatusBar.h>

#include <QStatusBar>

class QLabel;

class CTqStatusBarImpl : public QStatusBar, public CTqStatusBar
{
    Q_OBJECT

public:
    explicit CTqStatusBarImpl(QWidget* parent = nullptr);

    CTqString GetText(bool message) const override;
    void SetText(const CTqString& text, bool message) override;

private:
    QLabel* m_message;
    QLabel* m_other;
};
