#pragma once
// TEXT: one line of text at a start point, with a height (TEXTSIZE by default)
// and a rotation angle. Registered by the command module.

#include "TqModuleCommand.h"

class CTqTextCommand : public CTqModuleCommand
{
public:
    CTqTextCommand();
    void execute(OdEdCommandContext* context) override;
};
