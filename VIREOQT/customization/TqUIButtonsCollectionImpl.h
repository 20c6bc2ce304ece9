#pragma once
// One of a group's eight button collections (mouse or tablet, plain, Shift, Ctrl,
// Ctrl+Shift) in file order; owns its entries. Read and written in the group file
// ("click" elements); the mouse collections are exchanged in group patches, matched by
// button number. The UI manager looks a clicked button up here (GetButton).

#include <Tq/CTqString.h>
#include <Tq/CTqUICollections.h>

#include <vector>

class CTqUIButtonImpl;
class CTqUIGroup;
class CTqUIGroupImpl;
class QDomElement;

class CTqUIButtonsCollectionImpl : public CTqUIButtonsCollection
{
public:
    CTqUIButtonsCollectionImpl() = default;
    ~CTqUIButtonsCollectionImpl();
    CTqUIButtonsCollectionImpl(const CTqUIButtonsCollectionImpl&) = delete;
    CTqUIButtonsCollectionImpl& operator=(const CTqUIButtonsCollectionImpl&) = delete;

    // Only the collection's own group.
    void SetOwnerGroup(CTqUIGroup* group) { m_group = group; }
    // The collection's group, handed on to every entry.
    void SetOwnerGorup(CTqUIGroup* group);
    CTqString GetCollectionPrefix() const { return CTqString(L"MB"); }

    // Takes the entry (false for null), giving it this group and a free UID when it has
    // none. Button numbers are not looked at.
    bool Add(CTqUIButtonImpl* item);
    // Hands the entry back undestroyed, without its definition; false when not here.
    bool Remove(CTqUIButtonImpl* item);
    unsigned GetCount() const override { return unsigned(m_items.size()); }
    // OdError_InvalidIndex at or past the count.
    CTqUIButtonImpl* GetItem(unsigned index) const;
    // The first entry of that button number, else null.
    CTqUIButtonImpl* GetButton(int buttonNumber) const;

    // The collection element ("mouse_clicks" and its siblings): obsolete entries are
    // dropped. Always true.
    bool LoadXML(const QDomElement& element, CTqUIGroupImpl* group);
    bool SaveXML(QDomElement& element) const;
    // A mouse section of a group patch: "changed", "added", "removed" by "button_number".
    bool CreateDiff(QDomElement& section, const CTqUIButtonsCollectionImpl* reference) const;
    void ApplyDiff(const QDomElement& section);
    // The "ButtonItem" children of a CUI "ButtonGroup", numbered from 2; an item whose
    // macro the group lacks is dropped and does not use up a number.
    bool LoadCUI(const QDomElement& buttonGroup, CTqUIGroupImpl* group);
    // There is no export to CUI: writes nothing, false.
    bool SaveCUI(QDomElement& element) const;

private:

    CTqUIGroup* m_group = nullptr;
    std::vector<CTqUIButtonImpl*> m_items;
};
