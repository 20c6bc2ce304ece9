#pragma once
// TEXTEDIT: picks one line of text and edits it in place with the note editor of the
// document's user input. Registered by the command module.

#include "TqModuleCommand.h"

class CTqTextEditCommand : public CTqModuleCommand
{
public:
    CTqTextEditCommand();
    void execute(OdEdCommandContext* context) override;
};
