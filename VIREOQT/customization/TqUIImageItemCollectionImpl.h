#pragma once
// An ordered list of image menu items: a group's top-level image menus ("imagemenus" of
// the group file) or one item's children. Owns its items and destroys them through the UI
// manager; items without a UID get "IMI_<n>" from the group's counter.

#include <Tq/CTqString.h>
#include <Tq/CTqUICollections.h>

#include <vector>

class CTqUIGroup;
class CTqUIGroupImpl;
class CTqUIImageItemImpl;
class QDomElement;

class CTqUIImageItemCollectionImpl : public CTqUIImageItemCollection
{
public:
    CTqUIImageItemCollectionImpl() = default;
    ~CTqUIImageItemCollectionImpl();
    CTqUIImageItemCollectionImpl(const CTqUIImageItemCollectionImpl&) = delete;
    CTqUIImageItemCollectionImpl& operator=(const CTqUIImageItemCollectionImpl&) = delete;

    // Stores the group and hands it to every item.
    void SetOwnerGroup(CTqUIGroup* group);
    CTqString GetCollectionPrefix() const { return CTqString(L"IMI"); }

    // Appends the item (false for null), giving it this group and a free UID when it has
    // none.
    bool Add(CTqUIImageItemImpl* item);
    // Hands the item back undestroyed, without its definition; false when it is not here.
    bool Remove(CTqUIImageItemImpl* item);
    unsigned GetCount() const override { return unsigned(m_items.size()); }
    // Null at or past the count.
    CTqUIImageItemImpl* GetItem(unsigned index) const;
    // The first item of exactly that name; null for an empty name.
    CTqUIImageItemImpl* GetItem(const CTqString& name) const;
    // The first item of that name, ignoring case.
    CTqUIImageItemImpl* Find(const CTqString& name) const;
    bool Has(const CTqUIImageItemImpl* item) const;
    // Empties the list; with destroy the items are destroyed, else they are the caller's.
    void Clear(bool destroy);

    // The "imagemenu" children of the element; false for a null element.
    bool LoadXML(const QDomElement& element, CTqUIGroupImpl* group);
    bool SaveXML(QDomElement& element) const;
    // Ordered patch entries keyed by "UID" (the "imagemenus" section, or inside an item's
    // "changed" entry for its children); true when any entry was written.
    bool CreateDiff(QDomElement& section, const CTqUIImageItemCollectionImpl* reference) const;
    // Items a patch removes, and new items that lose their place, are destroyed.
    void ApplyDiff(const QDomElement& section);
    // Placement used by patches: moves or inserts directly (no UID, no group).
    void PlaceAt(CTqUIImageItemImpl* item, unsigned position);

private:
    CTqUIGroup* m_group = nullptr;
    std::vector<CTqUIImageItemImpl*> m_items;
};
