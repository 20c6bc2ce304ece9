#pragma once
// A module the program requires by name but whose content other issues bring:
// it loads, initialises and unloads, writing each step to the call log. One
// object per shared object, made by the linker through odrxCreateModuleObject.

#include <OdRoot/OdRxModule.h>

class CTqSmallModule : public OdRxModule
{
public:
    void initApp() override;
    void uninitApp() override;
};
