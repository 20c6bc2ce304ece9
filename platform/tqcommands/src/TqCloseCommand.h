#pragma once
// CLOSE: closes the running document after offering to save its changes; the
// close itself runs once the command has ended. Registered by the command module.

#include "TqModuleCommand.h"

class CTqCloseCommand : public CTqModuleCommand
{
public:
    CTqCloseCommand();
    void execute(OdEdCommandContext* context) override;
};
