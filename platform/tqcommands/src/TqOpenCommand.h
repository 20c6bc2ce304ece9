#pragma once
// OPEN: opens a drawing asked by name (command line with FILEDIA 0) in a new
// document, or activates the document that already shows it. Registered by the
// command module.

#include "TqModuleCommand.h"

class CTqOpenCommand : public CTqModuleCommand
{
public:
    CTqOpenCommand();
    void execute(OdEdCommandContext* context) override;
};
