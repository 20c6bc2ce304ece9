#pragma once
// -LAYER: the layer command of the command line, also run as LAYER (the program has no
// layer dialog). Options: Make (creates a layer when missing and makes it current), Set,
// New (a list of names), ON, OFF, Color, Ltype, Freeze, Thaw, LOck, Unlock; the options
// that act on existing layers take a comma-separated list of names and wildcards. Enter
// at the option prompt ends the command, which is one undo step. The tool bar's layer
// box is recorded as this command, so that a macro replays its switches. Registered by
// the command module.

#include "TqModuleCommand.h"

class CTqLayerStateCommand : public CTqModuleCommand
{
public:
    explicit CTqLayerStateCommand(const wchar_t* name = L"-LAYER");
    void execute(OdEdCommandContext* context) override;
};
