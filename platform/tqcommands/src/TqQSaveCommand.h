#pragma once
// QSAVE: saves the drawing to its own file; a drawing never saved asks for a name
// as SAVEAS does. Registered by the command module.

#include "TqModuleCommand.h"

class CTqQSaveCommand : public CTqModuleCommand
{
public:
    CTqQSaveCommand();
    void execute(OdEdCommandContext* context) override;
};
