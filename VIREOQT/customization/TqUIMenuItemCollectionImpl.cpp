/*
 * Keeps an ordered list of menu items and carries it through copying, loading, saving and
 * patching. Items made here come from the UI manager and are filled before they join the list.
 * They leave it either handed back with their parent cleared or destroyed through the UI manager;
 * clearing and destruction spare runtime items. The XML of a single item is left to that item,
 * whose child list is again of this class, so loading, saving and patching recurse through whole
 * menu trees.
 */
#include "customization/TqUIMenuItemCollectionImpl.h"

#include "customization/TqUIGroupImpl.h"
#include "customization/TqUIImpl.h"
#include "customization/TqUIMenuItemImpl.h"
#include "customization/TqUIPatch.h"
#include "customization/TqUIWorkspaceImpl.h"
#include "customization/TqUIWorkspaceIterator.h"

#include <QDomDocument>
#include <QDomElement>
#include <QUuid>

#include <algorithm>
#include <memory>

namespace
{
// Items are made and destroyed through the UI manager so that its reactors hear of both.
CTqUIMenuItemImpl* uIMenuItemCollectionCreate(const CTqString& uid)
{
    return GetTqUIImpl()->CreateMenuItem(CTqUIMenuItemImpl::kPlain, CTqString(L""), CTqString(L""),
                                         uid);
}

// The definition is let go first, so that its use count no longer includes an item about to be
// destroyed.
void uIMenuItemCollectionDestroy(CTqUIMenuItemImpl* item)
{
    item->SetDefinition(nullptr);
    GetTqUIImpl()->DestroyMenuItem(item);
}
} // namespace

CTqUIMenuItemCollectionImpl::CTqUIMenuItemCollectionImpl(CTqUIMenuItemImpl* ownerItem)
    : CTqUIItemCollectionBase(ownerItem, CTqString(L"PMI"), &CTqUIGroupImpl::GetNextMenuItemIndex)
{
}

CTqUIMenuItemCollectionImpl::~CTqUIMenuItemCollectionImpl()
{
    // A runtime item may outlive this list, so its parent pointer must not go on naming the owner
    // item.
    for (CTqUIMenuItemImpl* item : m_items)
    {
        if (item->IsRuntime())
            item->SetParent(nullptr);
        else
            GetTqUIImpl()->DestroyMenuItem(item);
    }
}

CTqUIMenuItemCollectionImpl&
CTqUIMenuItemCollectionImpl::operator=(const CTqUIMenuItemCollectionImpl& other)
{
    if (this == &other)
        return *this;
    // The old items go before the copying starts, so the other list must not belong to an item
    // held by this one.
    Clear(true);
    for (const CTqUIMenuItemImpl* source : other.m_items)
    {
        // The empty UID is deliberate: item assignment does not copy the UID either, so a copy
        // never shares its source's identity.
        CTqUIMenuItemImpl* copy = GetTqUIImpl()->CreateMenuItem(
            source->GetType(), source->GetDxfName(), source->GetCommand(), CTqString(L""));
        *copy = *source;
        // The copy is appended directly instead of through Add, and its parent is therefore set
        // here. Assignment leaves parent and group of an item untouched.
        copy->SetParent(m_ownerItem);
        m_items.push_back(copy);
    }
    // A copied list does not count as a group's menus, so Remove leaves the workspaces alone until
    // the list is marked as a group member again.
    m_groupMember = false;
    return *this;
}

// After true the caller owns the item; after false, for an item not in this list, nothing has
// changed.
bool CTqUIMenuItemCollectionImpl::Remove(CTqUIMenuItemImpl* item)
{
    const int index = IndexOf(item);
    if (index < 0)
        return false;
    item->SetParent(nullptr);
    m_items.erase(m_items.begin() + index);
    if (!m_groupMember)
        return true;
    // A group's menu is no longer shown by any workspace.
    GetTqUIImpl()->ForEachWorkspace([item](CTqUIWorkspaceImpl& workspace)
                                    { workspace.RemoveMenu(item); });
    return true;
}

// Runtime items survive even with destroy set. Whoever clears without destroying must already hold
// the items by other means, as the list forgets them.
void CTqUIMenuItemCollectionImpl::Clear(bool destroy)
{
    for (CTqUIMenuItemImpl* item : m_items)
    {
        item->SetParent(nullptr);
        if (destroy && !item->IsRuntime())
            uIMenuItemCollectionDestroy(item);
    }
    m_items.clear();
}

CTqUIMenuItemImpl* CTqUIMenuItemCollectionImpl::GetItem(const CTqString& name) const
{
    return Find(name);
}

CTqUIMenuItemImpl* CTqUIMenuItemCollectionImpl::Find(const CTqString& name) const
{
    for (CTqUIMenuItemImpl* item : m_items)
        if (item->GetName() == name)
            return item;
    return nullptr;
}

CTqUIMenuItemImpl* CTqUIMenuItemCollectionImpl::GetContextMenu(int type, const CTqString& dxfName,
                                                               const CTqString& command) const
{
    // Without this test an empty class name or command would match a menu that has none set, since
    // two empty strings compare equal.
    if ((type == CTqUIMenuItemImpl::kObjectContext && dxfName.empty()) ||
        (type == CTqUIMenuItemImpl::kCommandSpecificContext && command.empty()))
        return nullptr;
    for (CTqUIMenuItemImpl* item : m_items)
    {
        if (item->GetType() != type)
            continue;
        if (type == CTqUIMenuItemImpl::kObjectContext && !item->GetDxfName().equalNoCase(dxfName))
            continue;
        if (type == CTqUIMenuItemImpl::kCommandSpecificContext &&
            !item->GetCommand().equalNoCase(command))
            continue;
        return item;
    }
    return nullptr;
}

bool CTqUIMenuItemCollectionImpl::LoadXML(const QDomElement& element, CTqUIGroupImpl* group)
{
    for (QDomElement menu = element.firstChildElement(QStringLiteral("menu")); !menu.isNull();
         menu = menu.nextSiblingElement(QStringLiteral("menu")))
    {
        CTqUIMenuItemImpl* item = uIMenuItemCollectionCreate(CTqString(L""));
        // The group must be set before loading, because the item links its definition against its
        // owner group.
        item->SetOwnerGroup(group);
        item->LoadXML(menu, group);
        // An obsolete item is recognised only after loading, when its aliases may already be in
        // the group's table; its destructor takes them out again.
        if (item->IsObsolete() || !Add(item))
            uIMenuItemCollectionDestroy(item);
    }
    return true;
}

bool CTqUIMenuItemCollectionImpl::SaveXML(QDomElement& element) const
{
    for (const CTqUIMenuItemImpl* item : m_items)
        item->SaveXML(element);
    return true;
}

bool CTqUIMenuItemCollectionImpl::CreateDiff(QDomElement& section,
                                             const CTqUIMenuItemCollectionImpl* reference) const
{
    // Without a reference the list is compared with an empty one.
    const std::vector<CTqUIMenuItemImpl*> none;
    return CTqUIPatch::CreateOrderedDiff<CTqUIMenuItemImpl>(
        section, m_items, reference ? reference->m_items : none,
        [](QDomElement& changed, CTqUIMenuItemImpl* mine, CTqUIMenuItemImpl* other)
        { return mine->CreateDiff(changed, other); },
        [](QDomElement& added, CTqUIMenuItemImpl* mine) { mine->SaveXML(added); });
}

void CTqUIMenuItemCollectionImpl::ApplyDiff(const QDomElement& section)
{
    CTqUIPatch::ApplyOrderedDiff<CTqUIMenuItemImpl>(
        section, *this,
        [](const QDomElement& entry, CTqUIMenuItemImpl* item) { item->ApplyDiff(entry); },
        [this](const QDomElement& entry) -> CTqUIMenuItemImpl*
        {
            // The UID decides what is built: an entry without one becomes a separator, while any
            // other entry carries a complete "menu" element, which is loaded like one from a group
            // file.
            const CTqString uid(entry.attribute(QStringLiteral("UID"), QStringLiteral("")));
            CTqUIMenuItemImpl* item = uIMenuItemCollectionCreate(uid);
            if (uid.empty())
            {
                item->SetToSeparator();
                return item;
            }
            item->SetOwnerGroup(m_group);
            // LoadXML sets the UID again from the nested element, so that one replaces the UID
            // given at creation.
            item->LoadXML(entry.firstChildElement(QStringLiteral("menu")),
                          dynamic_cast<CTqUIGroupImpl*>(m_group));
            return item;
        },
        &uIMenuItemCollectionDestroy);
}

CTqUIMenuItem* CTqUIMenuItemCollectionImpl::GetItemAt(unsigned index) const
{
    return CTqUIItemCollectionBase::GetItem(index);
}
