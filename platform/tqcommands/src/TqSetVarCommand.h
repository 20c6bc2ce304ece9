#pragma once
// SETVAR: shows and sets a system variable; the parser also runs it for a
// variable name typed where a command goes. Registered by the command module.

#include "TqModuleCommand.h"

class CTqSetVarCommand : public CTqModuleCommand
{
public:
    CTqSetVarCommand();
    void execute(OdEdCommandContext* context) override;
};
