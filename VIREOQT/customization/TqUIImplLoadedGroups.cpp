// The UI manager's placing of a group that a person loads from a menu file while the
// program runs: its menus join the menu bar and its tool bars show in the current
// workspace, which keeps them for the next start.

#include "customization/TqUIImpl.h"

#include "customization/TqUIGroupImpl.h"
#include "customization/TqUIMenuItemCollectionImpl.h"
#include "customization/TqUIMenuItemImpl.h"
#include "customization/TqUIToolbarItemCollectionImpl.h"
#include "customization/TqUIToolbarItemImpl.h"
#include "customization/TqUIWorkspaceImpl.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace
{
// The menu-bar section a menu came from; menus without one come after those with one.
int uIImplLoadedGroupsPopNumber(const CTqUIMenuItemImpl* menu)
{
    const int number = CTqUIGroupImpl::MenuBarNumber(menu->GetAliases());
    return number == 0 ? INT_MAX : number;
}
} // namespace

void CTqUIImpl::ShowLoadedGroup(CTqUIGroupImpl* group)
{
    auto* workspace = dynamic_cast<CTqUIWorkspaceImpl*>(m_currentWorkspace);
    if (!group || !workspace)
        return;
    std::vector<CTqUIMenuItemImpl*> menus;
    for (CTqUIMenuItemImpl* menu : *group->GetMenusImpl())
        if (menu && !menu->IsObsolete())
            menus.push_back(menu);
    std::stable_sort(
        menus.begin(), menus.end(),
        [](const CTqUIMenuItemImpl* left, const CTqUIMenuItemImpl* right)
        { return uIImplLoadedGroupsPopNumber(left) < uIImplLoadedGroupsPopNumber(right); });
    // The Help menu stays last: it leaves the bar while the new menus are added.
    CTqUIMenuItemImpl* help = nullptr;
    for (CTqUIMenuItemImpl* shown : workspace->GetMenus())
        if (shown->GetUID().toQString().compare(QLatin1String("ID_MnHelp"), Qt::CaseInsensitive) ==
                0 &&
            std::find(menus.begin(), menus.end(), shown) == menus.end())
            help = shown;
    if (help && !menus.empty())
        workspace->RemoveMenu(help);
    for (CTqUIMenuItemImpl* menu : menus)
        workspace->AddMenu(menu);
    if (help && !menus.empty())
        workspace->AddMenu(help);
    for (CTqUIToolbarItemImpl* bar : *group->GetToolbarCollection())
        if (bar && !bar->IsObsolete() && bar->GetOnByDefault())
            workspace->AddToolbar(bar);
    Update(false);
}
