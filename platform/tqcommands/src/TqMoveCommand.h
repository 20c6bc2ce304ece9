#pragma once
// MOVE and COPY: moves the chosen objects, or copies of them, by the displacement
// from a base point to a second point (Enter there takes the base point as the
// displacement). Registered by the command module, one instance per name.

#include "TqModuleCommand.h"

class CTqMoveCommand : public CTqModuleCommand
{
public:
    CTqMoveCommand(const wchar_t* name, bool copy);
    void execute(OdEdCommandContext* context) override;

private:
    bool m_copy;
};
