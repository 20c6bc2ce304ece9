#pragma once
// The command module TQCommands.tx: registers "._DOCINIT" and its commands (one
// class each) while loaded and writes each load step to the call log.
// Made by the linker through odrxCreateModuleObject.

#include <OdRoot/OdRxModule.h>

class CTqCommandsModule : public OdRxModule
{
public:
    void initApp() override;
    void uninitApp() override;
};
