// The UI manager's factories of customisation items and the UI reactors they tell:
// buttons, double-click actions, definitions, menu items and tool-bar items (plain and
// run-time), the observers' registry, and run-time tool bars that add-on modules make.

#include "customization/TqUIImpl.h"

#include "app/TqApplication.h"
#include "customization/TqUIButtonImpl.h"
#include "customization/TqUIDoubleClickActionImpl.h"
#include "customization/TqUIGroupImpl.h"
#include "customization/TqUIImageItemImpl.h"
#include "customization/TqUIItemDefinitionImpl.h"
#include "customization/TqUIMenuItemImpl.h"
#include "customization/TqUIReactor.h"
#include "customization/TqUITabletMenuImpl.h"
#include "customization/TqUIToolbarItemCollectionImpl.h"
#include "customization/TqUIToolbarItemImpl.h"
#include "customization/TqUIWorkspaceImpl.h"
#include "customization/TqUIWorkspaceIterator.h"
#include "ui/TqMainWindowImpl.h"
#include "ui/TqToolBarImpl.h"

#include <algorithm>
#include <memory>

CTqUIButtonImpl* CTqUIImpl::CreateMouseButton(CTqUIItemDefinition* definition, int buttonNumber,
                                              const CTqString&) const
{
    return new CTqUIButtonImpl(dynamic_cast<CTqUIItemDefinitionImpl*>(definition), buttonNumber,
                               CTqString());
}

void CTqUIImpl::DestroyMouseButton(CTqUIButton* item) const
{
    delete item;
}

CTqUIDoubleClickActionImpl* CTqUIImpl::CreateDoubleClickAction(const CTqString& className,
                                                               const CTqString& unused) const
{
    return new CTqUIDoubleClickActionImpl(className, unused);
}

void CTqUIImpl::DestroyDoubleClickAction(CTqUIDoubleClickAction* item) const
{
    delete item;
}

CTqUITabletMenuImpl* CTqUIImpl::CreateTabletMenu() const
{
    return new CTqUITabletMenuImpl();
}

void CTqUIImpl::DestroyTabletMenu(CTqUITabletMenu* menu) const
{
    delete menu;
}

CTqUIImageItemImpl* CTqUIImpl::CreateImageItem(const CTqString& name, const CTqString& uid) const
{
    return new CTqUIImageItemImpl(name, uid);
}

void CTqUIImpl::DestroyImageItem(CTqUIImageItem* item) const
{
    delete item;
}

CTqUIItemDefinitionImpl* CTqUIImpl::CreateItemDefinition(const CTqString& id,
                                                         CTqUIContext* context)
{
    auto* definition = new CTqUIItemDefinitionImpl(id, context ? context : &m_defaultContext);
    Fire_OnItemDefinitionCreated(definition);
    return definition;
}

CTqUIItemDefinitionImpl* CTqUIImpl::CreateRuntimeItemDefinition(const CTqString& id,
                                                                CTqUIContext* context)
{
    CTqUIItemDefinitionImpl* definition = CreateItemDefinition(id, context);
    definition->SetRuntime(true);
    return definition;
}

void CTqUIImpl::DestroyItemDefinition(CTqUIItemDefinition* definition)
{
    Fire_OnItemDefinitionAboutToDestroy(definition);
    delete dynamic_cast<CTqUIItemDefinitionImpl*>(definition);
}

CTqUIMenuItemImpl* CTqUIImpl::CreateMenuItem(int type, const CTqString& dxfName,
                                             const CTqString& command, const CTqString& uid)
{
    auto* item = new CTqUIMenuItemImpl(type, dxfName, command, uid);
    Fire_OnMenuItemCreated(item);
    return item;
}

CTqUIMenuItemImpl* CTqUIImpl::CreateRuntimeMenuItem(int type, const CTqString& dxfName,
                                                    const CTqString& command, const CTqString& uid)
{
    CTqUIMenuItemImpl* item = CreateMenuItem(type, dxfName, command, uid);
    item->SetRuntime(true);
    return item;
}

void CTqUIImpl::DestroyMenuItem(CTqUIMenuItem* item)
{
    Fire_OnMenuItemAboutToDestroy(item);
    delete item;
}

CTqUIToolbarItemImpl* CTqUIImpl::CreateToolbarItem(int type, const CTqString& uid)
{
    auto* item = new CTqUIToolbarItemImpl(type, uid);
    Fire_OnToolbarItemCreated(item);
    return item;
}

CTqUIToolbarItemImpl* CTqUIImpl::CreateRuntimeToolbarItem(int type)
{
    CTqUIToolbarItemImpl* item = CreateToolbarItem(type, CTqString(L""));
    item->SetRuntime(true);
    return item;
}

void CTqUIImpl::DestroyRuntimeToolbarItem(CTqUIToolbarItem* item)
{
    if (!item)
        return;
    item->SetVisible(false);
    ForEachWorkspace([item](CTqUIWorkspaceImpl& workspace) { workspace.RemoveToolbar(item); });
    // A group left holding the destroyed item would hand it out again.
    if (auto* group = dynamic_cast<CTqUIGroupImpl*>(item->GetOwnerGroup()))
        group->GetToolbarsImpl()->Remove(dynamic_cast<CTqUIToolbarItemImpl*>(item));
    DestroyToolbarItem(item);
}

void CTqUIImpl::AddUIReactor(CTqUIReactor* reactor)
{
    if (std::find(m_reactors.begin(), m_reactors.end(), reactor) == m_reactors.end())
        m_reactors.push_back(reactor);
}

void CTqUIImpl::RemoveUIReactor(CTqUIReactor* reactor)
{
    if (auto found = std::find(m_reactors.begin(), m_reactors.end(), reactor);
        found != m_reactors.end())
        m_reactors.erase(found);
}

namespace
{
// Tells every registered reactor, walking a copy so that one may remove itself.
template <typename Call> void uIImplFactoriesFire(const std::vector<CTqUIReactor*>& reactors, Call call)
{
    const std::vector<CTqUIReactor*> snapshot = reactors;
    for (CTqUIReactor* reactor : snapshot)
        if (reactor)
            call(reactor);
}
} // namespace

void CTqUIImpl::Fire_OnToolbarItemCreated(CTqUIToolbarItem* item)
{
    uIImplFactoriesFire(m_reactors, [&](CTqUIReactor* reactor) { reactor->OnToolbarItemCreated(item); });
}

void CTqUIImpl::Fire_OnItemDefinitionCreated(CTqUIItemDefinition* definition)
{
    uIImplFactoriesFire(m_reactors, [&](CTqUIReactor* reactor) { reactor->OnItemDefinitionCreated(definition); });
}

void CTqUIImpl::Fire_OnMenuItemCreated(CTqUIMenuItem* item)
{
    uIImplFactoriesFire(m_reactors, [&](CTqUIReactor* reactor) { reactor->OnMenuItemCreated(item); });
}

void CTqUIImpl::Fire_OnToolbarItemAboutToDestroy(CTqUIToolbarItem* item)
{
    uIImplFactoriesFire(m_reactors, [&](CTqUIReactor* reactor) { reactor->OnToolbarItemAboutToDestroy(item); });
}

void CTqUIImpl::Fire_OnItemDefinitionAboutToDestroy(CTqUIItemDefinition* definition)
{
    uIImplFactoriesFire(m_reactors,
         [&](CTqUIReactor* reactor) { reactor->OnItemDefinitionAboutToDestroy(definition); });
}

void CTqUIImpl::Fire_OnMenuItemAboutToDestroy(CTqUIMenuItem* item)
{
    uIImplFactoriesFire(m_reactors, [&](CTqUIReactor* reactor) { reactor->OnMenuItemAboutToDestroy(item); });
}

void CTqUIImpl::Fire_OnToolbarVisibilityChnaged(CTqUIToolbarItem* item, bool visible)
{
    uIImplFactoriesFire(m_reactors,
         [&](CTqUIReactor* reactor) { reactor->OnToolbarVisibilityChnaged(item, visible); });
}

void CTqUIImpl::Fire_OnToolbarWidgetCreated(const CTqUIToolbarItem* item, QToolBar* bar)
{
    uIImplFactoriesFire(m_reactors, [&](CTqUIReactor* reactor) { reactor->OnToolbarWidgetCreated(item, bar); });
}

void CTqUIImpl::Fire_OnSubMenuAboutToShow(CTqUIMenuItem* item)
{
    uIImplFactoriesFire(m_reactors, [&](CTqUIReactor* reactor) { reactor->OnSubMenuAboutToShow(item); });
}

void CTqUIImpl::Fire_OnInterfaceAboutToReload()
{
    uIImplFactoriesFire(m_reactors, [&](CTqUIReactor* reactor) { reactor->OnInterfaceAboutToReload(); });
}

void CTqUIImpl::Fire_OnInterfaceReloaded()
{
    uIImplFactoriesFire(m_reactors, [&](CTqUIReactor* reactor) { reactor->OnInterfaceReloaded(); });
}

namespace
{
template <typename Groups> CTqUIGroupImpl* firstBaseGroup(const Groups& groups)
{
    for (const auto& [name, group] : groups)
        if (group->IsBaseGroup())
            return group.get();
    return nullptr;
}
} // namespace

CTqString CTqUIImpl::CreateRuntimeToolbar(const CTqString& name)
{
    CTqUIToolbarItemImpl* item = CreateRuntimeToolbarItem(CTqUIToolbarItem::kButton);
    item->SetName(name);
    CTqUIGroupImpl* group = firstBaseGroup(m_groups);
    if (group)
        group->GetToolbarsImpl()->Add(item);
    CTqToolBarImpl* bar = CreateToolbar(group, item);
    if (!group && !bar)
    {
        // Nothing holds the item: it would be lost.
        DestroyToolbarItem(item);
        return CTqString();
    }
    return bar ? CTqString(bar->objectName()) : CTqString();
}

CTqUIToolbarItemImpl* CTqUIImpl::CreateRuntimeToolbar(const CTqString& name,
                                                      const CTqString& groupName)
{
    CTqUIGroupImpl* group = GetGroupImpl(groupName);
    if (!group && m_startUpGroup && m_startUpGroup->GetName() == groupName)
        group = dynamic_cast<CTqUIGroupImpl*>(m_startUpGroup);
    if (!group)
        return nullptr;
    CTqUIToolbarItemImpl* item = CreateRuntimeToolbarItem(CTqUIToolbarItem::kButton);
    item->SetName(name);
    group->GetToolbarsImpl()->Add(item);
    return item;
}

void CTqUIImpl::DestroyRuntimeToolbar(const CTqString& objectName)
{
    CTqMainWindowImpl* window = GetApp() ? GetApp()->GetMainFrameImpl() : nullptr;
    auto* bar = window ? window->findChild<CTqToolBarImpl*>(objectName.toQString()) : nullptr;
    CTqUIToolbarItem* item = bar ? bar->GetItem() : nullptr;
    if (!item)
        return;
    // Out of the group that holds it, whichever that is: a group left holding a destroyed
    // item would hand it out again.
    auto* group = dynamic_cast<CTqUIGroupImpl*>(item->GetOwnerGroup());
    if (!group)
        group = firstBaseGroup(m_groups);
    if (group)
        group->GetToolbarsImpl()->Remove(dynamic_cast<CTqUIToolbarItemImpl*>(item));
    DestroyToolbarItem(item);
}
