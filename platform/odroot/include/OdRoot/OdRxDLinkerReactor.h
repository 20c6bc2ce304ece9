#pragma once
// Notified by the dynamic linker around module loads and unloads; every
// notification does nothing unless overridden.

#include <OdRoot/OdRxObject.h>
#include <OdRoot/OdString.h>

class OdRxModule;

class OdRxDLinkerReactor : public OdRxObject
{
    ODRX_DECLARE_MEMBERS(OdRxDLinkerReactor);

public:
    virtual void rxAppWillBeLoaded(const OdString& moduleName);
    virtual void rxAppLoaded(OdRxModule* pModule);
    virtual void rxAppLoadAborted(const OdString& moduleName);
    virtual void rxAppWillBeUnloaded(OdRxModule* pModule);
    virtual void rxAppUnloaded(const OdString& moduleName);
    // An engine library (loadLibrary) is about to be closed for good: the handle
    // loadLibrary gave, while its code is still mapped.
    virtual void rxLibraryWillBeUnloaded(void* handle);
};
