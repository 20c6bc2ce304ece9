/*
 * Builds a button with a pop-up bar of tools found by a customisation ID, and turns press, hold
 * and release into running one of them. The constructor resolves the ID to a source tool bar and
 * fills its own CTqFlyoutToolBar from the entries, making further buttons of this class for nested
 * fly-outs. A press opens the bar at once or through m_timer; the bar records the choice and
 * forwards the release here. The chosen action then becomes the default action, and is triggered
 * unless this button sits on another fly-out bar, which is handed the choice instead.
 */
#include "ui/TqFlyoutToolButton.h"

#include "customization/TqUIGroupImpl.h"
#include "customization/TqUIGroupIterator.h"
#include "customization/TqUIImpl.h"
#include "customization/TqUIItemDefinitionImpl.h"
#include "customization/TqUIToolbarItemCollectionImpl.h"
#include "customization/TqUIToolbarItemImpl.h"
#include "ui/TqFlyoutToolBar.h"
#include "ui/TqMainWindowImpl.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <QTimerEvent>

namespace
{

CTqUIToolbarItem* findToolbar(CTqUIGroup* group, const CTqString& uid)
{
    if (!group)
        return nullptr;
    for (CTqUIToolbarItem* item : TqUIGroupToolbars(group))
        if (item && item->GetUID() == uid)
            return item;
    return nullptr;
}

} // namespace

CTqFlyoutToolButton::CTqFlyoutToolButton(CTqUIToolbarItemImpl* item, bool largeIcons,
                                         QWidget* parent)
    : QToolButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    if (!item)
        return;
    m_flyoutId = item->GetFlyoutID();
    // The item's own group is searched first, so an ID present in several groups resolves to the
    // nearest one. The other groups follow in iterator order until one matches.
    CTqUIToolbarItem* source = findToolbar(item->GetOwnerGroup(), m_flyoutId);
    if (!source)
    {
        std::unique_ptr<CTqUIGroupIterator> groups(GetTqUIImpl()->CreateGroupIterator());
        for (; !source && !groups->Done(); groups->Next())
            source = findToolbar(groups->GetItem(), m_flyoutId);
    }
    // Without a usable source there is neither a fly-out nor a menu, and the press and release
    // handlers return early on that.
    if (!source || source->IsObsolete())
        return;
    m_flyout = new CTqFlyoutToolBar(this);
    QAction* first = nullptr;
    CTqUIToolbarItemCollectionImpl* children = dynamic_cast<CTqUIToolbarItemCollectionImpl*>(source->GetChildren());
    for (unsigned i = 0; children && i < children->GetCount(); ++i)
    {
        CTqUIToolbarItemImpl* child = children->GetItem(i);
        if (!child)
            continue;
        if (child->GetType() == CTqUIToolbarItem::kButton)
        {
            if (child->IsSeparator())
            {
                m_flyout->addSeparator();
                continue;
            }
            // The fly-out has actions of its own: the tool bar that shows the source
            // bar owns that bar's actions and may go before this button, or after it.
            CTqUIItemDefinitionImpl* definition = child->GetDefinition();
            QAction* action = definition ? definition->CreateToolbarAction() : nullptr;
            if (!action)
                continue;
            // QToolBar::addAction does not take ownership, so the parent set here is what deletes
            // the action along with the bar.
            action->setParent(m_flyout);
            action->setIcon(largeIcons ? definition->GetLargeIcon() : definition->GetSmallIcon());
            action->setToolTip(CTqUIItemDefinitionImpl::ToolTipOf(definition->GetName()));
            action->setStatusTip(definition->GetDescription().toQString());
            m_flyout->addAction(action);
            if (!first)
                first = action;
        }
        else if (child->GetType() == CTqUIToolbarItem::kFlyout)
        {
            // Without this test, tool bars that name each other would build buttons without end.
            // When A holds B and B holds A, the inner entry for A is dropped because the outer
            // button already opens A. The new button gets m_flyout as its parent at once, since
            // its own constructor walks that chain.
            if (!isAlreadyReferenced(child->GetFlyoutID()))
                m_flyout->addWidget(new CTqFlyoutToolButton(child, largeIcons, m_flyout));
        }
    }
    if (first)
        setDefaultAction(first);
    // setMenu does not take ownership, so m_marker keeps the menu alive. The other methods test
    // menu() to learn whether there is a fly-out.
    m_marker = std::make_unique<QMenu>();
    setMenu(m_marker.get());
}

CTqFlyoutToolButton::~CTqFlyoutToolButton()
{
    m_timer.stop();
    // The marker is detached before the member that owns it is destroyed.
    setMenu(nullptr);
}

bool CTqFlyoutToolButton::isAlreadyReferenced(const CTqString& id) const
{
    if (m_flyoutId == id)
        return true;
    // Each step goes from the button to the bar it sits on and on to the button owning that bar. A
    // button on an ordinary tool bar ends the walk.
    auto* enclosing = qobject_cast<CTqFlyoutToolBar*>(parentWidget());
    auto* owner =
        enclosing ? qobject_cast<CTqFlyoutToolButton*>(enclosing->parentWidget()) : nullptr;
    return owner && owner->isAlreadyReferenced(id);
}

void CTqFlyoutToolButton::showMenu()
{
    if (menu())
        showFlyout();
}

void CTqFlyoutToolButton::hideMenu()
{
    if (menu() && m_flyout)
        m_flyout->hide();
}

void CTqFlyoutToolButton::showFlyout()
{
    // QBasicTimer repeats until stopped, so this makes the press delay fire once.
    m_timer.stop();
    if (!m_flyout)
        return;
    int offset = 0;
    bool addExtent = true;
    auto* bar = qobject_cast<QToolBar*>(parentWidget());
    if (bar)
    {
        m_flyout->setOrientation(bar->orientation() == Qt::Horizontal ? Qt::Vertical
                                                                      : Qt::Horizontal);
        // The size must be settled after the orientation and before the offsets below, which use
        // the fly-out's height and width.
        m_flyout->adjustSize();
        auto* window = qobject_cast<QMainWindow*>(bar->parentWidget());
        const Qt::ToolBarArea area = window ? window->toolBarArea(bar) : Qt::NoToolBarArea;
        // On a bar docked at the bottom or right the fly-out opens back into the window. With the
        // button's top at 700 and a fly-out 120 high, it starts at 580 and ends at the button.
        // Elsewhere it starts past the button: top 40 and height 24 give 64.
        if (area == Qt::BottomToolBarArea && !bar->isFloating())
        {
            offset = m_flyout->height();
            addExtent = false;
        }
        else if (area == Qt::RightToolBarArea && !bar->isFloating())
        {
            offset = m_flyout->width();
            addExtent = false;
        }
    }
    QPoint position = mapToGlobal(QPoint(0, 0));
    if (m_flyout->orientation() == Qt::Horizontal)
        position.setX(position.x() - offset + (addExtent ? width() : 0));
    else
        position.setY(position.y() - offset + (addExtent ? height() : 0));
    m_flyout->move(position);
    m_flyout->show();
}

void CTqFlyoutToolButton::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_timer.timerId())
        showFlyout();
}

void CTqFlyoutToolButton::mousePressEvent(QMouseEvent* event)
{
    if (!menu() || popupMode() == QToolButton::MenuButtonPopup)
        return;
    const int delay = style()->styleHint(QStyle::SH_ToolButton_PopupDelay, nullptr, nullptr);
    // A positive style delay in DelayedPopup mode waits for the timer, while a delay of 0 or
    // InstantPopup mode opens the bar during the press.
    if (delay > 0 && !m_timer.isActive() && popupMode() == QToolButton::DelayedPopup)
        m_timer.start(delay, this);
    else if ((delay == 0 || popupMode() == QToolButton::InstantPopup) && menu())
        showFlyout();
    QAbstractButton::mousePressEvent(event);
}

void CTqFlyoutToolButton::mouseReleaseEvent(QMouseEvent* event)
{
    // A release before the delay has passed cancels the opening, so a short click runs the default
    // action.
    m_timer.stop();
    if (!m_flyout)
        return;
    m_flyout->hide();
    // The choice has to be read before reset clears it.
    QAction* chosen = m_flyout->GetChosenAction();
    m_flyout->reset();
    if (!chosen)
    {
        // geometry() is in the parent's coordinates, so the release point is mapped there. A
        // release outside the button with nothing chosen triggers no action here.
        const QPoint point = parentWidget()
                                 ? parentWidget()->mapFromGlobal(event->globalPosition().toPoint())
                                 : event->position().toPoint();
        if (!geometry().contains(point))
        {
            QAbstractButton::mouseReleaseEvent(event);
            return;
        }
        chosen = defaultAction();
    }
    // The base class triggers the default action on a click. Taking it away during the call keeps
    // the tool from running twice, once there and once through activate below.
    setDefaultAction(nullptr);
    QAbstractButton::mouseReleaseEvent(event);
    setDefaultAction(chosen);
    if (auto* enclosing = qobject_cast<CTqFlyoutToolBar*>(parentWidget()))
        enclosing->SetChosenAction(chosen);
    else if (chosen)
        chosen->activate(QAction::Trigger);
}
