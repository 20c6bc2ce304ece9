#pragma once
// The command module TQCommands.tx. Its drawing commands arrive with later
// issues; for now it loads, initialises and unloads, writing each step to the
// call log. Made by the linker through odrxCreateModuleObject.

#include <OdRoot/OdRxModule.h>

class CTqCommandsModule : public OdRxModule
{
public:
    void initApp() override;
    void uninitApp() override;
};
