#pragma once
// COLOR: the colour of new objects (CECOLOR) chosen in the colour picker that the
// program's automation helper (GetJWAPIHelper) makes. Registered by the command
// module.

#include "TqModuleCommand.h"

class CTqColorCommand : public CTqModuleCommand
{
public:
    CTqColorCommand();
    void execute(OdEdCommandContext* context) override;
};
