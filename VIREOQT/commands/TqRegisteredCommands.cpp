#include "commands/TqRegisteredCommands.h"

#include <OdDb/OdEdCommandStack.h>

std::vector<OdEdCommandPtr> TqRegisteredCommands()
{
    std::vector<OdEdCommandPtr> commands;
    for (OdRxIteratorPtr it = odedRegCmds()->newIterator(); !it->done(); it->next())
    {
        OdEdCommandPtr command = OdEdCommand::cast(it->object().get());
        if (!command.isNull())
            commands.push_back(command);
    }
    return commands;
}
