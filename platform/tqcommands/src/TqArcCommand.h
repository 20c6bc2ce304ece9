#pragma once
// ARC: an arc through three points (start, a point on the arc, end). Registered by the command
// module.

#include "TqModuleCommand.h"

class CTqArcCommand : public CTqModuleCommand
{
public:
    CTqArcCommand();
    void execute(OdEdCommandContext* context) override;
};
