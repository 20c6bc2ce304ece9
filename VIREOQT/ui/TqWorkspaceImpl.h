#pragma once
// The multiple-document area of the workspace mode: the main window's central widget,
// made by the document window manager. It holds each document window in a sub-window,
// brings a maximised drawing back maximised after a minimise, lets a click on a
// disabled sub-window switch to its drawing and offers the document shortcuts.

#include <QMdiArea>

class CTqDocumentWindow;

class CTqWorkspaceImpl : public QMdiArea
{
    Q_OBJECT

public:
    explicit CTqWorkspaceImpl(QWidget* parent = nullptr);

    QMdiSubWindow* AddWindow(CTqDocumentWindow* window);
    void RemoveWindow(CTqDocumentWindow* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
