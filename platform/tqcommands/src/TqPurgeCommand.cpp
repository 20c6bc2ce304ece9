#include "TqPurgeCommand.h"

#include <Tq/CTqUserIO.h>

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

bool purgeKeeps(const OdString& name)
{
    if (name.isEmpty() || name[0] == L'*')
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
            if (std::find(std::begin(current), std::end(current), id) != std::end(current) ||
                purgeKeeps(it->getRecord()->getName()))
                continue;
            candidates.append(id);
        }
    }
    database->purge(candidates);
    for (const OdDbObjectId& id : candidates)
    {
        const OdDbSymbolTableRecordPtr record =
            OdDbSymbolTableRecord::cast(id.openObject(OdDb::kForWrite).get());
        if (record.isNull())
            continue;
        io->Write(CTqString(QStringLiteral("\nDeleting \"%1\".")
                                .arg(QString::fromWCharArray(record->getName().c_str()))));
        record->erase();
    }
    io->Write(CTqString(QStringLiteral("\n%1 items purged.").arg(candidates.size())));
}
