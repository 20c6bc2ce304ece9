#pragma once
// CLOSE: closes the running document after offering to save its changes; the
// close itself happens once the command, and a LISP evaluation or script that ran it,
// has ended (the document manager sees to that). Registered by the command module.

#include "TqModuleCommand.h"

class CTqCloseCommand : public CTqModuleCommand
{
public:
    CTqCloseCommand();
    void execute(OdEdCommandContext* context) override;
};
