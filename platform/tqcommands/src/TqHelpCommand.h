#pragma once
// HELP: opens the local help index. Transparent. Registered by the command module.

#include "TqModuleCommand.h"

class CTqHelpCommand : public CTqModuleCommand
{
public:
    CTqHelpCommand();
    void execute(OdEdCommandContext* context) override;
};
