/*
 * A dock that is a window of its own: it makes its own toggle action, holds the palette as its
 * central widget and runs its showing and hiding through setVisible. A show is dropped until the
 * main window reports itself initialized; past that test the UI manager hears each request.
 */
#include "ui/TqDockWidgetMac.h"

#include "app/TqAccess.h"
#include "app/TqApplication.h"
#include "customization/TqUIImpl.h"
#include "ui/TqMainWindowImpl.h"

#include <QAction>
#include <QCloseEvent>
#include <QMoveEvent>

CTqDockWidgetMac::CTqDockWidgetMac(QWidget* parent, Qt::WindowFlags flags)
    : CTqDockWidgetShell(parent, flags), m_toggleViewAction(new QAction(this))
{
    m_toggleViewAction->setCheckable(true);
    // Only triggered is connected: setChecked does not emit it, so GetToggleViewAction can refresh
    // the check mark without showing or closing the dock.
    connect(m_toggleViewAction, &QAction::triggered, this, &CTqDockWidgetMac::OnToggleViewAction);
    setAttribute(Qt::WA_QuitOnClose, false);
}

CTqDockWidgetMac::~CTqDockWidgetMac()
{
    delete m_toggleViewAction;
}

void CTqDockWidgetMac::SetInternalWidget(QWidget* widget)
{
    // setCentralWidget deletes a central widget still in place, so the old one is taken out first.
    if (QWidget* previous = takeCentralWidget())
        previous->setParent(nullptr);
    if (widget)
        setCentralWidget(widget);
}

QAction* CTqDockWidgetMac::GetToggleViewAction()
{
    m_toggleViewAction->setText(windowTitle());
    m_toggleViewAction->setChecked(isVisible());
    return m_toggleViewAction;
}

void CTqDockWidgetMac::setVisible(bool visible)
{
    CTqMainWindowImpl* window = TqMainWindow();
    if (visible && !(window && window->GetInitialized()))
        return;
    const bool was = isVisible();
    QMainWindow::setVisible(visible);
    if (was != isVisible())
        emit visibilityChanged(visible);
    GetTqUIImpl()->OnDockWidgetVisibilityChanged(m_objectName, visible);
}

bool CTqDockWidgetMac::event(QEvent* event)
{
    if (CTqDockWidgetImpl::event(event))
        return true;
    return QMainWindow::event(event);
}

