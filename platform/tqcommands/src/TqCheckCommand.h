#pragma once
// CHECK (typed AUDIT): checks every object of the running drawing for references to
// objects that do not exist, reports each finding at the command line and, when the
// user asks for it, repairs them. Registered by the command module.

#include "TqModuleCommand.h"

class CTqCheckCommand : public CTqModuleCommand
{
public:
    CTqCheckCommand();
    void execute(OdEdCommandContext* context) override;
};
