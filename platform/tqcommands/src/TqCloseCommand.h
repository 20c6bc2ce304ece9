#pragma once
// CLOSE: closes the running document after offering to save its changes. The document
// manager closes it at once when another drawing remains, which a script goes on in
// (a LISP evaluation that ran CLOSE ends with it); the last drawing closes once what
// runs in it has ended. Registered by the command module.

#include "TqModuleCommand.h"

class CTqCloseCommand : public CTqModuleCommand
{
public:
    CTqCloseCommand();
    void execute(OdEdCommandContext* context) override;
};
