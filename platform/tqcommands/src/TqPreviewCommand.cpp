#include "TqPreviewCommand.h"

#include <Tq/CTqUserIO.h>
#include <TqExport/CTqPlPreviewEngine.h>

#include <OdDb/OdDbDatabase.h>

CTqPreviewCommand::CTqPreviewCommand(const wchar_t* name, bool print)
    : CTqModuleCommand(name, kNoUndoAtStart), m_print(print)
{
}

void CTqPreviewCommand::execute(OdEdCommandContext* context)
{
    CTqUserIO* io = UserIO(context);
    OdDbDatabase* database = Database(context);
    CTqPlPreviewEngine engine;
    if (m_print)
        io->Write(CTqString(L"\nNo print device is set up in this build."));
    const int answer = engine.Preview(database, database->currentLayoutId());
    if (answer == 0)
        io->Write(CTqString(L"\nThe print preview is not available."));
}
