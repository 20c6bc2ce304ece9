// The UI manager's menu bar: one CTqMenuImpl per root menu of the visible workspace,
// rebuilt on UpdateMenu.

#include "customization/TqUIImpl.h"
#include "app/TqAccess.h"
#include "customization/TqUIImplDockMenu.h"

#include "app/TqApplication.h"
#include "commands/TqDIESELParser.h"
#include "customization/TqMenuImpl.h"
#include "customization/TqUIMenuItemImpl.h"
#include "customization/TqUIWorkspaceImpl.h"
#include "settings/TqPreferences.h"
#include "settings/TqPreferencesSystem.h"
#include "settings/TqProfile.h"
#include "settings/TqProfileManager.h"
#include "ui/TqDocumentWindowManager.h"
#include "ui/TqMainWindowImpl.h"
#include "ui/TqMenuBarImpl.h"
#include "ui/TqUIMenuMac.h"

#include <Tq/CTqIncrementalTimer.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

#include <OdRoot/OdResBuf.h>

#include <QMenuBar>

namespace
{
// Without a profile the 3D-mouse menu shows; with one, only while a 3D mouse is plugged in.
bool threeDMouseMenuShown()
{
    CTqPreferences* preferences = TqCurrentPreferences();
    CTqPreferencesSystem* system = preferences ? preferences->System() : nullptr;
    return !system || system->Get3DMousePlugged();
}

} // namespace

// Layout state 1 takes the menus of the current workspace. Any other state, a missing current
// workspace or one that isn't a CTqUIWorkspaceImpl falls back to the start-up workspace, and
// without that the list is empty.
std::vector<CTqUIMenuItemImpl*> CTqUIImpl::GetVisibleMenuItems() const
{
    if (m_layoutState == 1 && m_currentWorkspace)
        if (auto* workspace = dynamic_cast<CTqUIWorkspaceImpl*>(m_currentWorkspace))
            return workspace->GetMenus();
    return m_startUpWorkspace ? m_startUpWorkspace->GetMenus() : std::vector<CTqUIMenuItemImpl*>();
}

// The result points at the member m_visibleMenus, which is refilled on each successful call. A
// caller that keeps the pointer sees its contents change with the next call.
CTqUIMenuItemCollection* CTqUIImpl::GetVisibleMenuCollection()
{
    if (!HasVisibleMenuCollection())
        return nullptr;
    const std::vector<CTqUIMenuItemImpl*> items = GetVisibleMenuItems();
    m_visibleMenus.m_items.assign(items.begin(), items.end());
    return &m_visibleMenus;
}

bool CTqUIImpl::HasVisibleMenuCollection() const
{
    return (m_layoutState == 1 && m_currentWorkspace) || m_startUpWorkspace;
}

// Adds only what the bar lacks, so it can run on a bar that already holds menus. False means
// nothing was attempted; true doesn't promise that a menu was added.
bool CTqUIImpl::CreateMenu(QMenuBar* bar)
{
    CTqIncrementalTimerHelper timer(CTqString(L"CTqUIImpl::CreateMenu"), true, true, false);
    if (!bar || !m_currentWorkspace || !HasVisibleMenuCollection())
        return false;
    for (CTqUIMenuItemImpl* item : GetVisibleMenuItems())
    {
        if (!item || item->IsObsolete())
            continue;
        if (item->GetUID().toQString().compare(QLatin1String("ID_MN3DMOUSE"),
                                               Qt::CaseInsensitive) == 0 &&
            !threeDMouseMenuShown())
            continue;
        // The unexpanded name serves as object name and duplicate key, while the title is
        // evaluated below. Two root items with one name therefore give a single menu, the first.
        const QString name = item->GetName().toQString();
        bool taken = false;
        for (QMenu* existing : bar->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly))
            taken = taken || existing->objectName() == name;
        if (taken)
            continue;
        auto* menu = new CTqMenuImpl(item, bar, false);
        menu->setObjectName(name);
        OdSmartPtr<OdResBuf> token;
        // The name may hold a DIESEL expression, so it is evaluated on each rebuild before the
        // modifiers are split off. Of these only grey matters here; checked is dropped.
        const CTqString shown =
            CTqDIESELParser(ACTIVE_DOCUMENT(), true).ParseString(item->GetName(), token);
        CTqString title;
        bool grey = false;
        bool checked = false;
        CTqUIMenuItemImpl::SplitMenuModifiers(shown, title, grey, checked);
        menu->setTitle(title.toQString());
        menu->setEnabled(!grey);
        bar->addMenu(menu);
    }
    return true;
}

// Rebuilds the bar from nothing, then refreshes the dock menu. Without a main window or menu bar
// neither happens.
void CTqUIImpl::UpdateMenu()
{
    CTqMainWindowImpl* window = TqMainWindow();
    QMenuBar* bar = window ? window->GetMenuBarImpl() : nullptr;
    if (!bar)
        return;
    CTqUIMenuMac::instance()->setMenusDisabled(false);
    bar->clear();
    // clear() only takes the actions away; the menus made here were children of the bar.
    for (CTqMenuImpl* menu : bar->findChildren<CTqMenuImpl*>(QString(), Qt::FindDirectChildrenOnly))
        delete menu;
    // Runs after the deletion above: a surviving menu with the same object name would count as
    // taken, and its new version would be left out.
    CreateMenu(bar);
    UpdateDockMenu();
    CTqDocumentWindowManager* windows = window->GetDocumentWindowManager();
    if (windows && windows->IsTopLevelMode())
        bar->setMinimumSize(bar->width(), bar->height());
}

void CTqUIImpl::UpdateDockMenu()
{
    CTqUIImplDockMenu::instance()->update(this);
}
