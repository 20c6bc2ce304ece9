#include "TqSaveAsCommand.h"

#include "TqDrawingSaver.h"

CTqSaveAsCommand::CTqSaveAsCommand() : CTqModuleCommand(L"SAVEAS", kNoUndoAtStart) {}

void CTqSaveAsCommand::execute(OdEdCommandContext* context)
{
    CTqDrawingSaver(UserIO(context), Drawing(context)).SaveAs();
}
