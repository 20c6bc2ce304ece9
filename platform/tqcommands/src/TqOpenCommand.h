#pragma once
// OPEN: opens a drawing asked by name (command line with FILEDIA 0) in a new
// document, or activates the document that already shows it. Registered by the
// command module.

#include "TqDrawingOpenCommand.h"

class CTqOpenCommand : public CTqDrawingOpenCommand
{
public:
    CTqOpenCommand();
    void execute(OdEdCommandContext* context) override;
};
