#pragma once
// "._SNAPGRIP": a click on a grip of the main selection set, sent by the main tracker
// with the grip's point. Asks for the stretch point and stretches every selected
// object that has a grip there (an object that cannot be stretched at it is named
// and left; objects on locked layers are left and counted); the selection stays.
// Registered by the command module.

#include "TqModuleCommand.h"

class CTqSnapGripCommand : public CTqModuleCommand
{
public:
    CTqSnapGripCommand();
    void execute(OdEdCommandContext* context) override;
};
