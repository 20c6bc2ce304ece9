#include "ui/TqToolBarImpl.h"

#include "app/TqApplication.h"
#include "customization/TqUIImpl.h"
#include "customization/TqUIToolbarItem.h"
#include "ui/TqMainWindowImpl.h"
#include "ui/TqUIMenuMacNative.h"

#include <Tq/CTqHostAppServices.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

#include <QAction>
#include <QCloseEvent>
#include <QMoveEvent>

#include <algorithm>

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
    CTqSystemServices* services = GetTqSystemServices();
    CTqHostAppServices* host = services ? services->GetHostAppServices() : nullptr;
    if (host && (host->getLOCKUI() & 1) != 0)
        setMovable(false);
    connect(this, &QToolBar::topLevelChanged, this, &CTqToolBarImpl::OnTopLevelChanged);
    setAttribute(Qt::WA_AlwaysShowToolTips, true);
    setAttribute(Qt::WA_QuitOnClose, false);
    setFocusPolicy(Qt::NoFocus);
    QAction* toggle = toggleViewAction();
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
    const Qt::ToolBarArea area = window->toolBarArea(this);
    window->EvaluateToolbarsPositions(area);
    if (area != Qt::NoToolBarArea)
        m_item->SetOrientation(int(area));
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
    const QPoint at(event->pos().x(), std::max(event->pos().y(), top));
    if (at != event->pos())
        move(at);
    if (m_item)
    {
        m_item->SetDefXLocation(at.x());
        m_item->SetDefYLocation(at.y());
    }
}
