#pragma once
// The program's system services for the CAD library: one per process, a member of the
// services object, handed to odInitialize at the CAD-library start. Module loading
// goes to the library's own linker; the code page is the services object's.

#include <Tq/CTqString.h>

#include <OdRoot/OdRxSystemServices.h>

class CODASystemServices : public OdRxSystemServices
{
public:
    CODASystemServices() = default;
    ~CODASystemServices() override = default;

    OdCodePageId systemCodePage() const override;
    OdRxModule* loadModule(const OdString& moduleFileName, bool silent = true) override;
    void unloadModule(OdRxModule* pModule) override;
    OdString findModule(const OdString& moduleFileName) override;
    // No solid modeller in this build.
    OdResult initModelerLibrary() override;
    OdResult uninitModelerLibrary() override;

    // The name under which a module is asked for; unchanged.
    CTqString createModuleName(const CTqString& name) const { return name; }
};
