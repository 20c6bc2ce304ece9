#pragma once
// Entity entries gathered for one selection set before they are merged into it
// (CTqSelectionSetImpl::MergeImpl). Short-lived: the caller builds it on the stack,
// adds entities and merges; it owns its entries and their sub-entity markers.

#include <TqRenderBase/CTqSelectionSetImpl.h>

#include <vector>

class CTqTemporarySet
{
public:
    explicit CTqTemporarySet(CTqSelectionSetImpl* target) : m_target(target) {}
    ~CTqTemporarySet() = default;

    CTqTemporarySet(const CTqTemporarySet&) = delete;
    CTqTemporarySet& operator=(const CTqTemporarySet&) = delete;

    CTqSelectionSetImpl* GetTarget() const { return m_target; }

    // One entry per call; markers may be null. The object's path is the object alone.
    void AddEntity(const OdDbObjectId& id, const OdArray<OdGsMarker>* markers, int flags);
    // An entry picked inside block references: path lists the containers outer first,
    // then the object.
    void AddEntity(const OdArray<OdDbObjectId>& path, const OdArray<OdGsMarker>* markers,
                   int flags);

    struct Entry
    {
        OdDbObjectId id;
        CTqSelectionSetImpl::SelectionData data;
    };
    const std::vector<Entry>& GetEntries() const { return m_entries; }
    bool IsEmpty() const { return m_entries.empty(); }

private:
    CTqSelectionSetImpl* m_target;
    std::vector<Entry> m_entries;
};
