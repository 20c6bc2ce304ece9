#pragma once
// UNDELETE: brings back the objects that the last completed ERASE (or other
// delete-like command) erased in the running drawing, as its recently-erased list
// holds them. Registered by the command module.

#include "TqModuleCommand.h"

class CTqUndeleteCommand : public CTqModuleCommand
{
public:
    CTqUndeleteCommand();
    void execute(OdEdCommandContext* context) override;
};
