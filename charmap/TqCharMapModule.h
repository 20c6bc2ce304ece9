#pragma once
// The character-map module: when the CAD library's dynamic linker loads it, it points
// the library's character mapper at the module file itself, which carries the
// program's code-page tables. One object per load, made by odrxCreateModuleObject.

#include <OdRoot/OdRxModule.h>

class CTqCharMapModule : public OdRxModule
{
public:
    CTqCharMapModule();
    ~CTqCharMapModule() override;

    // Hands OdCharMapper::initialize "<application folder>/TqCharMap.tx".
    void initApp() override;
    // Leaves the character mapper as initApp left it.
    void uninitApp() override;
};
