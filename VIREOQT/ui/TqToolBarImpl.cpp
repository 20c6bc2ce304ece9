/*
 * Ties a dockable Qt tool bar to its customisation item, so that showing, docking, floating,
 * moving and closing the bar are recorded there. Init wires Qt's change signals to slots that
 * resize the bar or write its state to m_item; writes are skipped when that pointer is null. Input
 * enters through event(), which runs the tool matrix logic before Qt's own drag handling and
 * settles movability after it. The main window and the matrix are looked up at each use and may be
 * absent.
 */
#include "ui/TqToolBarImpl.h"

#include "app/TqAccess.h"
#include "app/TqApplication.h"
#include "app/TqDocumentBridge.h"
#include "customization/TqUIImpl.h"
#include "customization/TqUIToolbarItem.h"
#include "ui/TqCloseButton.h"
#include "ui/TqMainWindowImpl.h"
#include "ui/TqMatrixToolbar.h"
#include "ui/TqStatusBarImpl.h"
#include "ui/TqUIMenuMacNative.h"

#include <Tq/CTqDocument.h>
#include <Tq/CTqHostAppServices.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QStatusTipEvent>
#include <QToolButton>
#include <QWidgetAction>

#include <algorithm>

namespace
{
// The LOCKUI bits: 1 fixes docked tool bars, 4 floating ones.
bool toolBarImplLocked(int bit)
{
    CTqHostAppServices* host = TqHostServices();
    // Without host services nothing counts as locked. The bits are independent: LOCKUI 5 locks
    // both kinds of bar, 4 only the floating ones.
    return host && (host->getLOCKUI() & bit) != 0;
}

} // namespace

CTqToolBarImpl::CTqToolBarImpl(QWidget* parent, CTqUIToolbarItem* item)
    : QToolBar(parent), m_item(item)
{
    Init();
}

CTqToolBarImpl::CTqToolBarImpl(QWidget* parent, CTqUIGroup* group, CTqUIToolbarItem* item)
    : QToolBar(parent), m_group(group), m_item(item)
{
    Init();
}

void CTqToolBarImpl::Init()
{
    setContextMenuPolicy(Qt::DefaultContextMenu);
    setAcceptDrops(true);
    setFloatable(true);
    // Runs before the signals are connected, so fixing the bar here does not call OnMovableChanged
    // during construction.
    if (toolBarImplLocked(1))
        setMovable(false);
    connect(this, &QToolBar::movableChanged, this, &CTqToolBarImpl::OnMovableChanged);
    connect(this, &QToolBar::orientationChanged, this, &CTqToolBarImpl::OnOrientationChanged);
    connect(this, &QToolBar::iconSizeChanged, this, &CTqToolBarImpl::OnIconSizeChanged);
    connect(this, &QToolBar::topLevelChanged, this, &CTqToolBarImpl::OnTopLevelChanged);
    m_closeButton = new CTqCloseButton(this);
    // The button is a child of the bar but has no place in its layout until setVisible adds it, so
    // it must stay hidden until then.
    m_closeButton->hide();
    connect(m_closeButton, &QAbstractButton::clicked, this, &QWidget::close);
    setAttribute(Qt::WA_AlwaysShowToolTips, true);
    setAttribute(Qt::WA_QuitOnClose, false);
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QToolBar::actionTriggered, this, &CTqToolBarImpl::ChangeDefaultAction);
    QAction* toggle = toggleViewAction();
    // Drops Qt's built-in link from this action to the bar's visibility; otherwise a click would
    // show or hide the bar directly as well as through toggleView.
    toggle->disconnect();
    connect(toggle, &QAction::triggered, this, &CTqToolBarImpl::toggleView);
}

void CTqToolBarImpl::toggleView(bool visible)
{
    if (!m_item)
    {
        setVisible(visible);
        return;
    }
    m_item->SetVisible(visible);
    GetTqUIImpl()->SetVisible(m_item, visible);
}

QWidgetAction* CTqToolBarImpl::CloseButtonAction() const
{
    const QList<QWidgetAction*> actions =
        findChildren<QWidgetAction*>(QString(), Qt::FindDirectChildrenOnly);
    // Searches from the newest child backwards and identifies the action by its widget's type,
    // since addWidget wraps the button in a QWidgetAction.
    const auto found = std::find_if(actions.rbegin(), actions.rend(), [](QWidgetAction* action)
                                    { return qobject_cast<CTqCloseButton*>(action->defaultWidget()); });
    return found == actions.rend() ? nullptr : *found;
}

void CTqToolBarImpl::setVisible(bool visible)
{
    CTqMainWindowImpl* window = TqMainWindow();
    // Only showing is held back; hiding goes through even before initialisation, and without a
    // main window nothing is held back.
    if (visible && window && !window->GetInitialized())
        return;
    QWidgetAction* closeAction = CloseButtonAction();
    if (visible && isFloating())
    {
        if (!closeAction)
        {
            // Added on the first floating show only. The second lookup finds the wrapping action,
            // whose visibility decides whether the tool bar lays the button out.
            addWidget(m_closeButton);
            closeAction = CloseButtonAction();
        }
        if (closeAction)
            closeAction->setVisible(orientation() == Qt::Horizontal);
    }
    else if (!isFloating() && closeAction)
        closeAction->setVisible(false);
    QWidget::setVisible(visible);
}

void CTqToolBarImpl::OnMovableChanged(bool)
{
    resize(sizeHint());
}

void CTqToolBarImpl::OnOrientationChanged(Qt::Orientation orientation)
{
    const bool horizontal = orientation == Qt::Horizontal;
    bool found = false;
    for (QAction* action : actions())
    {
        QWidget* widget = widgetForAction(action);
        if (qobject_cast<QComboBox*>(widget) || qobject_cast<CTqCloseButton*>(widget))
        {
            // A docked bar never shows its close button.
            action->setVisible(horizontal && (isFloating() || !qobject_cast<CTqCloseButton*>(widget)));
            found = true;
        }
    }
    // Hiding or showing such a widget changes the size the bar needs; bars without one keep their
    // size.
    if (found)
        resize(sizeHint());
}

void CTqToolBarImpl::OnIconSizeChanged(const QSize&)
{
    resize(sizeHint());
}

void CTqToolBarImpl::OnTopLevelChanged(bool floating)
{
    if (!m_item)
        return;
    if (floating)
    {
        m_item->SetOrientation(CTqUIToolbarItem::kFloating);
        return;
    }
    auto* window = qobject_cast<CTqMainWindowImpl*>(parentWidget());
    if (!window)
        return;
    // The area is stored as Qt's own number, so a bar docked at the top records 4. A bar in no
    // area still has positions evaluated but keeps its recorded orientation.
    const Qt::ToolBarArea area = window->toolBarArea(this);
    window->EvaluateToolbarsPositions(area);
    if (area != Qt::NoToolBarArea)
        m_item->SetOrientation(int(area));
}

void CTqToolBarImpl::ChangeDefaultAction(QAction* action)
{
    // Relies on parentage: the action must be a child of a QMenu that is itself a child of a
    // QToolButton. Any other action leaves the buttons as they are.
    auto* menu = action ? qobject_cast<QMenu*>(action->parent()) : nullptr;
    if (auto* button = menu ? qobject_cast<QToolButton*>(menu->parent()) : nullptr)
        button->setDefaultAction(action);
}

void CTqToolBarImpl::closeEvent(QCloseEvent* event)
{
    if (m_item)
        m_item->SetVisible(false);
    QToolBar::closeEvent(event);
}

void CTqToolBarImpl::moveEvent(QMoveEvent* event)
{
    QToolBar::moveEvent(event);
    if (!isFloating())
        return;
    // A floating bar stays below the desktop's top panel, where it can be grabbed.
    const int top = CTqUIMenuMacNative::instance()->menuBarHeight();
    // With a menu bar height of 24, a move to (300, 10) becomes (300, 24). The move below brings a
    // further move event whose position already satisfies the limit, so it does not repeat.
    const QPoint at(event->pos().x(), std::max(event->pos().y(), top));
    if (at != event->pos())
        move(at);
    if (m_item)
    {
        m_item->SetDefXLocation(at.x());
        m_item->SetDefYLocation(at.y());
    }
}

void CTqToolBarImpl::showEvent(QShowEvent* event)
{
    QToolBar::showEvent(event);
    if (isFloating())
        resize(sizeHint());
}

void CTqToolBarImpl::keyPressEvent(QKeyEvent* event)
{
    QToolBar::keyPressEvent(event);
    // Set after the base handler so that its verdict is overridden and the key stays unhandled for
    // the parent widgets.
    event->ignore();
    // Typing while a tool bar has the focus goes to the command line.
    CTqMainWindowImpl* window = TqMainWindow();
    QWidget* commandLine = window ? window->GetCommandLine() : nullptr;
    if (!commandLine)
        return;
    commandLine->setFocus(Qt::OtherFocusReason);
    // A separate event has its own accepted flag, so whatever the command line does with it leaves
    // the original ignored.
    QKeyEvent forwarded(event->type(), event->key(), event->modifiers(), event->text(),
                        event->isAutoRepeat(), ushort(event->count()));
    QCoreApplication::sendEvent(commandLine, &forwarded);
}

void CTqToolBarImpl::HandleMatrixDrag(QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress && isFloating())
        raise();
    // Also guards the cast below: only mouse moves and releases get past, and only for a movable
    // bar.
    if ((type != QEvent::MouseMove && type != QEvent::MouseButtonRelease) || !isMovable())
        return;
    const QPoint globalPos = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
    const bool over = dragableToMatrixToolbar(globalPos);
    CTqMainWindowImpl* window = TqMainWindow();
    CTqMatrixToolbar* matrix = window ? window->GetMatrixToolbar() : nullptr;
    const bool intoMatrix = over && matrix && matrix->isVisible();
    if (type == QEvent::MouseMove)
    {
        if (intoMatrix)
        {
            // Over the tool matrix the main window must not dock the bar.
            if (m_savedAllowedAreas == -1)
            {
                // Saved once per pass over the matrix. With all areas allowed, the first move
                // stores 15 and sets 0; without the -1 test the second move would store that 0,
                // and leaving the matrix could no longer restore docking.
                m_savedAllowedAreas = int(allowedAreas());
                setAllowedAreas(Qt::NoToolBarArea);
            }
            if (matrix->dragToolbar(globalPos, this))
                event->accept();
        }
        else if (m_savedAllowedAreas != -1)
        {
            setAllowedAreas(Qt::ToolBarAreas(m_savedAllowedAreas));
            m_savedAllowedAreas = -1;
        }
        return;
    }
    if (intoMatrix)
    {
        matrix->dropToolbar(globalPos, this);
        // A release with no earlier move over the matrix has nothing saved, so all areas are
        // allowed.
        setAllowedAreas(m_savedAllowedAreas == -1 ? Qt::AllToolBarAreas
                                                  : Qt::ToolBarAreas(m_savedAllowedAreas));
        m_savedAllowedAreas = -1;
    }
    CTqDocumentBridge* bridge = GetTqDocumentBridge();
    if (QWidget* overall = bridge ? bridge->GetOverallWindow(ACTIVE_DOCUMENT()) : nullptr)
        overall->setCursor(Qt::ArrowCursor);
}

bool CTqToolBarImpl::dragableToMatrixToolbar(QPoint globalPos)
{
    // The lock for docked bars also keeps floating ones out of the matrix.
    if (toolBarImplLocked(1) || !CTqMatrixToolbar::CanHold(m_item))
        return false;
    CTqMainWindowImpl* window = TqMainWindow();
    CTqMatrixToolbar* matrix = window ? window->GetMatrixToolbar() : nullptr;
    if (!matrix || !matrix->isVisible())
        return false;
    if (matrix->isMouseOverToolbar(globalPos))
        return true;
    matrix->endDragToolbar();
    return false;
}

bool CTqToolBarImpl::event(QEvent* event)
{
    if (event->type() == QEvent::StatusTip)
    {
        CTqMainWindowImpl* window = TqMainWindow();
        // With no status bar the tip is ignored, letting Qt offer it to the parent widget.
        if (CTqStatusBarImpl* bar = window ? window->GetStatusBarImpl() : nullptr)
            bar->SetText(CTqString(static_cast<QStatusTipEvent*>(event)->tip()), true);
        else
            event->ignore();
        return true;
    }
    // Must precede the base call, because the allowed areas set here decide whether Qt's drag
    // handling may dock the bar.
    HandleMatrixDrag(event);
    const bool handled = QToolBar::event(event);
    // Comes after the base handler has finished the drag. A floating bar follows bit 4 alone: with
    // LOCKUI 1, a bar that Init fixed becomes movable here.
    if (event->type() == QEvent::MouseButtonRelease && isFloating() && m_item &&
        !m_item->IsInMatrixToolbar())
        setMovable(!toolBarImplLocked(4));
    return handled;
}
