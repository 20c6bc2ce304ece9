#pragma once
// PURGE: removes the layers, linetypes, text styles, dimension styles and blocks
// that nothing in the drawing uses; the CAD library decides what is unused and the
// program keeps what it must (its protected objects). Registered by the command module.

#include "TqModuleCommand.h"

class CTqPurgeCommand : public CTqModuleCommand
{
public:
    CTqPurgeCommand();
    void execute(OdEdCommandContext* context) override;
};
