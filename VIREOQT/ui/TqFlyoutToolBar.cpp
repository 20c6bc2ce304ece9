/*
 * Follows the pointer over a pop-up tool bar and records the action it is released on. Moves are
 * turned into Enter and Leave events for the child under the pointer, with m_hovered remembering
 * which child is owed a Leave. A release fills m_chosen and is then forwarded to the parent
 * button, whose own release handler reads the choice and resets the bar. Each Show event also
 * resets both pointers, so no choice carries over from an earlier opening.
 */
#include "ui/TqFlyoutToolBar.h"

#include "app/TqAccess.h"
#include "app/TqApplication.h"
#include "ui/TqFlyoutToolButton.h"
#include "ui/TqMainWindowImpl.h"
#include "ui/TqStatusBarImpl.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStatusTipEvent>
#include <QToolTip>

CTqFlyoutToolBar::CTqFlyoutToolBar(QWidget* parent) : QToolBar(parent)
{
    setObjectName(QStringLiteral("flyoutToolbar"));
    setAttribute(Qt::WA_AlwaysShowToolTips, true);
    setOrientation(Qt::Vertical);
    setWindowFlags(windowFlags() | Qt::Popup);
    hide();
}

void CTqFlyoutToolBar::reset()
{
    m_hovered = nullptr;
    m_chosen = nullptr;
}

bool CTqFlyoutToolBar::event(QEvent* event)
{
    if (event->type() == QEvent::Show)
        reset();
    if (event->type() == QEvent::StatusTip)
    {
        CTqMainWindowImpl* window = TqMainWindow();
        if (CTqStatusBarImpl* bar = window ? window->GetStatusBarImpl() : nullptr)
            bar->SetText(CTqString(static_cast<QStatusTipEvent*>(event)->tip()), true);
        // The tip has gone to the main window's status bar, so the event stops here and does not
        // reach the base class.
        return true;
    }
    return QToolBar::event(event);
}

void CTqFlyoutToolBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_hovered)
    {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(m_hovered, &leave);
        m_hovered = nullptr;
    }
    // A nested fly-out button may already have stored its tool through SetChosenAction; that
    // choice wins over the action under the pointer.
    if (!m_chosen)
        m_chosen = actionAt(event->position().toPoint());
    if (QWidget* owner = parentWidget())
    {
        // The local position is worked out again in the owner's coordinates, while the global
        // position stays the same.
        QMouseEvent forwarded(event->type(), owner->mapFromGlobal(event->globalPosition()),
                              event->globalPosition(), event->button(), event->buttons(),
                              event->modifiers());
        QCoreApplication::sendEvent(owner, &forwarded);
    }
}

void CTqFlyoutToolBar::mouseMoveEvent(QMouseEvent* event)
{
    QWidget* child = childAt(event->position().toPoint());
    if (m_hovered && m_hovered != child)
    {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(m_hovered, &leave);
    }
    if (!child)
    {
        // Outside its own children the bar closes only when the pointer is on a child of another
        // fly-out bar. Over the owning button or elsewhere it stays open.
        QWidget* under = QApplication::widgetAt(event->globalPosition().toPoint());
        if (under && under != parentWidget() &&
            qobject_cast<CTqFlyoutToolBar*>(under->parentWidget()))
            hide();
        m_hovered = nullptr;
        return;
    }
    if (child != m_hovered)
    {
        m_hovered = child;
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(child, &enter);
    }
    auto* nested = qobject_cast<CTqFlyoutToolButton*>(child);
    if (nested && nested != parentWidget() && nested->menu())
        nested->showFlyout();
    else
        QToolTip::showText(child->mapToGlobal(child->rect().topRight()), child->toolTip(), child);
}
