#include "TqPurgeCommand.h"

#include <Tq/CTqUserIO.h>

#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbSymbolTable.h>
#include <OdDb/OdDbSymbolTableIterator.h>
#include <OdDb/OdDbSymbolTableRecord.h>

#include <QString>

#include <algorithm>
#include <iterator>

namespace
{
// Records every drawing keeps, whether used or not.
const wchar_t* const kPurgeKeptNames[] = {L"0", L"DEFPOINTS", L"STANDARD", L"CONTINUOUS",
                                          L"BYLAYER", L"BYBLOCK"};

bool purgeKeeps(const OdDbSymbolTableRecord* record)
{
    const OdString name = record->getName();
    // Layout and anonymous blocks, what an external reference brings ("REF|NAME") and
    // the reference itself, which is detached rather than purged.
    if (name.isEmpty() || name[0] == L'*' || name.find(L'|') >= 0)
        return true;
    if (const auto* block = dynamic_cast<const OdDbBlockTableRecord*>(record);
        block != nullptr && block->isFromExternalReference())
        return true;
    for (const wchar_t* kept : kPurgeKeptNames)
        if (name.iCompare(kept) == 0)
            return true;
    return false;
}
} // namespace

CTqPurgeCommand::CTqPurgeCommand() : CTqModuleCommand(L"PURGE", 0) {}

void CTqPurgeCommand::execute(OdEdCommandContext* context)
{
    OdDbDatabase* database = Database(context);
    CTqUserIO* io = UserIO(context);
    // What only the records just removed used (a layer inside a block, a line type of
    // a layer) is free in the next round: rounds go on until one removes nothing.
    unsigned int purged = 0;
    for (;;)
    {
        OdDbObjectIdArray candidates = Candidates(database);
        database->purge(candidates);
        unsigned int round = 0;
        for (const OdDbObjectId& id : candidates)
        {
            const OdDbSymbolTableRecordPtr record =
                OdDbSymbolTableRecord::cast(id.openObject(OdDb::kForWrite).get());
            if (record.isNull())
                continue;
            io->Write(CTqString(QStringLiteral("\nDeleting \"%1\".")
                                    .arg(QString::fromWCharArray(record->getName().c_str()))));
            record->erase();
            ++round;
        }
        purged += round;
        if (round == 0)
            break;
    }
    io->Write(CTqString(QStringLiteral("\n%1 items purged.").arg(purged)));
}

OdDbObjectIdArray CTqPurgeCommand::Candidates(OdDbDatabase* database)
{
    const OdDbObjectId current[] = {database->getCLAYER(), database->getCELTYPE(),
                                    database->getTEXTSTYLE(), database->getDIMSTYLE()};
    OdDbObjectIdArray candidates;
    for (const OdDbObjectId& tableId :
         {database->getLayerTableId(), database->getLinetypeTableId(),
          database->getTextStyleTableId(), database->getDimStyleTableId(),
          database->getBlockTableId()})
    {
        const OdDbSymbolTablePtr table = OdDbSymbolTable::cast(tableId.openObject().get());
        if (table.isNull())
            continue;
        for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
        {
            const OdDbObjectId id = it->getRecordId();
            const OdDbSymbolTableRecordPtr record = it->getRecord();
            if (std::find(std::begin(current), std::end(current), id) != std::end(current) ||
                record.isNull() || purgeKeeps(record.get()))
                continue;
            candidates.append(id);
        }
    }
    return candidates;
}
