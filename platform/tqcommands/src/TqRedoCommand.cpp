#include "TqRedoCommand.h"

#include <OdDb/OdDbDatabase.h>
#include <Tq/CTqUserIO.h>

CTqRedoCommand::CTqRedoCommand() : CTqModuleCommand(L"REDO", kNoUndoAtStart) {}

void CTqRedoCommand::execute(OdEdCommandContext* context)
{
    OdDbDatabase* database = Database(context);
    if (!database->hasRedo())
    {
        UserIO(context)->Write(CTqString(L"\nNothing to redo."));
        return;
    }
    database->redo();
}
