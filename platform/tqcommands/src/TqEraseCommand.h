#pragma once
// ERASE: erases the objects chosen at the selection prompt. Its global name is
// "_DELETE", the name under which the drawing's recently-erased list follows it, so
// that UNDELETE can bring the objects back. Registered by the command module.

#include "TqModuleCommand.h"

class CTqEraseCommand : public CTqModuleCommand
{
public:
    CTqEraseCommand();
    void execute(OdEdCommandContext* context) override;
};
