#pragma once
// UNDO (a count of commands, or BEgin, End, Mark, Back) and U (one command): takes back
// whole commands through the drawing's undo records. BEgin ... End gathers everything
// between them into one group, undone by one U; Back undoes to the last Mark.
// Registered by the command module.

#include "TqModuleCommand.h"

class CTqUndoCommand : public CTqModuleCommand
{
public:
    CTqUndoCommand(const wchar_t* name, bool askCount);
    void execute(OdEdCommandContext* context) override;

private:
    bool m_askCount;
};
