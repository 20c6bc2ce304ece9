#pragma once
// PAN: moves the active view by a displacement given as two points. Transparent.
// Registered by the command module.

#include "TqModuleCommand.h"

class CTqPanCommand : public CTqModuleCommand
{
public:
    CTqPanCommand();
    void execute(OdEdCommandContext* context) override;
};
