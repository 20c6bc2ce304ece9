#pragma once
// ACTIVATEVIEWPORT: makes a viewport of the current paper layout the one model-space
// work goes through (CVPORT); the program sends it with the viewport's number when
// the user double-clicks into another viewport. Registered by the command module.

#include "TqModuleCommand.h"

class CTqActivateViewportCommand : public CTqModuleCommand
{
public:
    CTqActivateViewportCommand();
    void execute(OdEdCommandContext* context) override;
};
