#pragma once
// ERASE: erases the objects chosen at the selection prompt. Registered by the
// command module.

#include "TqModuleCommand.h"

class CTqEraseCommand : public CTqModuleCommand
{
public:
    CTqEraseCommand();
    void execute(OdEdCommandContext* context) override;
};
