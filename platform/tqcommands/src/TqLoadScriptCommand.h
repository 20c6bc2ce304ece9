#pragma once
// LOADSCRIPT (and SCRIPT): runs a script file in the running document: its
// lines go to the command line as if typed. Registered by the command module.

#include "TqModuleCommand.h"

class CTqLoadScriptCommand : public CTqModuleCommand
{
public:
    explicit CTqLoadScriptCommand(const wchar_t* name);
    void execute(OdEdCommandContext* context) override;
};
