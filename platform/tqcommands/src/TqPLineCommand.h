#pragma once
// PLINE: one lightweight polyline through the points given until Enter; "Close"
// closes it, "Undo" takes back the last vertex. Registered by the command module.

#include "TqModuleCommand.h"

class CTqPLineCommand : public CTqModuleCommand
{
public:
    CTqPLineCommand();
    void execute(OdEdCommandContext* context) override;
};
