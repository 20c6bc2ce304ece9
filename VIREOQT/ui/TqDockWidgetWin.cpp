/*
 * Docks, floats and tabs a program dock while keeping the sizes around it steady. setVisible is
 * the centre: it pins sizes before Qt lays the docks out, and showEvent then posts the event that
 * puts the stored limits back. A change between docked and floating arrives in OnTopLevelChanged,
 * which turns the floating dock into a dialog window and fits it to the screen. VisibleNeighbours
 * decides who is told through tabified and who follows a resize. m_inSetVisible marks the calls Qt
 * makes back into setVisible on the way.
 */
#include "ui/TqDockWidgetWin.h"

#include "app/TqAccess.h"
#include "app/TqApplication.h"
#include "customization/TqUIImpl.h"
#include "ui/TqMainWindowImpl.h"
#include "ui/TqToolMatrixSizeHelper.h"

#include <Tq/CTqDocumentManager.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace
{
bool documentsOpen()
{
    CTqDocumentManager* manager = TqDocumentManager();
    return manager && manager->GetDocumentCount() != 0;
}

bool namedLike(const CTqString& name, const char* wanted)
{
    return name.toQString().compare(QLatin1String(wanted), Qt::CaseInsensitive) == 0;
}

} // namespace

CTqDockWidgetWin::CTqDockWidgetWin(QWidget* parent, Qt::WindowFlags flags)
    : CTqDockWidgetShell(parent, flags)
{
    connect(this, &QDockWidget::topLevelChanged, this, &CTqDockWidgetWin::OnTopLevelChanged);
    connect(this, &QDockWidget::visibilityChanged, this, &CTqDockWidgetWin::OnVisibilityChanged);
    // Qt's own connection is cut first; otherwise one click would toggle the dock in Qt and run
    // OnToggleViewAction as well.
    toggleViewAction()->disconnect();
    connect(toggleViewAction(), &QAction::triggered, this, &CTqDockWidgetWin::OnToggleViewAction);
    ApplyStoredLimits();
}

QList<CTqDockWidgetWin*> CTqDockWidgetWin::VisibleNeighbours() const
{
    QList<CTqDockWidgetWin*> found;
    CTqMainWindowImpl* window = TqMainWindow();
    if (!window)
        return found;
    const Qt::DockWidgetArea area = window->dockWidgetArea(const_cast<CTqDockWidgetWin*>(this));
    for (CTqDockWidgetImpl* dock : window->GetDockWidgetList())
    {
        auto* other = dynamic_cast<CTqDockWidgetWin*>(dock);
        if (!other || other == this || window->DockWidgetArea(dock) == Qt::NoDockWidgetArea)
            continue;
        if (!other->isFloating() && window->dockWidgetArea(other) == area && other->isVisible())
            found.append(other);
    }
    return found;
}

void CTqDockWidgetWin::MakeDialogWindow()
{
    // The type bits are cleared before Dialog is set, so a Tool window (0xb) becomes a Dialog
    // (0x3) and the other window flags stay as they were.
    const Qt::WindowFlags type = Qt::Window | Qt::WindowType(0x2) | Qt::WindowType(0x8);
    const Qt::WindowFlags wanted = (windowFlags() & ~type) | Qt::Dialog;
    // setWindowFlags hides a visible widget, so it is called only when the flags really differ.
    if (wanted != windowFlags())
        setWindowFlags(wanted);
}

void CTqDockWidgetWin::setVisible(bool visible)
{
    // Qt hides and shows the dock itself while it changes its window flags.
    if (m_inSetVisible)
    {
        QDockWidget::setVisible(visible);
        return;
    }
    CTqMainWindowImpl* window = TqMainWindow();
    if (window && window->IsSeparatorMoving())
        return;
    // A show needs a visible main window, so window is not null in the showing branch below.
    if (visible && !(window && window->GetQWidget()->isVisible()))
        return;
    m_inSetVisible = true;
    if (visible && !isVisible())
    {
        // The docks inside the main window are held at their present sizes while this one is
        // added; docks that are windows of their own take no room there and are left out.
        for (CTqDockWidgetImpl* dock : window->GetDockWidgetList())
        {
            QWidget* other = dock->GetQWidget();
            if (dock != this && !other->isWindow())
                Pin(other, other->width(), other->height());
        }
        // A restore skips the tabbing, so the dock is not moved onto a neighbour's tab or given
        // its size.
        if (!m_restoring)
            Tabify();
        const Qt::DockWidgetArea area = window->dockWidgetArea(this);
        if (isFloating())
        {
            if (m_floatingWidth >= 0 && m_floatingHeight >= 0)
            {
                m_width = m_floatingWidth;
                m_height = m_floatingHeight;
            }
        }
        else
        {
            // A dock at the left or right side takes the whole height of the workspace; its width
            // stays the remembered one.
            if (area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea)
            {
                if (auto* workspace = qobject_cast<QWidget*>(window->GetWorkspace()))
                    m_height = workspace->height();
            }
            if (namedLike(m_objectName, "MatrixToolbarWindow") && m_restoring)
                emit tabified(!VisibleNeighbours().isEmpty());
        }
        if (m_width >= 0 && m_height >= 0)
        {
            // Minimum and maximum both get the remembered size, which leaves the layout no choice.
            // The docked OptionToolBar gets only the minimum and may grow. A size still at -1 pins
            // nothing.
            setMinimumSize(m_width, m_height);
            if (!isFloating() && namedLike(m_objectName, "OptionToolBar"))
                setMaximumSize(kNoLimit, kNoLimit);
            else
                setMaximumSize(m_width, m_height);
        }
    }
    else if (!visible && isVisible())
    {
        // The size is read while the dock is still shown, then pinned.
        RememberCurrentSize();
        Pin(this, m_width, m_height);
        if (documentsOpen() && window->dockWidgetArea(this) != Qt::NoDockWidgetArea)
        {
            // This dock is not in the list, so one neighbour means that one stays behind alone and
            // is no longer a tab. Two or more still share the area and are told nothing.
            const QList<CTqDockWidgetWin*> neighbours = VisibleNeighbours();
            if (neighbours.size() == 1)
                emit neighbours.front()->tabified(false);
            emit tabified(false);
        }
    }
    // The flags change while m_inSetVisible is set, so the hide that setWindowFlags causes goes
    // straight to Qt and not through the steps above.
    if (visible && isFloating())
        MakeDialogWindow();
    QDockWidget::setVisible(visible);
    m_inSetVisible = false;
    GetTqUIImpl()->OnDockWidgetVisibilityChanged(m_objectName, visible);
}

void CTqDockWidgetWin::Tabify()
{
    CTqMainWindowImpl* window = TqMainWindow();
    if (!window)
        return;
    const Qt::DockWidgetArea area = window->dockWidgetArea(this);
    if (area == Qt::NoDockWidgetArea)
        return;
    if (isFloating())
    {
        const QList<CTqDockWidgetWin*> neighbours = VisibleNeighbours();
        if (neighbours.size() == 1)
            emit neighbours.front()->tabified(false);
        emit tabified(false);
        return;
    }
    bool joined = false;
    for (CTqDockWidgetImpl* dock : window->GetDockWidgetList())
    {
        if (window->DockWidgetArea(dock) == Qt::NoDockWidgetArea)
            return;
        auto* other = dynamic_cast<CTqDockWidgetWin*>(dock);
        if (!other || other == this || other->isFloating() ||
            window->dockWidgetArea(other) != area || !other->isVisible())
            continue;
        // The size is taken before the docks are joined. With several neighbours the loop runs for
        // each, and the size of the last one stays.
        Resize(other->width(), other->height());
        window->tabifyDockWidget(other, this);
        emit other->tabified(true);
        joined = true;
    }
    emit tabified(joined);
}

void CTqDockWidgetWin::KeepInsideScreen()
{
    if (!isFloating())
        return;
    QScreen* shown = screen();
    if (CTqMainWindowImpl* window = TqMainWindow(); !shown && window)
        shown = window->GetQWidget()->screen();
    if (!shown)
        return;
    const QRect room = shown->availableGeometry();
    if (room.isEmpty())
        return;
    // The frame (title bar and borders) counts: the whole window stays on the screen.
    const QRect frame = frameGeometry();
    // What the frame adds is taken off the room. On a screen 1920 wide with borders of 16 in all,
    // a dock 1920 wide shrinks to 1904, unless its minimum width is larger.
    const int frameWidth = std::max(0, frame.width() - width());
    const int frameHeight = std::max(0, frame.height() - height());
    const int width = std::min(this->width(), std::max(minimumWidth(), room.width() - frameWidth));
    const int height =
        std::min(this->height(), std::max(minimumHeight(), room.height() - frameHeight));
    if (width != this->width() || height != this->height())
    {
        // Pinned sizes would keep the old size: the limits come back after this pass.
        Resize(width, height);
        m_floatingWidth = width;
        m_floatingHeight = height;
    }
    const QSize outer(width + frameWidth, height + frameHeight);
    QPoint at = frame.topLeft();
    // right() is the last column inside, hence the + 1. The inner max keeps the upper bound from
    // falling below the lower one, which std::clamp requires; a window larger than the screen
    // lines up with its left and top edges.
    at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() + 1 - outer.width())));
    at.setY(std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() + 1 - outer.height())));
    if (at != frame.topLeft())
        move(at);
}

void CTqDockWidgetWin::OnTopLevelChanged(bool floating)
{
    if (floating)
    {
        const bool wasVisible = isVisible();
        MakeDialogWindow();
        // Changing the window flags hid the dock, so its earlier visibility is put back.
        if (wasVisible != isVisible())
            setVisible(wasVisible);
        // A dock as wide as the main window floats off the screen's edge otherwise.
        KeepInsideScreen();
        // A second run comes once control is back in the event loop, with the frame and size the
        // window has by then.
        QTimer::singleShot(0, this, &CTqDockWidgetWin::KeepInsideScreen);
    }
    else
    {
        raise();
    }
}

bool CTqDockWidgetWin::event(QEvent* event)
{
    // While the dock handles a move it may be widened without limit.
    const CTqToolMatrixSizeHelper sizeGuard(this, event);
    // The shared handler's answer is not used, so Qt also gets the events that handler took.
    CTqDockWidgetImpl::event(event);
    return QDockWidget::event(event);
}

void CTqDockWidgetWin::resizeEvent(QResizeEvent* event)
{
    CTqDockWidgetShell::resizeEvent(event);
    CTqMainWindowImpl* window = TqMainWindow();
    // A dock with m_onTop false stops here, so a neighbour behind the front tab does not send the
    // size back.
    if (!m_onTop || isFloating() || !window || window->dockWidgetArea(this) == Qt::NoDockWidgetArea)
        return;
    for (CTqDockWidgetWin* other : VisibleNeighbours())
        other->resize(event->size());
}

void CTqDockWidgetWin::showEvent(QShowEvent* event)
{
    QDockWidget::showEvent(event);
    // Posted events run after the show is done, so the limits come back only when the pinned sizes
    // have been used, and the repaint follows them.
    QCoreApplication::postEvent(this, new QEvent(QEvent::Type(kRestoreLimitsEvent)));
    QCoreApplication::postEvent(this, new QEvent(QEvent::Type(kRepaintEvent)));
}
