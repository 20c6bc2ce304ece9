#pragma once
// An ordered list of tool-bar items: a group's tool bars or a tool bar's entries (both
// owning), or a list that only points at items. Gives a group's new items "TTB_<n>" UIDs
// and takes a removed group tool bar out of every workspace.

#include "customization/TqUIItemCollectionBase.h"

#include <Tq/CTqUICollections.h>

class CTqUIGroup;
class CTqUIGroupImpl;
class CTqUIToolbarItem;
class CTqUIToolbarItemImpl;
class QDomElement;

class CTqUIToolbarItemCollectionImpl
    : public CTqUIItemCollectionBase<CTqUIToolbarItemImpl, CTqUIToolbarItem>,
      public CTqUIToolbarItemCollection
{
public:
    unsigned GetCount() const override { return CTqUIItemCollectionBase<CTqUIToolbarItemImpl, CTqUIToolbarItem>::GetCount(); }
    // The item at that place through its interface; null past the end.
    CTqUIToolbarItem* GetItemAt(unsigned index) const override;
    bool Has(const CTqUIToolbarItem* item) const override;
    // Items of another kind are refused.
    bool Add(CTqUIToolbarItem* item) override;
    bool InsertAfter(const CTqUIToolbarItem* after, CTqUIToolbarItem* item) override;
    explicit CTqUIToolbarItemCollectionImpl(CTqUIToolbarItemImpl* ownerItem = nullptr);
    // Destroys every item that is not runtime; runtime items only lose their parent.
    ~CTqUIToolbarItemCollectionImpl();
    // Appends copies of the other's items (nothing when it is empty); not a group member.
    CTqUIToolbarItemCollectionImpl& operator=(const CTqUIToolbarItemCollectionImpl& other);
    // Appends copies of the other's items, made children of owner.
    void CopyFrom(const CTqUIToolbarItemCollectionImpl& other);

    // Hands the item back undestroyed, without definition and parent; a group's tool bar
    // also leaves every workspace.
    bool Remove(CTqUIToolbarItem* item) override;
    void Clear(bool destroy);
    CTqUIToolbarItemImpl* FindByName(const CTqString& name) const;
    CTqUIToolbarItemImpl* FindByUID(const CTqString& uid) const;

    // The "toolbar" children of the element; obsolete items are dropped.
    bool LoadXML(const QDomElement& element, CTqUIGroupImpl* group, bool root);
    bool SaveXML(QDomElement& element, bool root) const;
    // Ordered patch entries keyed by "UID".
    bool CreateDiff(QDomElement& section, const CTqUIToolbarItemCollectionImpl* reference,
                    bool root) const;
    void ApplyDiff(const QDomElement& section, bool root);
};
