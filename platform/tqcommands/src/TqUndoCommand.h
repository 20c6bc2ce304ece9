#pragma once
// UNDO (a count of commands) and U (one command): takes back whole commands
// through the drawing's undo records. Registered by the command module.

#include "TqModuleCommand.h"

class CTqUndoCommand : public CTqModuleCommand
{
public:
    CTqUndoCommand(const wchar_t* name, bool askCount);
    void execute(OdEdCommandContext* context) override;

private:
    bool m_askCount;
};
