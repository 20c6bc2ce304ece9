#pragma once
// The ordered item list that menu-item and tool-bar-item collections share: the parent link of
// each item, group membership and "<prefix>_<n>" UIDs for a group's new items. The derived list
// decides how an item is destroyed, read, written and what leaving the group means.

#include <Tq/CTqString.h>

#include <OdRoot/OdError.h>

#include <algorithm>
#include <vector>

class CTqUIGroup;
class CTqUIGroupImpl;

// The next UID candidate for a group's new item: "<prefix>_<n>" from the group's own counter, or a
// unique id when the list belongs to no group.
CTqString TqUIItemUIDCandidate(CTqUIGroup* group, const CTqString& prefix,
                               int& (CTqUIGroupImpl::*counter)());

// Gives an item without a UID the next candidate of its group that no item of items holds.
template <class Item>
void TqUIGiveFreeUID(Item* item, const std::vector<Item*>& items, CTqUIGroup* group,
                     const CTqString& prefix, int& (CTqUIGroupImpl::*counter)())
{
    if (!item->GetUID().empty())
        return;
    for (;;)
    {
        const CTqString candidate = TqUIItemUIDCandidate(group, prefix, counter);
        if (std::none_of(items.begin(), items.end(),
                         [&](const Item* other) { return other->GetUID() == candidate; }))
        {
            item->SetUID(candidate);
            return;
        }
    }
}

// The flat per-group lists (shortcut keys, mouse buttons, double-click actions) share
// how an entry joins and leaves them: joining takes the list's group and a free UID,
// leaving drops the entry's command definition.
template <class Item>
bool TqUIAppendFlatItem(std::vector<Item*>& items, Item* item, CTqUIGroup* group,
                        const CTqString& prefix, int& (CTqUIGroupImpl::*counter)())
{
    if (!item)
        return false;
    if (!item->GetOwnerGroup() && group)
        item->SetOwnerGroup(group);
    TqUIGiveFreeUID(item, items, group, prefix, counter);
    items.push_back(item);
    return true;
}

template <class Item> bool TqUITakeFlatItem(std::vector<Item*>& items, Item* item)
{
    auto found = std::find(items.begin(), items.end(), item);
    if (!item || found == items.end())
        return false;
    items.erase(found);
    item->SetDefinition(nullptr);
    return true;
}

// OdError_InvalidIndex at or past the count.
template <class Item> Item* TqUIFlatItemAt(const std::vector<Item*>& items, unsigned index)
{
    if (index >= items.size())
        throw OdError_InvalidIndex();
    return items[index];
}

template <class Item, class Handle = Item> class CTqUIItemCollectionBase
{
public:
    using GroupCounter = int& (CTqUIGroupImpl::*)();

    CTqUIItemCollectionBase(const CTqUIItemCollectionBase&) = delete;

    unsigned GetCount() const { return unsigned(m_items.size()); }
    // Null at or past the count.
    Item* GetItem(unsigned index) const
    {
        return index < m_items.size() ? m_items[index] : nullptr;
    }
    bool Has(const Handle* item) const { return IndexOf(item) >= 0; }
    int IndexOf(const Handle* item) const
    {
        auto found = std::find(m_items.begin(), m_items.end(), item);
        return found == m_items.end() ? -1 : int(found - m_items.begin());
    }
    bool Add(Item* item) { return InternalAdd(item, GetCount()); }
    // At the front when after is null; false when after is not in the list.
    bool InsertAfter(const Handle* after, Item* item)
    {
        if (!after)
            return InternalAdd(item, 0);
        const int index = IndexOf(after);
        return index >= 0 && InternalAdd(item, unsigned(index) + 1);
    }

    void SetOwnerGroup(CTqUIGroup* group)
    {
        m_group = group;
        for (Item* item : m_items)
            item->SetOwnerGroup(group);
    }
    CTqUIGroup* GetOwnerGroup() const { return m_group; }
    bool GetIsGroupMember() const { return m_groupMember; }
    void SetIsGroupMember(bool member) { m_groupMember = member; }
    Item* GetOwnerItem() const { return m_ownerItem; }
    CTqString GetCollectionPrefix() const { return m_prefix; }

    // Placement used by patches: moves or inserts directly (no UID, no group).
    void PlaceAt(Item* item, unsigned position)
    {
        const int index = IndexOf(item);
        if (index >= 0)
            m_items.erase(m_items.begin() + index);
        m_items.insert(m_items.begin() + std::min<size_t>(position, m_items.size()), item);
        item->SetParent(m_ownerItem);
    }

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

protected:
    CTqUIItemCollectionBase(Item* ownerItem, const CTqString& prefix, GroupCounter counter)
        : m_ownerItem(ownerItem), m_prefix(prefix), m_counter(counter)
    {
    }
    ~CTqUIItemCollectionBase() = default;

    bool InternalAdd(Item* item, unsigned position)
    {
        if (!item || Has(item))
            return false;
        if (m_groupMember && !item->IsSeparator() && item->GetUID().empty())
            CheckItemUID(item);
        if (!item->GetOwnerGroup() && m_group)
            item->SetOwnerGroup(m_group);
        m_items.insert(m_items.begin() + std::min<size_t>(position, m_items.size()), item);
        item->SetParent(m_ownerItem);
        return true;
    }

    void CheckItemUID(Item* item) { TqUIGiveFreeUID(item, m_items, m_group, m_prefix, m_counter); }

    CTqUIGroup* m_group = nullptr;
    std::vector<Item*> m_items;
    bool m_groupMember = false;
    Item* m_ownerItem = nullptr;

private:
    CTqString m_prefix;
    GroupCounter m_counter;
};
