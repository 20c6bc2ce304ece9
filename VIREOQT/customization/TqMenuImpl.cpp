#include "customization/TqMenuImpl.h"

#include "app/TqAccess.h"
#include "app/TqApplication.h"
#include "customization/TqMenuEntries.h"
#include "customization/TqUIImpl.h"
#include "customization/TqUIItemDefinitionImpl.h"
#include "customization/TqUIMenuItemImpl.h"
#include "documents/TqDocumentImpl.h"
#include "ui/TqMainWindowImpl.h"
#include "ui/TqStatusBarImpl.h"

#include <Tq/CTqHostAppServices.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

#include <QAction>
#include <QCoreApplication>
#include <QMouseEvent>

namespace
{
void showStatusText(const QString& text)
{
    CTqMainWindowImpl* window = TqMainWindow();
    if (CTqStatusBarImpl* bar = window ? window->GetStatusBarImpl() : nullptr)
        bar->SetText(CTqString(text), true);
}

// Inside a command (a running LISP expression is inside one too).
bool commandActive()
{
    auto* document = ACTIVE_DOCUMENTIMPL();
    return document && document->IsInsideCommand();
}

} // namespace

CTqMenuImpl::CTqMenuImpl(CTqUIMenuItemImpl* item, QWidget* parent, bool ownsItem)
    : CTqMenu(item ? item->GetName().toQString() : QString(), parent), m_ownsItem(ownsItem),
      m_item(item)
{
    // A context menu tells its kind by its object name (CTqMenuEntries::GetActionType).
    if (item)
        if (const QString name = CTqMenuEntries::ContextMenuName(
                item->GetType(), item->GetDxfName(), item->GetCommand());
            !name.isEmpty())
            setObjectName(name);
    connect(this, &QMenu::aboutToShow, this, &CTqMenuImpl::OnShow);
    connect(this, &QMenu::aboutToHide, this, &CTqMenuImpl::OnHide);
    connect(this, &QMenu::hovered, this, &CTqMenuImpl::OnHover);
}

CTqMenuImpl::~CTqMenuImpl()
{
    if (m_ownsItem)
        delete m_item;
}

int CTqMenuImpl::GetType() const
{
    return m_item ? m_item->GetType() : 0;
}

void CTqMenuImpl::OnShow()
{
    // Sub-menus of the previous showing go with it.
    for (CTqMenuImpl* sub : findChildren<CTqMenuImpl*>(QString(), Qt::FindDirectChildrenOnly))
        sub->deleteLater();
    clear();
    if (!m_item)
        return;
    CTqHostAppServices* variables = TqHostServices();
    const int type = m_item->GetType();
    const bool recentInput = variables && (variables->getINPUTHISTORYMODE() & 7) != 0 &&
                             (type == 2 || type == 3 || type == 4 || type == 6);
    if (CTqUIImpl* ui = GetTqUIImpl())
        ui->Fire_OnSubMenuAboutToShow(m_item);
    const int debugMode = variables ? variables->getDEBUGMODE() : 0;
    const QString recentTitle = QCoreApplication::translate("CTqUIMenuItemImpl", "Recent Input");
    bool recentAdded = false;
    for (CTqUIMenuItemImpl* child : *m_item->GetChildren())
    {
        if (!child)
            continue;
        const CTqUIItemDefinitionImpl* definition = child->GetDefinition();
        const QString id = definition ? definition->GetId().toQString() : QString();
        // No VSTA macro environment exists in this build.
        if (id.compare(QLatin1String("ID_VSTAMANAGER"), Qt::CaseInsensitive) == 0)
            continue;
        const bool windowArrangement =
            id.compare(QLatin1String("ID_WINDOWS_CASCADE"), Qt::CaseInsensitive) == 0 ||
            id.compare(QLatin1String("ID_WINDOWS_TILE_HORZ"), Qt::CaseInsensitive) == 0 ||
            id.compare(QLatin1String("ID_WINDOWS_TILE_VERT"), Qt::CaseInsensitive) == 0;
        if ((windowArrangement && (debugMode & 0x400000) != 0) || child->IsObsolete())
            continue;
        if (recentInput && !recentAdded && child->IsSeparator())
        {
            CTqMenuEntries::AddRecentInput(recentTitle, this);
            recentAdded = true;
        }
        CTqMenuEntries::CreateSubMenu(child, this);
    }
    if (recentInput && !recentAdded)
        CTqMenuEntries::AddRecentInput(recentTitle, this);
    const int shortcutMenu = variables ? variables->getSHORTCUTMENU() : 0;
    if ((type == 6 || type == 4) && commandActive() && (shortcutMenu & (8 | 4)) != 0)
    {
        QList<QAction*> keywords;
        if (GetTqUIImpl()->AddKeywords(keywords, false))
        {
            addSeparator();
            for (QAction* action : keywords)
            {
                action->setParent(this);
                addAction(action);
            }
        }
    }
}

void CTqMenuImpl::OnHide()
{
    showStatusText(QString());
}

void CTqMenuImpl::OnHover(QAction* action)
{
    showStatusText(action ? action->statusTip() : QString());
}

// The platform's Help menu role is a macOS matter; nothing to hand over here.
void CTqMenuImpl::setHelpMenu() {}

void CTqMenuImpl::mouseMoveEvent(QMouseEvent* event)
{
    QAction* action = actionAt(event->position().toPoint());
    if (!action || action->isSeparator())
        showStatusText(QString());
    CTqMenu::mouseMoveEvent(event);
}
