#pragma once
// Base of the symbol tables (blocks, layers, line types, text styles, dimension
// styles, UCS, views, viewports, applications): the ordered record ids and look-up by
// name (case ignored). Tables are made by the database; records are added here.

#include <OdDb/OdDbSymbolTableIterator.h>
#include <OdDb/OdDbSymbolTableRecord.h>

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class OdDbSymbolTable : public OdDbObject
{
    ODRX_DECLARE_MEMBERS(OdDbSymbolTable);

public:
    static constexpr const OdChar* kMarker = L"AcDbSymbolTable";

    OdDbSymbolTable();

    OdDbObjectId getAt(const OdString& name, bool getErased = false) const;
    OdDbSymbolTableRecordPtr getAt(const OdString& name, OdDb::OpenMode mode,
                                   bool getErased = false) const;
    bool has(const OdString& name) const;
    bool has(const OdDbObjectId& id) const;
    // Adds the record to the database (owned by this table). An empty name or a name
    // taken by a live record raises eDuplicateRecordName.
    OdDbObjectId add(OdDbSymbolTableRecord* pRecord);
    OdDbSymbolTableIteratorPtr newIterator(bool atBeginning = true, bool skipDeleted = true) const;
    // Record ids in order (erased included).
    const std::vector<OdDbObjectId>& recordIds() const { return m_records; }
    // For readers: attaches a record already in the database, without checks.
    void attachRecordId(const OdDbObjectId& id);
    // DXF table name ("LAYER", "BLOCK_RECORD", ...).
    virtual OdString tableName() const;

    void dxfOut(OdDbDxfFiler* pFiler) const override;
    void dwgOutFields(OdDbDwgFiler* pFiler) const override;
    OdResult dwgInFields(OdDbDwgFiler* pFiler) override;

private:
    // The live record a folded name found, when it still has that name and is live.
    OdDbObjectId indexedRecord(const std::wstring& folded, const OdString& name) const;
    void indexNames() const;

    std::vector<OdDbObjectId> m_records;
    // Live records by folded name, the first of each name in record order, so that an
    // entity drawn does not scan the whole table for its layer. Records are renamed,
    // erased and restored on their own: a found record is checked, and a name not
    // found is looked for record by record, as without the index.
    mutable std::unordered_map<std::wstring, OdDbObjectId> m_byName;
    mutable bool m_byNameMade = false;
    // The records as a set, made once a reader attaches to a large table: a file of
    // many layers is read without searching the whole list for each one.
    std::unordered_set<OdDbStub*> m_recordSet;
    bool m_recordSetMade = false;
};

using OdDbSymbolTablePtr = OdSmartPtr<OdDbSymbolTable>;
