#pragma once
// SAVEAS: saves the drawing under a name asked at the command line (FILEDIA 0,
// scripts) or in the file dialog. Registered by the command module.

#include "TqModuleCommand.h"

class CTqSaveAsCommand : public CTqModuleCommand
{
public:
    CTqSaveAsCommand();
    void execute(OdEdCommandContext* context) override;
};
