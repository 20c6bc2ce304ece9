#pragma once
// LOADSCRIPT (and SCRIPT): runs a script file in the running document: its
// lines go to the command line as if typed. A file that is missing or cannot be read
// fails the command (OdError naming the file). Registered by the command module.

#include "TqModuleCommand.h"

class CTqLoadScriptCommand : public CTqModuleCommand
{
public:
    explicit CTqLoadScriptCommand(const wchar_t* name);
    void execute(OdEdCommandContext* context) override;
};
