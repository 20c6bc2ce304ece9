#include "TqQSaveCommand.h"

#include "TqDrawingSaver.h"

CTqQSaveCommand::CTqQSaveCommand() : CTqModuleCommand(L"QSAVE", kNoUndoAtStart) {}

void CTqQSaveCommand::execute(OdEdCommandContext* context)
{
    CTqDrawingSaver(UserIO(context), Drawing(context)).QuickSave();
}
