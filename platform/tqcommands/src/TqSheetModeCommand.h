#pragma once
// SHEETMODE: in a sheet worked on through a floating viewport, makes the sheet's paper
// current again (CVPORT 1), remembering the viewport for MODELMODE. The program's
// MODEL/SHEET button sends it. Registered by the command module.

#include "TqModuleCommand.h"

class CTqSheetModeCommand : public CTqModuleCommand
{
public:
    CTqSheetModeCommand();
    void execute(OdEdCommandContext* context) override;
};
