#pragma once
// -LAYER: the layer command of the command line. Each option (Set, ON, OFF, Freeze,
// Thaw, LOck, Unlock) asks a layer name and acts on that layer; Enter at the option
// prompt ends the command. The tool bar's layer box is recorded as this command, so
// that a macro replays its switches. Registered by the command module.

#include "TqModuleCommand.h"

class CTqLayerStateCommand : public CTqModuleCommand
{
public:
    CTqLayerStateCommand();
    void execute(OdEdCommandContext* context) override;
};
