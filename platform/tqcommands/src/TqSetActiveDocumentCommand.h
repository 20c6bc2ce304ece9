#pragma once
// SETACTIVEDOCUMENT: makes the document with a given number the active one; the
// program sends it with "_NU" and the number. Registered by the command module.

#include "TqModuleCommand.h"

class CTqSetActiveDocumentCommand : public CTqModuleCommand
{
public:
    CTqSetActiveDocumentCommand();
    void execute(OdEdCommandContext* context) override;
};
