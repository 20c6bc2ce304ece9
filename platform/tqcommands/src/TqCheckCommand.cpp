#include "TqCheckCommand.h"

#include <Tq/CTqAuditInfo.h>
#include <Tq/CTqUserIO.h>

#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbObject.h>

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
    io->Write(CTqString(QStringLiteral("\n%1 objects audited").arg(checked)));
    io->Write(CTqString(QStringLiteral("\nTotal errors found %1 fixed %2")
                            .arg(audit.numErrors())
                            .arg(audit.numFixes())));
}
