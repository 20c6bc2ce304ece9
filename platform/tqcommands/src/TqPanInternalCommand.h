#pragma once
// "'._PAN_INTERNAL": the real-time pan that a middle press in a view starts. The view
// follows the cursor while a button is held, until the middle button is released or
// Escape or Enter is given. Transparent and hidden. Registered by the command module.

#include "TqModuleCommand.h"

class CTqPanInternalCommand : public CTqModuleCommand
{
public:
    CTqPanInternalCommand();
    void execute(OdEdCommandContext* context) override;
};
