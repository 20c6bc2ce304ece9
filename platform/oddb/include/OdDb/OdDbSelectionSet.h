#pragma once
// Selection set of a drawing: object ids in the order they were added, each once.
// Made by commands and the selection code with createObject(db).

#include <OdDb/OdDbSelectionSetIterator.h>
#include <OdDb/OdSelectionSet.h>

#include <vector>

class OdDbDatabase;

class OdDbSelectionSet : public OdSelectionSet
{
    ODRX_DECLARE_MEMBERS(OdDbSelectionSet);

public:
    static OdSmartPtr<OdDbSelectionSet> createObject(OdDbDatabase* pDb);

    OdDbDatabase* database() const { return m_pDb; }
    OdUInt32 numEntities() const override { return OdUInt32(m_ids.size()); }
    OdSelectionSetIteratorPtr newIterator() const override;
    bool isMember(const OdDbStub* id) const override;
    void append(OdDbStub* id) override;
    void remove(OdDbStub* id) override;
    void append(const OdDbObjectId& id) { append(static_cast<OdDbStub*>(id)); }
    void remove(const OdDbObjectId& id) { remove(static_cast<OdDbStub*>(id)); }
    bool isMember(const OdDbObjectId& id) const { return isMember(static_cast<OdDbStub*>(id)); }
    OdDbObjectIdArray objectIdArray() const;
    void clear() { m_ids.clear(); }

private:
    OdDbDatabase* m_pDb = nullptr;
    std::vector<OdDbObjectId> m_ids;
};

using OdDbSelectionSetPtr = OdSmartPtr<OdDbSelectionSet>;
