#pragma once
// REDO: puts back what the last UNDO took back. Registered by the command module.

#include "TqModuleCommand.h"

class CTqRedoCommand : public CTqModuleCommand
{
public:
    CTqRedoCommand();
    void execute(OdEdCommandContext* context) override;
};
