#pragma once
// MODELMODE: on a sheet's paper, makes model space current through a floating
// viewport: the one last current in the sheet, else the first that is on. The
// program's MODEL/SHEET button and the view's double-click send it. Registered by
// the command module.

#include "TqModuleCommand.h"

class CTqModelModeCommand : public CTqModuleCommand
{
public:
    CTqModelModeCommand();
    void execute(OdEdCommandContext* context) override;
};
