/*
 * Extends the shared item list with copying, lookups, XML and patches for tool bar items. Calls
 * through the interface cast the item to the implementation class before they reach the base,
 * which refuses foreign kinds. New items are made with new, but destruction goes through
 * destroyItem and so through the UI manager. Remove hands an item back alive instead, and
 * m_groupMember decides whether it also has to visit the workspaces.
 */
#include "customization/TqUIToolbarItemCollectionImpl.h"

#include "customization/TqUIGroupImpl.h"
#include "customization/TqUIImpl.h"
#include "customization/TqUIPatch.h"
#include "customization/TqUIToolbarItemImpl.h"
#include "customization/TqUIWorkspaceImpl.h"
#include "customization/TqUIWorkspaceIterator.h"

#include <QDomDocument>
#include <QDomElement>

#include <algorithm>
#include <memory>

namespace
{
// The UI manager takes the item's live tool bar down with it.
void destroyItem(CTqUIToolbarItemImpl* item)
{
    GetTqUIImpl()->DestroyToolbarItem(item);
}
} // namespace

CTqUIToolbarItemCollectionImpl::CTqUIToolbarItemCollectionImpl(CTqUIToolbarItemImpl* ownerItem)
    : CTqUIItemCollectionBase(ownerItem, CTqString(L"TTB"), &CTqUIGroupImpl::GetNextToolbarItemIndex)
{
}

CTqUIToolbarItemCollectionImpl::~CTqUIToolbarItemCollectionImpl()
{
    // Runtime items outlive the list, so their parent is cleared.
    for (CTqUIToolbarItemImpl* item : m_items)
    {
        if (item->IsRuntime())
            item->SetParent(nullptr);
        else
            destroyItem(item);
    }
}

CTqUIToolbarItemCollectionImpl&
CTqUIToolbarItemCollectionImpl::operator=(const CTqUIToolbarItemCollectionImpl& other)
{
    // An empty source changes nothing at all, not even m_groupMember. Otherwise the present items
    // stay and the copies follow them: assigning a list of three to a list of two gives five.
    if (this == &other || other.m_items.empty())
        return *this;
    CopyFrom(other);
    // From here on Remove no longer takes items out of the workspaces.
    m_groupMember = false;
    return *this;
}

void CTqUIToolbarItemCollectionImpl::CopyFrom(const CTqUIToolbarItemCollectionImpl& other)
{
    if (this == &other)
        return;
    // The loop runs over a copy of the pointer list, so a change to other.m_items while items are
    // being copied cannot invalidate it.
    const std::vector<CTqUIToolbarItemImpl*> sources = other.m_items;
    for (const CTqUIToolbarItemImpl* source : sources)
    {
        auto* copy = new CTqUIToolbarItemImpl(*source);
        // The copy belongs under this list's owner, not under the source's parent. It is then
        // appended directly, without the checks and UID handling of Add.
        copy->SetParent(m_ownerItem);
        m_items.push_back(copy);
    }
}

bool CTqUIToolbarItemCollectionImpl::Remove(CTqUIToolbarItem* handle)
{
    const int index = IndexOf(handle);
    if (index < 0)
        return false;
    CTqUIToolbarItemImpl* item = m_items[index];
    // Erased first, so whatever the detaching calls below set off already finds the list without
    // the item.
    m_items.erase(m_items.begin() + index);
    item->SetDefinition(nullptr);
    item->SetParent(nullptr);
    // Entries inside a tool bar are finished here; only a group's own tool bars are looked for in
    // workspaces.
    if (!m_groupMember)
        return true;
    // A group's tool bar is no longer shown by any workspace.
    GetTqUIImpl()->ForEachWorkspace([item](CTqUIWorkspaceImpl& workspace)
                                    { workspace.RemoveToolbar(item); });
    return true;
}

void CTqUIToolbarItemCollectionImpl::Clear(bool destroy)
{
    // Every item loses its parent, but the definition is dropped only for those destroyed. With
    // destroy false, or for runtime items, the item lives on and someone else must hold it. Unlike
    // Remove, this does not visit the workspaces itself.
    for (CTqUIToolbarItemImpl* item : m_items)
    {
        item->SetParent(nullptr);
        if (destroy && !item->IsRuntime())
        {
            item->SetDefinition(nullptr);
            destroyItem(item);
        }
    }
    // The pointers to destroyed items stay in the list until this line.
    m_items.clear();
}

CTqUIToolbarItemImpl* CTqUIToolbarItemCollectionImpl::FindByName(const CTqString& name) const
{
    // Looks at this list only, not inside the items; with equal names the first one is found.
    for (CTqUIToolbarItemImpl* item : m_items)
        if (item->GetName() == name)
            return item;
    return nullptr;
}

CTqUIToolbarItemImpl* CTqUIToolbarItemCollectionImpl::FindByUID(const CTqString& uid) const
{
    for (CTqUIToolbarItemImpl* item : m_items)
        if (item->GetUID() == uid)
            return item;
    return nullptr;
}

bool CTqUIToolbarItemCollectionImpl::LoadXML(const QDomElement& element, CTqUIGroupImpl* group,
                                             bool root)
{
    for (QDomElement child = element.firstChildElement(QStringLiteral("toolbar")); !child.isNull();
         child = child.nextSiblingElement(QStringLiteral("toolbar")))
    {
        auto* item = new CTqUIToolbarItemImpl(CTqUIToolbarItem::kButton, CTqString(L""));
        // The group is set before the item reads its element, so it is already known during the
        // load.
        item->SetOwnerGroup(group);
        item->LoadXML(child, group, root);
        // A dropped item is in no list, so it is destroyed at once.
        if (item->IsObsolete() || !Add(item))
            destroyItem(item);
    }
    return true;
}

bool CTqUIToolbarItemCollectionImpl::SaveXML(QDomElement& element, bool root) const
{
    for (CTqUIToolbarItemImpl* item : m_items)
        item->SaveXML(element, root);
    return true;
}

bool CTqUIToolbarItemCollectionImpl::CreateDiff(QDomElement& section,
                                                const CTqUIToolbarItemCollectionImpl* reference,
                                                bool root) const
{
    // Stands in for a missing reference. Being a const vector like reference->m_items, it lets the
    // conditional below pick either without copying the list.
    const std::vector<CTqUIToolbarItemImpl*> none;
    return CTqUIPatch::CreateOrderedDiff<CTqUIToolbarItemImpl>(
        section, m_items, reference ? reference->m_items : none,
        [root](QDomElement& changed, CTqUIToolbarItemImpl* mine, CTqUIToolbarItemImpl* other)
        { return mine->CreateDiff(changed, other, root); },
        [root](QDomElement& added, CTqUIToolbarItemImpl* mine) { mine->SaveXML(added, root); });
}

void CTqUIToolbarItemCollectionImpl::ApplyDiff(const QDomElement& section, bool root)
{
    // The callbacks say how to change, create and destroy an item. The creating one returns the
    // item without adding it, since its place in the order is for the patch code to settle.
    CTqUIPatch::ApplyOrderedDiff<CTqUIToolbarItemImpl>(
        section, *this,
        [root](const QDomElement& entry, CTqUIToolbarItemImpl* item)
        { item->ApplyDiff(entry, root); },
        [this, root](const QDomElement& entry) -> CTqUIToolbarItemImpl*
        {
            auto* item = new CTqUIToolbarItemImpl(CTqUIToolbarItem::kButton, CTqString(L""));
            // An entry without a "UID" stands for a separator, which has no "toolbar" element to
            // load and gets no group here.
            if (entry.attribute(QStringLiteral("UID")).isEmpty())
            {
                item->SetToSeparator();
                return item;
            }
            item->SetOwnerGroup(m_group);
            // LoadXML wants the implementation class; the cast gives null when m_group is null or
            // of another kind.
            item->LoadXML(entry.firstChildElement(QStringLiteral("toolbar")),
                          dynamic_cast<CTqUIGroupImpl*>(m_group), root);
            return item;
        },
        [](CTqUIToolbarItemImpl* item)
        {
            // The definition is released before the item is destroyed, as in Clear.
            item->SetDefinition(nullptr);
            destroyItem(item);
        });
}

CTqUIToolbarItem* CTqUIToolbarItemCollectionImpl::GetItemAt(unsigned index) const
{
    return CTqUIItemCollectionBase::GetItem(index);
}

bool CTqUIToolbarItemCollectionImpl::Has(const CTqUIToolbarItem* item) const
{
    // The base must be named: a plain Has would call this same method again without end.
    return CTqUIItemCollectionBase::Has(item);
}

bool CTqUIToolbarItemCollectionImpl::Add(CTqUIToolbarItem* item)
{
    auto* own = dynamic_cast<CTqUIToolbarItemImpl*>(item);
    // The cast gives null both for a null item and for a foreign one, so the two are told apart
    // here. A foreign item is refused, while null is passed on and the base decides.
    return (item == nullptr || own != nullptr) && CTqUIItemCollectionBase::Add(own);
}

bool CTqUIToolbarItemCollectionImpl::InsertAfter(const CTqUIToolbarItem* after,
                                                 CTqUIToolbarItem* item)
{
    auto* own = dynamic_cast<CTqUIToolbarItemImpl*>(item);
    // Only the new item is cast; the base takes the interface pointer for the position as it is.
    return (item == nullptr || own != nullptr) && CTqUIItemCollectionBase::InsertAfter(after, own);
}
