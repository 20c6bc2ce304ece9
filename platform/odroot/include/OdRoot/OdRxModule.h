#pragma once
// A module: a shared object that the dynamic linker loads by name. The linker calls
// initApp after the first load and uninitApp, then deleteModule, before the last
// unload. Modules usually derive their class from this and export it with
// ODRX_DEFINE_MODULE (OdRxMacModule.h).

#include <OdRoot/OdRxObject.h>
#include <OdRoot/OdString.h>

class OdRxModule : public OdRxObject
{
    ODRX_DECLARE_MEMBERS(OdRxModule);

public:
    // Virtual slots after those of OdRxObject, in this order.
    // The linker's handle of the shared object (given at creation).
    virtual void* sysData() = 0;
    // Destroys the module object.
    virtual void deleteModule() = 0;
    virtual void initApp() = 0;
    virtual void uninitApp() = 0;
    virtual OdString moduleName() const = 0;
};

using OdRxModulePtr = OdSmartPtr<OdRxModule>;
