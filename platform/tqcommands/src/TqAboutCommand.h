#pragma once
// ABOUT: names the program on the command line. Transparent; the application menu's
// About sends it. Registered by the command module.

#include "TqModuleCommand.h"

class CTqAboutCommand : public CTqModuleCommand
{
public:
    CTqAboutCommand();
    void execute(OdEdCommandContext* context) override;
};
