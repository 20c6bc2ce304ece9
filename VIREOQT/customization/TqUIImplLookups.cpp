// Definition look-up and removal across groups, the group factories, and the menu calls
// that only the macOS application menu acts on.

#include "customization/TqUIImpl.h"

#include "customization/TqUIGroupImpl.h"
#include "customization/TqUIGroupIterator.h"
#include "customization/TqUIItemDefinitionCollectionImpl.h"
#include "customization/TqUIItemDefinitionImpl.h"
#include "customization/TqUIWorkspaceImpl.h"
#include "ui/TqUIMenuMac.h"

#include <memory>

namespace
{
CTqUIItemDefinitionImpl* uiLookupsDefinitionIn(const CTqUIGroup* group, const CTqString& id)
{
    const auto* impl = dynamic_cast<const CTqUIGroupImpl*>(group);
    const CTqUIItemDefinitionCollectionImpl* definitions =
        impl ? impl->GetUIItemDefinitionsImpl() : nullptr;
    return definitions ? definitions->FindItem(id) : nullptr;
}
} // namespace

CTqUIItemDefinitionImpl* CTqUIImpl::FindItem(const CTqString& groupName, const CTqString& id) const
{
    if (id.empty())
        return nullptr;
    if (groupName.empty())
    {
        std::unique_ptr<CTqUIGroupIterator> groups(CreateGroupIterator());
        for (; !groups->Done(); groups->Next())
            if (CTqUIItemDefinitionImpl* found = uiLookupsDefinitionIn(groups->GetItem(), id))
                return found;
    }
    return uiLookupsDefinitionIn(GetGroupImpl(groupName), id);
}

bool CTqUIImpl::RemoveItemDefinition(CTqUIItemDefinition* item)
{
    auto* definition = dynamic_cast<CTqUIItemDefinitionImpl*>(item);
    // A definition still used by an item must stay where the item finds it.
    if (!definition || definition->NumRefs() != 0)
        return false;
    bool removed = false;
    std::unique_ptr<CTqUIGroupIterator> groups(CreateGroupIterator(true));
    for (; !groups->Done(); groups->Next())
    {
        const auto* group = dynamic_cast<const CTqUIGroupImpl*>(groups->GetItem());
        CTqUIItemDefinitionCollectionImpl* definitions =
            group ? group->GetUIItemDefinitionsImpl() : nullptr;
        if (definitions && definitions->Has(definition) && definitions->Remove(definition))
            removed = true;
    }
    return removed;
}

CTqUIGroupImpl* CTqUIImpl::CreateGroup(const CTqString& name, const CTqString& fileName) const
{
    auto* group = new CTqUIGroupImpl();
    group->SetName(name);
    group->SetFileName(fileName);
    return group;
}

CTqUIGroupImpl* CTqUIImpl::CreateRuntimeGroup(const CTqString& name) const
{
    CTqUIGroupImpl* group = CreateGroup(name, CTqString());
    group->SetRuntimeGroup(true);
    return group;
}

void CTqUIImpl::AddPartialFile(const CTqString& path)
{
    if (m_baseGroup)
        m_baseGroup->AddPartialFile(path);
}

void CTqUIImpl::clearMenuOnPrinting()
{
    CTqUIMenuMac::instance()->setMenusDisabled(true);
}

bool CTqUIImpl::isMacMenuVisible() const
{
    return CTqUIMenuMac::instance()->isMacMenuVisible();
}

void CTqUIImpl::setBlockAppleMenuActions(bool block)
{
    CTqUIMenuMac::instance()->setBlockAppleMenuActions(block);
}
