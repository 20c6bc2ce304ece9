#include "documents/TqXrefSymbolsReactor.h"

#include "documents/TqDocumentImpl.h"

#include <OdDb/OdDbSymbolTable.h>
#include <OdDb/OdDbSymbolTableIterator.h>
#include <OdDb/OdDbSymbolTableRecord.h>

#include <array>
#include <vector>

namespace
{
// The external-reference block a dependent record came from: the name before "|".
bool blockIsGone(const OdDbSymbolTable* blocks, const OdString& recordName)
{
    const int bar = recordName.find(L'|');
    if (bar <= 0)
        return false;
    return blocks->getAt(recordName.left(bar)).isNull();
}

void cleanTable(const OdDbObjectId& tableId, const OdDbSymbolTable* blocks)
{
    OdSmartPtr<OdDbSymbolTable> table = OdDbSymbolTable::cast(tableId.openObject().get());
    if (table.isNull())
        return;
    std::vector<OdDbObjectId> orphans;
    for (OdDbSymbolTableIteratorPtr it = table->newIterator(true, true); !it->done();
         it->step(true, true))
    {
        OdDbSymbolTableRecordPtr record = it->getRecord(OdDb::kForRead);
        if (!record.isNull() && record->isDependent() && blockIsGone(blocks, record->getName()))
            orphans.push_back(it->getRecordId());
    }
    // Only the records that go are opened for writing: the others stay untouched.
    for (const OdDbObjectId& id : orphans)
    {
        OdDbObjectPtr record = id.openObject(OdDb::kForWrite);
        if (!record.isNull())
            record->erase(true);
    }
}
} // namespace

void CTqXrefSymbolsReactor::DatabaseAttached(CTqDocument* document)
{
    auto* impl = dynamic_cast<CTqDocumentImpl*>(document);
    if (impl == nullptr || impl->GetDatabase() == nullptr)
        return;
    // Held for the clean-up: a handler further on may detach the drawing.
    OdDbDatabasePtr held(impl->GetDatabase());
    RemoveOrphanedSymbols(held.get());
}

void CTqXrefSymbolsReactor::RemoveOrphanedSymbols(OdDbDatabase* database)
{
    if (database == nullptr)
        return;
    OdSmartPtr<OdDbSymbolTable> blocks =
        OdDbSymbolTable::cast(database->getBlockTableId().openObject().get());
    if (blocks.isNull())
        return;
    const std::array<OdDbObjectId, 4> tables = {
        database->getLayerTableId(), database->getLinetypeTableId(),
        database->getDimStyleTableId(), database->getTextStyleTableId()};
    for (const OdDbObjectId& table : tables)
        cleanTable(table, blocks.get());
}
