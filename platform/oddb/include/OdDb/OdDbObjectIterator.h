#pragma once
// Iterator over the entities of a block table record (a snapshot of the ids),
// made by OdDbBlockTableRecord::newIterator.

#include <OdDb/OdDbEntity.h>

#include <vector>

class OdDbObjectIterator : public OdRxObject
{
    ODRX_DECLARE_MEMBERS(OdDbObjectIterator);

public:
    void setIds(std::vector<OdDbObjectId> ids, bool atBeginning);
    void start(bool atBeginning = true, bool skipErased = true);
    bool done() const;
    void step(bool forward = true, bool skipErased = true);
    OdDbObjectId objectId() const;
    OdDbEntityPtr entity(OdDb::OpenMode mode = OdDb::kForRead, bool openErased = false);
    bool seek(const OdDbObjectId& id);

private:
    void skip(bool forward, bool skipErased);
    std::vector<OdDbObjectId> m_ids;
    long m_index = 0;
    // Classes met whose objects are entities themselves (kept without an allocation:
    // a block reference's drawing makes an iterator of its block each time).
    static constexpr int kKeptClasses = 8;
    const OdRxClass* m_entityClasses[kKeptClasses] = {};
    int m_entityClassCount = 0;
};

using OdDbObjectIteratorPtr = OdSmartPtr<OdDbObjectIterator>;
