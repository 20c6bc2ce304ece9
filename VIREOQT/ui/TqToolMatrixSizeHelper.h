#pragma once
// A guard held on the stack by a dock widget around its event handling: while the dock
// handles a move its maximum width is lifted, and the former one is put back afterwards.

class QEvent;
class QWidget;

class CTqToolMatrixSizeHelper
{
public:
    CTqToolMatrixSizeHelper(QWidget* widget, QEvent* event);
    ~CTqToolMatrixSizeHelper();
    CTqToolMatrixSizeHelper(const CTqToolMatrixSizeHelper&) = delete;
    CTqToolMatrixSizeHelper& operator=(const CTqToolMatrixSizeHelper&) = delete;

private:
    QWidget* m_widget;
    bool m_changed = false;
    int m_maximumWidth = 0;
};
