#pragma once
// QUIT and EXIT: ends the program after offering to save each modified drawing;
// a cancel keeps everything open. Registered by the command module (one instance
// per name).

#include "TqModuleCommand.h"

class CTqQuitCommand : public CTqModuleCommand
{
public:
    explicit CTqQuitCommand(const wchar_t* name);
    void execute(OdEdCommandContext* context) override;
};
