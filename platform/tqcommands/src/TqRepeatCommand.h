#pragma once
// REPEAT: repeats the next command until it is cancelled. The command parser does
// the repeating: once a command named "_REPEAT" ends it switches the document's
// multiple mode on, asks "Specify command name" and sends each finished command
// again; this command only has to exist and end. Registered by the command module.

#include "TqModuleCommand.h"

class CTqRepeatCommand : public CTqModuleCommand
{
public:
    CTqRepeatCommand();
    void execute(OdEdCommandContext* context) override;
};
