#pragma once
// LIST: writes what the chosen objects are to the command line: each object's kind
// and layer and, for a curve, its length. Registered by the command module.

#include "TqModuleCommand.h"

class CTqListCommand : public CTqModuleCommand
{
public:
    CTqListCommand();
    void execute(OdEdCommandContext* context) override;
};
