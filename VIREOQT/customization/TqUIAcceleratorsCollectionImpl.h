#pragma once
// A group's shortcut keys in file order; owns them (the UI manager destroys them with
// the collection). Menu entries ask it which keys run a definition.

#include <Tq/CTqString.h>
#include <Tq/CTqUICollections.h>

#include <QKeySequence>

#include <vector>

class CTqUIAcceleratorImpl;
class CTqUIGroup;
class CTqUIGroupImpl;
class CTqUIItemDefinitionImpl;
class QDomElement;

class CTqUIAcceleratorsCollectionImpl : public CTqUIAcceleratorsCollection
{
public:
    CTqUIAcceleratorsCollectionImpl() = default;
    ~CTqUIAcceleratorsCollectionImpl();
    CTqUIAcceleratorsCollectionImpl(const CTqUIAcceleratorsCollectionImpl&) = delete;
    CTqUIAcceleratorsCollectionImpl& operator=(const CTqUIAcceleratorsCollectionImpl&) = delete;

    void SetOwnerGroup(CTqUIGroup* group) { m_group = group; }
    CTqString GetCollectionPrefix() const { return CTqString(L"MA"); }

    // Takes the item (false for null): it gets this collection's group when it has none
    // and a free UID when it has none.
    bool Add(CTqUIAcceleratorImpl* item);
    // Hands the item back to the caller undestroyed, after taking its definition and its
    // live shortcuts away; false when it is not here. The built-in F1 to F11 shortcuts
    // come back on every window that lost them.
    bool Remove(CTqUIAcceleratorImpl* item);
    unsigned GetCount() const override { return unsigned(m_items.size()); }
    // OdError_InvalidIndex at or past the count.
    CTqUIAcceleratorImpl* GetItem(unsigned index) const;
    // The keys of the first item that runs this very definition.
    bool ResolveDefinition(const CTqUIItemDefinitionImpl* definition, QKeySequence& keys) const;

    // The "shortcut_keys" element: obsolete keys are dropped; afterwards the built-in F1
    // to F11 shortcuts are back on every window that lost them.
    bool LoadXML(const QDomElement& element, CTqUIGroupImpl* group);
    bool SaveXML(QDomElement& element) const;
    // The "accelerators" section of a group patch, matched by UID: "changed", "added",
    // "removed". A removed key is destroyed at once.
    bool CreateDiff(QDomElement& section, const CTqUIAcceleratorsCollectionImpl* reference) const;
    void ApplyDiff(const QDomElement& section);
    // The "MenuAccelerator" entries of a foreign file's shortcut-key root; entries whose
    // macro names no definition of group are dropped. Answers the last entry's answer.
    bool LoadCUI(const QDomElement& root, CTqUIGroupImpl* group);
    // Never written in the foreign format: nothing, false.
    bool SaveCUI(QDomElement& element) const;

private:
    CTqUIAcceleratorImpl* FindByUID(const CTqString& uid) const;

    CTqUIGroup* m_group = nullptr;
    std::vector<CTqUIAcceleratorImpl*> m_items;
};
