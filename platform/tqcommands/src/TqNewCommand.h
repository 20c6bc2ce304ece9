#pragma once
// NEW: a new document from a template asked by name ("." for none). Registered by
// the command module.

#include "TqModuleCommand.h"

class CTqNewCommand : public CTqModuleCommand
{
public:
    CTqNewCommand();
    void execute(OdEdCommandContext* context) override;
};
