#pragma once
// A group's double-click actions in file order; owns them. Read and written in the group
// file ("double_click_actions") and exchanged in group patches, matched by UID. The UI
// manager asks it for the action of a double-clicked object's class name.

#include <Tq/CTqString.h>
#include <Tq/CTqUICollections.h>

#include <vector>

class CTqUIDoubleClickActionImpl;
class CTqUIGroup;
class CTqUIGroupImpl;
class QDomElement;

class CTqUIDoubleClickActionsCollectionImpl : public CTqUIDoubleClickActionsCollection
{
public:
    CTqUIDoubleClickActionsCollectionImpl() = default;
    ~CTqUIDoubleClickActionsCollectionImpl();
    CTqUIDoubleClickActionsCollectionImpl(const CTqUIDoubleClickActionsCollectionImpl&) = delete;
    CTqUIDoubleClickActionsCollectionImpl&
    operator=(const CTqUIDoubleClickActionsCollectionImpl&) = delete;

    void SetOwnerGroup(CTqUIGroup* group) { m_group = group; }
    CTqString GetCollectionPrefix() const { return CTqString(L"DCA"); }

    // Takes the action (false for null), giving it this group and a free UID when it has
    // none. Class names are not looked at.
    bool Add(CTqUIDoubleClickActionImpl* item);
    // Hands the action back undestroyed, without its definition; false when not here.
    bool Remove(CTqUIDoubleClickActionImpl* item);
    unsigned GetCount() const override { return unsigned(m_items.size()); }
    // OdError_InvalidIndex at or past the count.
    CTqUIDoubleClickActionImpl* GetItem(unsigned index) const;
    // The first action of exactly that class name (case matters); null for an empty name.
    CTqUIDoubleClickActionImpl* GetItem(const CTqString& className) const;

    // The "double_click_actions" element: obsolete actions are dropped. Always true.
    bool LoadXML(const QDomElement& element, CTqUIGroupImpl* group);
    bool SaveXML(QDomElement& element) const;
    // The "double_click_actions" section of a group patch: "changed", "added", "removed"
    // by "id".
    bool CreateDiff(QDomElement& section,
                    const CTqUIDoubleClickActionsCollectionImpl* reference) const;
    void ApplyDiff(const QDomElement& section);
    // The "DoubleClickAction" children of a CUI "DoubleClickRoot", appended with empty
    // classes; definitions are looked up in group.
    bool LoadCUI(const QDomElement& root, CTqUIGroupImpl* group);
    // There is no export to CUI: writes nothing, false.
    bool SaveCUI(QDomElement& element) const;

private:
    CTqUIDoubleClickActionImpl* FindByUID(const CTqString& uid) const;

    CTqUIGroup* m_group = nullptr;
    std::vector<CTqUIDoubleClickActionImpl*> m_items;
};
