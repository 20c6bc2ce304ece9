#pragma once
// An ordered list of menu items: a group's menus or context menus (owning), a menu's
// entries (owning), or a workspace's shown menus (pointing only). Gives a group's new
// entries "PMI_<n>" UIDs and takes removed group menus out of every workspace.

#include "customization/TqUIItemCollectionBase.h"

#include <Tq/CTqUICollections.h>

class CTqUIGroup;
class CTqUIGroupImpl;
class CTqUIMenuItemImpl;
class QDomElement;

class CTqUIMenuItemCollectionImpl
    : public CTqUIItemCollectionBase<CTqUIMenuItemImpl, CTqUIMenuItemImpl>,
      public CTqUIMenuItemCollection
{
public:
    unsigned GetCount() const override { return CTqUIItemCollectionBase<CTqUIMenuItemImpl, CTqUIMenuItemImpl>::GetCount(); }
    // The item at that place through its interface; null past the end.
    CTqUIMenuItem* GetItemAt(unsigned index) const override;
    explicit CTqUIMenuItemCollectionImpl(CTqUIMenuItemImpl* ownerItem = nullptr);
    // Destroys every item that is not runtime; runtime items only lose their parent.
    ~CTqUIMenuItemCollectionImpl();
    // Clears this list (destroying), then appends copies of the other's items.
    CTqUIMenuItemCollectionImpl& operator=(const CTqUIMenuItemCollectionImpl& other);

    // Hands the item back undestroyed; a group's menu also leaves every workspace.
    bool Remove(CTqUIMenuItemImpl* item);
    void Clear(bool destroy);
    using CTqUIItemCollectionBase::GetItem;
    // The first item of exactly that name (both).
    CTqUIMenuItemImpl* GetItem(const CTqString& name) const;
    CTqUIMenuItemImpl* Find(const CTqString& name) const;
    // The first context menu of that kind (by class name for 5, by command for 6).
    CTqUIMenuItemImpl* GetContextMenu(int type, const CTqString& dxfName,
                                      const CTqString& command) const;

    // The "menu" children of the element; obsolete items are dropped.
    bool LoadXML(const QDomElement& element, CTqUIGroupImpl* group);
    bool SaveXML(QDomElement& element) const;
    // Ordered patch entries keyed by "UID".
    bool CreateDiff(QDomElement& section, const CTqUIMenuItemCollectionImpl* reference) const;
    void ApplyDiff(const QDomElement& section);
};
