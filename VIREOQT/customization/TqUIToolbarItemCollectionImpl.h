#pragma once
// An ordered list of tool-bar items: a group's tool bars or a tool bar's entries (both
// owning), or a list that only points at items. Gives a group's new items "TTB_<n>" UIDs
// and takes a removed group tool bar out of every workspace.

#include <Tq/CTqString.h>

#include <vector>

class CTqUIGroup;
class CTqUIGroupImpl;
class CTqUIToolbarItem;
class CTqUIToolbarItemImpl;
class QDomElement;

class CTqUIToolbarItemCollectionImpl
{
public:
    explicit CTqUIToolbarItemCollectionImpl(CTqUIToolbarItemImpl* ownerItem = nullptr);
    // Destroys every item that is not runtime; runtime items only lose their parent.
    ~CTqUIToolbarItemCollectionImpl();
    CTqUIToolbarItemCollectionImpl(const CTqUIToolbarItemCollectionImpl&) = delete;
    // Appends copies of the other's items (nothing when it is empty); not a group member.
    CTqUIToolbarItemCollectionImpl& operator=(const CTqUIToolbarItemCollectionImpl& other);
    // Appends copies of the other's items, made children of owner.
    void CopyFrom(const CTqUIToolbarItemCollectionImpl& other);

    unsigned GetCount() const { return unsigned(m_items.size()); }
    // Null at or past the count.
    CTqUIToolbarItemImpl* GetItem(unsigned index) const;
    bool Has(const CTqUIToolbarItem* item) const;
    int IndexOf(const CTqUIToolbarItem* item) const;
    bool Add(CTqUIToolbarItemImpl* item);
    // At the front when after is null; false when after is not in the list.
    bool InsertAfter(const CTqUIToolbarItem* after, CTqUIToolbarItemImpl* item);
    // Hands the item back undestroyed, without definition and parent; a group's tool bar
    // also leaves every workspace.
    bool Remove(CTqUIToolbarItemImpl* item);
    void Clear(bool destroy);
    CTqUIToolbarItemImpl* FindByName(const CTqString& name) const;
    CTqUIToolbarItemImpl* FindByUID(const CTqString& uid) const;

    void SetOwnerGroup(CTqUIGroup* group);
    CTqUIGroup* GetOwnerGroup() const { return m_group; }
    bool GetIsGroupMember() const { return m_groupMember; }
    void SetIsGroupMember(bool member) { m_groupMember = member; }
    CTqUIToolbarItemImpl* GetOwnerItem() const { return m_ownerItem; }
    CTqString GetCollectionPrefix() const { return CTqString(L"TTB"); }

    // Placement used by patches: moves or inserts directly (no UID, no group).
    void PlaceAt(CTqUIToolbarItemImpl* item, unsigned position);

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

    // The "toolbar" children of the element; obsolete items are dropped.
    bool LoadXML(const QDomElement& element, CTqUIGroupImpl* group, bool root);
    bool SaveXML(QDomElement& element, bool root) const;
    // Ordered patch entries keyed by "UID".
    bool CreateDiff(QDomElement& section, const CTqUIToolbarItemCollectionImpl* reference,
                    bool root) const;
    void ApplyDiff(const QDomElement& section, bool root);

private:
    bool InternalAdd(CTqUIToolbarItemImpl* item, unsigned position);
    void CheckItemUID(CTqUIToolbarItemImpl* item);

    CTqUIGroup* m_group = nullptr;
    std::vector<CTqUIToolbarItemImpl*> m_items;
    bool m_groupMember = false;
    CTqUIToolbarItemImpl* m_ownerItem = nullptr;
};
