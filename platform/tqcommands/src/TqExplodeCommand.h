#pragma once
// EXPLODE: replaces each chosen object by the parts it breaks into (an image by the
// lines of its boundary, through whatever explode overrule the program registered),
// in the object's own space and with its layer, colour and other properties. Objects
// that do not break up are left as they are and counted. Registered by the command
// module.

#include "TqModuleCommand.h"

class CTqExplodeCommand : public CTqModuleCommand
{
public:
    CTqExplodeCommand();
    void execute(OdEdCommandContext* context) override;
};
