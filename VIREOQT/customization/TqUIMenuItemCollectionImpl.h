#pragma once
// An ordered list of menu items: a group's menus or context menus (owning), a menu's
// entries (owning), or a workspace's shown menus (pointing only). Gives a group's new
// entries "PMI_<n>" UIDs and takes removed group menus out of every workspace.

#include <Tq/CTqString.h>

#include <vector>

class CTqUIGroup;
class CTqUIGroupImpl;
class CTqUIMenuItemImpl;
class QDomElement;

class CTqUIMenuItemCollectionImpl
{
public:
    explicit CTqUIMenuItemCollectionImpl(CTqUIMenuItemImpl* ownerItem = nullptr);
    // Destroys every item that is not runtime; runtime items only lose their parent.
    ~CTqUIMenuItemCollectionImpl();
    CTqUIMenuItemCollectionImpl(const CTqUIMenuItemCollectionImpl&) = delete;
    // Clears this list (destroying), then appends copies of the other's items.
    CTqUIMenuItemCollectionImpl& operator=(const CTqUIMenuItemCollectionImpl& other);

    unsigned GetCount() const { return unsigned(m_items.size()); }
    // Null at or past the count.
    CTqUIMenuItemImpl* GetItem(unsigned index) const;
    bool Has(const CTqUIMenuItemImpl* item) const;
    int IndexOf(const CTqUIMenuItemImpl* item) const;
    bool Add(CTqUIMenuItemImpl* item);
    // At the front when after is null; false when after is not in the list.
    bool InsertAfter(const CTqUIMenuItemImpl* after, CTqUIMenuItemImpl* item);
    // Hands the item back undestroyed; a group's menu also leaves every workspace.
    bool Remove(CTqUIMenuItemImpl* item);
    void Clear(bool destroy);
    // The first item of exactly that name.
    CTqUIMenuItemImpl* Find(const CTqString& name) const;
    // The first context menu of that kind (by class name for 5, by command for 6).
    CTqUIMenuItemImpl* GetContextMenu(int type, const CTqString& dxfName,
                                      const CTqString& command) const;

    void SetOwnerGroup(CTqUIGroup* group);
    CTqUIGroup* GetOwnerGroup() const { return m_group; }
    bool GetIsGroupMember() const { return m_groupMember; }
    void SetIsGroupMember(bool member) { m_groupMember = member; }
    CTqUIMenuItemImpl* GetOwnerItem() const { return m_ownerItem; }
    CTqString GetCollectionPrefix() const { return CTqString(L"PMI"); }

    // Placement used by patches: moves or inserts directly (no UID, no group).
    void PlaceAt(CTqUIMenuItemImpl* item, unsigned position);

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

    // The "menu" children of the element; obsolete items are dropped.
    bool LoadXML(const QDomElement& element, CTqUIGroupImpl* group);
    bool SaveXML(QDomElement& element) const;
    // Ordered patch entries keyed by "UID".
    bool CreateDiff(QDomElement& section, const CTqUIMenuItemCollectionImpl* reference) const;
    void ApplyDiff(const QDomElement& section);

private:
    bool InternalAdd(CTqUIMenuItemImpl* item, unsigned position);
    void CheckItemUID(CTqUIMenuItemImpl* item);

    CTqUIGroup* m_group = nullptr;
    std::vector<CTqUIMenuItemImpl*> m_items;
    bool m_groupMember = false;
    CTqUIMenuItemImpl* m_ownerItem = nullptr;
};
