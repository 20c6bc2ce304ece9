#pragma once
// Iterator over the records of a symbol table (a snapshot of the ids taken when
// made). Made by OdDbSymbolTable::newIterator.

#include <OdDb/OdDbSymbolTableRecord.h>

#include <vector>

class OdDbSymbolTableIterator : public OdRxObject
{
    ODRX_DECLARE_MEMBERS(OdDbSymbolTableIterator);

public:
    void setIds(std::vector<OdDbObjectId> ids, bool atBeginning);

    void start(bool atBeginning = true, bool skipDeleted = true);
    bool done() const;
    void step(bool forward = true, bool skipDeleted = true);
    OdDbObjectId getRecordId() const;
    OdDbSymbolTableRecordPtr getRecord(OdDb::OpenMode mode = OdDb::kForRead,
                                       bool openErased = false) const;
    bool seek(const OdDbObjectId& id);

private:
    void skip(bool forward, bool skipDeleted);

    std::vector<OdDbObjectId> m_ids;
    long m_index = 0;
};

using OdDbSymbolTableIteratorPtr = OdSmartPtr<OdDbSymbolTableIterator>;
