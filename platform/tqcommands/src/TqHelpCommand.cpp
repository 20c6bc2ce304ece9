#include "TqHelpCommand.h"

CTqHelpCommand::CTqHelpCommand() : CTqModuleCommand(L"HELP", kTransparent | kNoUndoAtStart) {}

void CTqHelpCommand::execute(OdEdCommandContext*)
{
    OpenHelp();
}
