#pragma once
// A group's tablet menus in file order ("tablet_menus" of the group file); owns them and
// destroys them through the UI manager. New menus get "TMI_<n>" UIDs from the group's
// counter.

#include <Tq/CTqString.h>
#include <Tq/CTqUICollections.h>

#include <vector>

class CTqUIGroup;
class CTqUIGroupImpl;
class CTqUITabletMenuImpl;
class QDomElement;

class CTqUITabletMenusCollectionImpl : public CTqUITabletMenusCollection
{
public:
    CTqUITabletMenusCollectionImpl() = default;
    ~CTqUITabletMenusCollectionImpl();
    CTqUITabletMenusCollectionImpl(const CTqUITabletMenusCollectionImpl&) = delete;
    CTqUITabletMenusCollectionImpl& operator=(const CTqUITabletMenusCollectionImpl&) = delete;

    // Stores the group and hands it to every menu.
    void SetOwnerGroup(CTqUIGroup* group);
    CTqString GetCollectionPrefix() const { return CTqString(L"TMI"); }

    // Takes the menu (false for null), giving it a free UID and this group when it has none.
    bool Add(CTqUITabletMenuImpl* menu);
    // Hands the menu back undestroyed, its cells emptied; false when it is not here.
    bool Remove(CTqUITabletMenuImpl* menu);
    unsigned GetCount() const override { return unsigned(m_items.size()); }
    // OdError_InvalidIndex at or past the count.
    CTqUITabletMenuImpl* GetItem(unsigned index) const;

    // The "menu" children of "tablet_menus" (a null element reads as none); obsolete
    // menus are dropped. Always true.
    bool LoadXML(const QDomElement& element, CTqUIGroupImpl* group);
    bool SaveXML(QDomElement& element) const;
    // The "TabletMenu" children of a foreign "TabletMenuRoot", appended. Always true.
    bool LoadCUI(const QDomElement& root, CTqUIGroupImpl* group);

private:
    CTqUIGroup* m_group = nullptr;
    std::vector<CTqUITabletMenuImpl*> m_items;
};
