#include "TqRepeatCommand.h"

CTqRepeatCommand::CTqRepeatCommand() : CTqModuleCommand(L"REPEAT", kNoUndoAtStart) {}

void CTqRepeatCommand::execute(OdEdCommandContext* context)
{
    // Only a document can repeat commands; without one the command is refused.
    Document(context);
}
