#pragma once
// The multiple-document area of the workspace mode: the main window's central widget,
// made by the document window manager. It holds each document window in a sub-window,
// brings a maximised drawing back maximised after a minimise, lets a click on a
// disabled sub-window switch to its drawing and offers the document shortcuts.

#include <QMdiArea>
#include <QPointer>

class CTqDocumentWindow;

class CTqWorkspaceImpl : public QMdiArea
{
    Q_OBJECT

public:
    explicit CTqWorkspaceImpl(QWidget* parent = nullptr);

    QMdiSubWindow* AddWindow(CTqDocumentWindow* window);
    // Takes the drawing's sub-window away. When it was shown maximised, the drawing
    // that is activated next takes its place maximised (ActivateWindow).
    void RemoveWindow(CTqDocumentWindow* window);
    // Makes sub the active sub-window, maximised when it follows a maximised drawing
    // that was removed. A disabled sub-window (its drawing is enabled just after its
    // activation) becomes active as soon as it is enabled.
    void ActivateWindow(QMdiSubWindow* sub);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A maximised drawing was removed while the others were disabled (inactive
    // drawings are), so nothing took its place yet.
    bool m_maximizeNext = false;
    // The sub-window to make active once it is enabled: a disabled one cannot be.
    QPointer<QMdiSubWindow> m_activateWhenEnabled;
};
