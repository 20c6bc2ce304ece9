#pragma once
// A group's temporary override keys in file order; owns them. Read and written in the
// group file ("temp_override_keys") and exchanged in group patches, matched by UID.

#include <Tq/CTqString.h>
#include <Tq/CTqUICollections.h>

#include <QKeySequence>

#include <vector>

class CTqUIGroup;
class CTqUIGroupImpl;
class CTqUITempOverrideKeyImpl;
class QDomElement;

class CTqUITempOverrideKeysCollectionImpl : public CTqUITempOverrideKeysCollection
{
public:
    CTqUITempOverrideKeysCollectionImpl() = default;
    ~CTqUITempOverrideKeysCollectionImpl();
    CTqUITempOverrideKeysCollectionImpl(const CTqUITempOverrideKeysCollectionImpl&) = delete;
    CTqUITempOverrideKeysCollectionImpl&
    operator=(const CTqUITempOverrideKeysCollectionImpl&) = delete;

    void SetOwnerGroup(CTqUIGroup* group) { m_group = group; }
    CTqString GetCollectionPrefix() const { return CTqString(L"TOK"); }

    // Takes the item (false for null), giving it this group and a free UID when it has none.
    bool Add(CTqUITempOverrideKeyImpl* item);
    // Hands the item back undestroyed when it is here; always true.
    bool Remove(CTqUITempOverrideKeyImpl* item);
    unsigned GetCount() const override { return unsigned(m_items.size()); }
    // OdError_InvalidIndex at or past the count.
    CTqUITempOverrideKeyImpl* GetItem(unsigned index) const;
    // The first item with these keys, else null.
    CTqUITempOverrideKeyImpl* GetItem(const QKeySequence& keys) const;

    // The "temp_override_keys" element: obsolete keys are dropped.
    bool LoadXML(const QDomElement& element);
    bool SaveXML(QDomElement& element) const;
    // The "temp_override_keys" section of a group patch: "changed", "added", "removed".
    bool CreateDiff(QDomElement& section,
                    const CTqUITempOverrideKeysCollectionImpl* reference) const;
    void ApplyDiff(const QDomElement& section);
    // The "Override" children of a CUI "OverrideRoot", appended; definitions are looked
    // up in group.
    bool LoadCUI(const QDomElement& root, CTqUIGroupImpl* group);
    // There is no export to the foreign format: writes nothing, false.
    bool SaveVUI(QDomElement& element) const;

private:
    CTqUITempOverrideKeyImpl* FindByUID(const CTqString& uid) const;
    CTqUIGroup* m_group = nullptr;
    std::vector<CTqUITempOverrideKeyImpl*> m_items;
};
