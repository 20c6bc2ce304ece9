#include "TqCheckCommand.h"

#include <Tq/CTqAuditInfo.h>
#include <Tq/CTqUserIO.h>

#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbObject.h>
#include <OdDb/OdDbSymbolTable.h>
#include <OdDb/TqDbExtension.h>

#include <QString>

namespace
{
// Every finding of the audit as a line of the command line.
class CommandLineAudit : public CTqAuditInfo
{
public:
    explicit CommandLineAudit(CTqUserIO* io) : m_io(io) {}

protected:
    void outputString(const CTqString& line) override { m_io->Write(CTqString(L"\n") + line); }

private:
    CTqUserIO* m_io;
};

// Blocks that would contain themselves and external references that load their own
// drawing again, through the program's database hook; the hook reports the
// external references itself. Answers how many were found.
int checkCircularReferences(OdDbDatabase* database, CTqUserIO* io)
{
    CTqDbExtension* hook = GetTqDbExtension();
    OdDbSymbolTablePtr blocks = OdDbSymbolTable::cast(database->getBlockTableId().openObject().get());
    if (hook == nullptr || blocks.isNull())
        return 0;
    int found = 0;
    for (const OdDbObjectId& blockId : blocks->recordIds())
    {
        OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(blockId.openObject().get());
        // Layouts are not inserted anywhere; a cycle below one shows at its blocks.
        if (block.isNull() || block->isLayout())
            continue;
        if (block->isFromExternalReference())
        {
            if (hook->XrefHasCircularReference(database, block.get()))
                ++found;
        }
        else if (hook->BlockHasSelfReferences(blockId, OdString()))
        {
            io->Write(CTqString(QStringLiteral("\nBlock \"%1\" contains a circular reference")
                                    .arg(CTqString(block->getName()).toQString())));
            ++found;
        }
    }
    return found;
}
} // namespace

CTqCheckCommand::CTqCheckCommand() : CTqModuleCommand(L"AUDIT", L"CHECK", 0) {}

void CTqCheckCommand::execute(OdEdCommandContext* context)
{
    CTqUserIO* io = UserIO(context);
    OdDbDatabase* database = Database(context);
    const bool fix = AskYesNo(io, CTqString(L"Fix any errors detected?"), false);

    CommandLineAudit audit(io);
    audit.setFixErrors(fix);
    int checked = 0;
    const OdDbObjectIdArray ids = database->allObjectIds();
    for (unsigned int i = 0; i < ids.size(); ++i)
    {
        if (ids[i].isErased())
            continue;
        OdDbObjectPtr object = ids[i].openObject(fix ? OdDb::kForWrite : OdDb::kForRead);
        if (object.isNull())
            continue;
        object->audit(&audit);
        ++checked;
    }
    const int circular = checkCircularReferences(database, io);
    io->Write(CTqString(QStringLiteral("\n%1 objects audited").arg(checked)));
    io->Write(CTqString(QStringLiteral("\nTotal errors found %1 fixed %2")
                            .arg(audit.numErrors() + circular)
                            .arg(audit.numFixes())));
}
