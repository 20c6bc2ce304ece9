/*
 * Manages the sub-windows that wrap document windows, mostly from an event filter set on each of
 * them. Closing a maximised drawing sets m_maximizeNext, which the next ActivateWindow() uses up.
 * Activating a disabled sub-window only records it, and the filter completes the activation when
 * the sub-window is enabled. The filter also restores window states after a minimise and turns a
 * press on a disabled sub-window into a document switch.
 */
#include "ui/TqWorkspaceImpl.h"

#include "app/TqDocumentBridge.h"
#include "documents/TqDocumentImpl.h"
#include "ui/TqDocumentWindow.h"
#include "ui/TqDocumentWindowManager.h"

#include <Tq/CTqDocument.h>
#include <Tq/TqRegistrations.h>

#include <OdRoot/OdResBuf.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalBlocker>

namespace
{
// No command runs in the active document and it is not inside a modeless operation.
bool activeDocumentFree(CTqDocument* active)
{
    CTqDocumentBridge* bridge = GetTqDocumentBridge();
    // No active document counts as not free. Without a bridge the quiescence test is skipped, and
    // a document of another class than CTqDocumentImpl has no modeless test.
    if (!active || (bridge && !bridge->IsQuiescent(active)))
        return false;
    auto* impl = dynamic_cast<CTqDocumentImpl*>(active);
    return !impl || !impl->IsInsideModelessOperation();
}

bool isMinimizedOnly(Qt::WindowStates state)
{
    // True when no flag other than WindowActive is set, which is the normal state: WindowActive
    // alone gives true, WindowMaximized with WindowActive gives false.
    return (state & ~Qt::WindowActive) == Qt::WindowNoState;
}
} // namespace

CTqWorkspaceImpl::CTqWorkspaceImpl(QWidget* parent) : QMdiArea(parent)
{
    setActivationOrder(QMdiArea::CreationOrder);
    setViewMode(QMdiArea::SubWindowView);
}

QMdiSubWindow* CTqWorkspaceImpl::AddWindow(CTqDocumentWindow* window)
{
    QMdiSubWindow* sub = addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->installEventFilter(this);
    if (QMenu* menu = sub->systemMenu())
    {
        // The action is found by its visible text, so the lookup uses Qt's own translation context
        // and source string to match in any language.
        const QString stayOnTop = QCoreApplication::translate("QMdiSubWindow", "Stay on &Top");
        for (QAction* action : menu->actions())
            if (action->text() == stayOnTop)
            {
                menu->removeAction(action);
                break;
            }
    }
    return sub;
}

void CTqWorkspaceImpl::RemoveWindow(CTqDocumentWindow* window)
{
    // Read before the removal, which can change the active sub-window.
    QMdiSubWindow* active = activeSubWindow();
    auto* sub = window ? qobject_cast<QMdiSubWindow*>(window->parentWidget()) : nullptr;
    if (!sub)
        return;
    if (m_activateWhenEnabled == sub)
        m_activateWhenEnabled = nullptr;
    // A closing drawing is disabled first and may no longer count as the active one.
    const bool wasMaximized = (active && active->isMaximized()) || sub->isMaximized();
    // The document window belongs to its document: closing the sub-window must neither
    // ask it to close nor delete it.
    window->setParent(nullptr);
    {
        // Keeps the area from announcing an activation change while the sub-window is taken out.
        const QSignalBlocker blocker(this);
        removeSubWindow(sub);
    }
    sub->close();
    sub->deleteLater();
    if (!wasMaximized)
        return;
    if (QMdiSubWindow* next = activeSubWindow())
        next->showMaximized();
    // The drawing activated next may be another one: it is maximised as it comes.
    m_maximizeNext = !subWindowList().isEmpty();
}

void CTqWorkspaceImpl::ActivateWindow(QMdiSubWindow* sub)
{
    if (sub == nullptr)
        return;
    if (sub->isEnabled())
    {
        // A direct activation replaces any that is still waiting, so an older request cannot take
        // over later.
        m_activateWhenEnabled = nullptr;
        setActiveSubWindow(sub);
    }
    else
        m_activateWhenEnabled = sub;
    if (!m_maximizeNext)
        return;
    // Cleared for a disabled sub-window too: it is maximised now and activated later.
    m_maximizeNext = false;
    if (!sub->isMaximized())
        sub->showMaximized();
}

bool CTqWorkspaceImpl::eventFilter(QObject* watched, QEvent* event)
{
    auto* sub = qobject_cast<QMdiSubWindow*>(watched);
    const bool ownSub = sub && subWindowList().contains(sub);
    switch (event->type())
    {
    case QEvent::WindowStateChange:
    {
        auto* change = static_cast<QWindowStateChangeEvent*>(event);
        auto* window = ownSub ? qobject_cast<CTqDocumentWindow*>(sub->widget()) : nullptr;
        if (!window || change->isOverride())
            break;
        const Qt::WindowStates before = change->oldState();
        const Qt::WindowStates now = sub->windowState();
        if (before == now)
            break;
        // Maximised to minimised stores the maximised state in the window; coming back as normal
        // then applies it. That change raises another event, from normal to maximised, which
        // matches neither branch.
        if ((before & Qt::WindowMinimized) && isMinimizedOnly(now))
            sub->setWindowState(window->GetSavedWndState());
        else if (now & Qt::WindowMinimized)
            window->SetSavedWndState(before);
        break;
    }
    case QEvent::EnabledChange:
        if (ownSub && sub == m_activateWhenEnabled && sub->isEnabled())
        {
            // Cleared before the activation, so the request is carried out once.
            m_activateWhenEnabled = nullptr;
            // The drawing's own activation: no switch of the active document follows.
            const QSignalBlocker blocker(this);
            setActiveSubWindow(sub);
        }
        break;
    case QEvent::MouseButtonPress:
    {
        CTqDocument* active = ACTIVE_DOCUMENT();
        // A press on an enabled sub-window takes the usual path, and nothing is switched while the
        // active document is busy.
        if (!ownSub || sub->isEnabled() || !activeDocumentFree(active))
            break;
        auto* window = qobject_cast<CTqDocumentWindow*>(sub->widget());
        auto* press = static_cast<QMouseEvent*>(event);
        // Enabling comes first because a disabled widget takes neither focus nor mouse events.
        sub->setEnabled(true);
        sub->setFocus(Qt::OtherFocusReason);
        // A move without buttons at the press position reaches the sub-window before the press
        // itself, which is still passed on below.
        QMouseEvent move(QEvent::MouseMove, press->position(), press->globalPosition(),
                         Qt::NoButton, Qt::NoButton, press->modifiers());
        QCoreApplication::sendEvent(sub, &move);
        if (window && window->GetDocument())
            CTqDocumentWindowManager::SendSwitch(window->GetDocument()->GetTqNumber());
        break;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // Keys are offered as document shortcuts only when they come from an object other than a
        // sub-window of this area; a handled key goes no further.
        if (!ownSub && CTqDocumentWindowManager::HandleDocumentShortcut(
                           static_cast<QKeyEvent*>(event), Qt::Key_W, true, true))
            return true;
        break;
    default:
        break;
    }
    return QMdiArea::eventFilter(watched, event);
}
