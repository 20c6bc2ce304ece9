#pragma once
// CIRCLE: a circle from its centre and a radius, or a diameter after the "Diameter"
// keyword. Registered by the command module.

#include "TqModuleCommand.h"

class CTqCircleCommand : public CTqModuleCommand
{
public:
    CTqCircleCommand();
    void execute(OdEdCommandContext* context) override;
};
