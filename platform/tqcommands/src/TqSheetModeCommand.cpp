#include "TqSheetModeCommand.h"

#include "TqSheetViewports.h"

#include <OdDb/OdDbDatabase.h>

CTqSheetModeCommand::CTqSheetModeCommand()
    : CTqModuleCommand(L"SHEETMODE", kNoUndoAtStart | kNoHistory)
{
}

void CTqSheetModeCommand::execute(OdEdCommandContext* context)
{
    OdDbDatabase* database = Database(context);
    // The model layout has no paper; on the paper already there is nothing to do.
    if (database->getTILEMODE() || database->getCVPORT() == 1)
        return;
    CTqSheetViewports::Remember(database, database->getCVPORT());
    CTqSheetViewports::SetCurrent(database, 1);
}
