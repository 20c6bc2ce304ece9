#include "TqModelModeCommand.h"

#include "TqSheetViewports.h"

#include <Tq/CTqUserIO.h>

#include <OdDb/OdDbDatabase.h>

CTqModelModeCommand::CTqModelModeCommand()
    : CTqModuleCommand(L"MODELMODE", kNoUndoAtStart | kNoHistory)
{
}

void CTqModelModeCommand::execute(OdEdCommandContext* context)
{
    OdDbDatabase* database = Database(context);
    // The model layout and a floating viewport already current are model space.
    if (database->getTILEMODE() || database->getCVPORT() != 1)
        return;
    const int number = CTqSheetViewports::ToActivate(database);
    if (number == 0)
    {
        UserIO(context)->Write(CTqString(L"\nNo floating viewport of the sheet is on."));
        return;
    }
    CTqSheetViewports::Remember(database, number);
    CTqSheetViewports::SetCurrent(database, number);
}
