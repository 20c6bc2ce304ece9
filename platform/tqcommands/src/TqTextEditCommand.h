#pragma once
// TEXTEDIT: picks a text (a line of text, a multiline text, an attribute definition, or
// an attribute through its block reference) and edits it in place with the note editor
// of the document's user input. Registered by the command module.

#include "TqModuleCommand.h"

class CTqTextEditCommand : public CTqModuleCommand
{
public:
    CTqTextEditCommand();
    void execute(OdEdCommandContext* context) override;
};
