#pragma once
// LINE: draws connected line segments, each its own line entity, from point to
// point until Enter; "Undo" takes back the last segment, "Close" joins the last
// point to the first. Registered by the command module.

#include "TqModuleCommand.h"

class CTqLineCommand : public CTqModuleCommand
{
public:
    CTqLineCommand();
    void execute(OdEdCommandContext* context) override;
};
