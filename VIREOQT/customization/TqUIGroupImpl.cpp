/*
 * Builds and tears down a customisation group and looks after its definitions, tool bars,
 * partial-file paths and menu aliases. The group owns its collections, and each gets a pointer
 * back to the group during construction. Items use definitions, so DefinitionFor copies a missing
 * one into the group, and the destructor lets the definitions go after the other collections. The
 * alias map holds plain pointers to menu items it does not own, so an item's aliases must be
 * dropped before the item dies.
 */
#include "customization/TqUIGroupImpl.h"

#include "customization/TqUIAcceleratorsCollectionImpl.h"
#include "customization/TqUIButtonsCollectionImpl.h"
#include "customization/TqUIDoubleClickActionsCollectionImpl.h"
#include "customization/TqUIGroupIterator.h"
#include "customization/TqUIImageItemCollectionImpl.h"
#include "customization/TqUIImpl.h"
#include "customization/TqUIItemDefinitionCollectionImpl.h"
#include "customization/TqUIItemDefinitionImpl.h"
#include "customization/TqUIMenuItemCollectionImpl.h"
#include "customization/TqUIMenuItemImpl.h"
#include "customization/TqUITabletMenusCollectionImpl.h"
#include "customization/TqUITempOverrideKeysCollectionImpl.h"
#include "customization/TqUIToolbarItemCollectionImpl.h"
#include "customization/TqUIToolbarItemImpl.h"

#include <algorithm>

CTqUIGroupImpl::CTqUIGroupImpl() : CTqUIGroupImpl(CTqUIImpl::NewUniqueID(), CTqString(L""))
{
    m_contextMenus->SetIsGroupMember(true);
}

CTqUIGroupImpl::CTqUIGroupImpl(const CTqString& id, const CTqString& name)
    : m_definitions(std::make_unique<CTqUIItemDefinitionCollectionImpl>()),
      m_menus(std::make_unique<CTqUIMenuItemCollectionImpl>()),
      m_toolbars(std::make_unique<CTqUIToolbarItemCollectionImpl>()),
      m_contextMenus(std::make_unique<CTqUIMenuItemCollectionImpl>()),
      m_doubleClickActions(std::make_unique<CTqUIDoubleClickActionsCollectionImpl>()),
      m_accelerators(std::make_unique<CTqUIAcceleratorsCollectionImpl>()),
      m_tabletMenus(std::make_unique<CTqUITabletMenusCollectionImpl>()),
      m_tempOverrideKeys(std::make_unique<CTqUITempOverrideKeysCollectionImpl>()),
      m_imageItems(std::make_unique<CTqUIImageItemCollectionImpl>()), m_name(name), m_id(id)
{
    // The owner pointer handed out here stays valid because the group cannot be copied or moved.
    m_definitions->SetOwnerGroup(this);
    m_menus->SetOwnerGroup(this);
    m_menus->SetIsGroupMember(true);
    m_toolbars->SetOwnerGroup(this);
    m_toolbars->SetIsGroupMember(true);
    m_contextMenus->SetOwnerGroup(this);
    m_doubleClickActions->SetOwnerGroup(this);
    // The array is not in the initialiser list, so its slots are null until this loop fills them.
    for (auto& buttons : m_buttons)
    {
        buttons = std::make_unique<CTqUIButtonsCollectionImpl>();
        buttons->SetOwnerGroup(this);
    }
    m_accelerators->SetOwnerGroup(this);
    m_tabletMenus->SetOwnerGroup(this);
    m_tempOverrideKeys->SetOwnerGroup(this);
    m_imageItems->SetOwnerGroup(this);
}

// The resets run while the other members still exist. Left to implicit destruction, m_aliases
// would go before the menu collections, being declared after them, and a menu item calling
// ForgetAliases from its destructor would reach a dead map.
CTqUIGroupImpl::~CTqUIGroupImpl()
{
    // The items go before the definitions they use.
    SetMiddleButtonDoubleClickAction(nullptr);
    m_imageItems.reset();
    m_tempOverrideKeys.reset();
    m_tabletMenus.reset();
    m_accelerators.reset();
    for (auto& buttons : m_buttons)
        buttons.reset();
    m_doubleClickActions.reset();
    m_contextMenus.reset();
    m_toolbars.reset();
    m_menus.reset();
    m_definitions.reset();
}

// Overwrites the source path too, so a differing one must be set with SetSourcePath afterwards.
void CTqUIGroupImpl::SetFileName(const CTqString& fileName)
{
    m_fileName = fileName;
    m_sourcePath = fileName;
}

std::vector<CTqUIToolbarItem*> TqUIGroupToolbars(const CTqUIGroup* group)
{
    std::vector<CTqUIToolbarItem*> items;
    const CTqUIToolbarItemCollection* bars = group ? group->GetToolbars() : nullptr;
    // Testing the collection in the condition makes a null group yield an empty list.
    for (unsigned i = 0; bars && i < bars->GetCount(); ++i)
        items.push_back(bars->GetItemAt(i));
    return items;
}

CTqString TqUIGroupId(const CTqUIGroup* group)
{
    // The cast of a null pointer is null, so a null group also gives an empty id.
    const auto* impl = dynamic_cast<const CTqUIGroupImpl*>(group);
    return impl ? impl->GetID() : CTqString();
}

CTqUIToolbarItemImpl* CTqUIGroupImpl::AddToolbar(std::unique_ptr<CTqUIToolbarItemImpl> item)
{
    if (!item)
        return nullptr;
    CTqUIToolbarItemImpl* added = item.get();
    // The unique_ptr still owns the item during Add, so a refused item is deleted on return;
    // ownership is given up only after success.
    if (!m_toolbars->Add(added))
        return nullptr;
    item.release();
    return added;
}

bool CTqUIGroupImpl::AddItemDefinition(std::unique_ptr<CTqUIItemDefinitionImpl> definition)
{
    if (!definition)
        return false;
    definition->SetOwnerGroup(this);
    if (m_definitions->Add(definition.get()))
    {
        definition.release();
        return true;
    }
    // A refused definition goes back through the UI manager instead of being deleted by the
    // unique_ptr.
    GetTqUIImpl()->DestroyItemDefinition(definition.release());
    return false;
}

CTqUIButtonsCollectionImpl* CTqUIGroupImpl::GetMouseClicksOfType(int type) const
{
    // The mouse collections fill slots 0 to 3 and the tablet ones follow, so type 3 gives
    // Ctrl+Shift while 4 gives null, not the plain tablet buttons.
    return type >= 0 && type < 4 ? m_buttons[type].get() : nullptr;
}

CTqUIItemDefinitionImpl* CTqUIGroupImpl::FindItemDefinition(const CTqString& id) const
{
    return m_definitions->FindItem(id);
}

CTqUIItemDefinitionImpl* CTqUIGroupImpl::DefinitionFor(const CTqUIItemDefinitionImpl* source)
{
    if (!source)
        return nullptr;
    // An existing definition with this id is returned as it stands, even if its name or command
    // differs from the source's.
    if (CTqUIItemDefinitionImpl* own = FindItemDefinition(source->GetId()))
        return own;
    CTqUIImpl* ui = GetTqUIImpl();
    CTqUIItemDefinitionImpl* copy = ui->CreateItemDefinition(source->GetId(), source->GetContext());
    copy->SetName(source->GetName());
    copy->SetCommand(source->GetCommand());
    copy->SetDescription(source->GetDescription());
    CTqString resource;
    const CTqString large = source->GetLargeIconInfo(resource);
    copy->SetLargeIconInfo(large, resource);
    const CTqString small = source->GetSmallIconInfo(resource);
    copy->SetSmallIconInfo(small, resource);
    copy->SetOwnerGroup(this);
    if (m_definitions->Add(copy))
        return copy;
    // No collection took the copy, so it must be destroyed here or it would leak.
    ui->DestroyItemDefinition(copy);
    return nullptr;
}

CTqUIItemDefinitionImpl* CTqUIGroupImpl::FindInRegisteredGroups(const CTqString& id)
{
    CTqUIImpl* ui = GetTqUIImpl();
    if (id.empty() || !ui)
        return nullptr;
    // The iterator belongs to its caller; the unique_ptr frees it on the early return as well.
    std::unique_ptr<CTqUIGroupIterator> groups(ui->CreateGroupIterator());
    for (; !groups->Done(); groups->Next())
        if (auto* group = dynamic_cast<CTqUIGroupImpl*>(groups->GetItem()))
            if (CTqUIItemDefinitionImpl* found = group->FindItemDefinition(id))
                return found;
    return nullptr;
}

void CTqUIGroupImpl::SetMiddleButtonDoubleClickAction(CTqUIItemDefinition* given)
{
    auto* definition = dynamic_cast<CTqUIItemDefinitionImpl*>(given);
    if (m_middleButton)
        m_middleButton->DelRef();
    if (definition)
        definition->AddRef();
    m_middleButton = definition;
}

void CTqUIGroupImpl::AddPartialFile(const CTqString& path)
{
    if (std::find(m_partialFiles.begin(), m_partialFiles.end(), path) == m_partialFiles.end())
        m_partialFiles.push_back(path);
}

void CTqUIGroupImpl::RemovePartialFile(const CTqString& path)
{
    auto found = std::find(m_partialFiles.begin(), m_partialFiles.end(), path);
    if (found != m_partialFiles.end())
        m_partialFiles.erase(found);
}

void CTqUIGroupImpl::AddAlias(const CTqString& alias, CTqUIMenuItemImpl* item)
{
    m_aliases[alias.std_wstr()] = item;
}

CTqUIMenuItemImpl* CTqUIGroupImpl::ResolveAlias(const CTqString& text) const
{
    std::wstring alias = text.std_wstr();
    // "MAIN.POP3" is looked up as "POP3", and text without a point is used whole. The match is
    // case-sensitive.
    const size_t point = alias.rfind(L'.');
    if (point != std::wstring::npos)
        alias = alias.substr(point + 1);
    const auto found = m_aliases.find(alias);
    return found == m_aliases.end() ? nullptr : found->second;
}

void CTqUIGroupImpl::ForgetAliases(const CTqUIMenuItemImpl* item)
{
    // Matches by item, not by alias text: if another item has since taken over "POP3", that entry
    // stays.
    std::erase_if(m_aliases, [item](const auto& entry) { return entry.second == item; });
}
