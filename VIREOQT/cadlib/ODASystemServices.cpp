#include "cadlib/ODASystemServices.h"

#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

#include <OdRoot/OdRxModule.h>

OdCodePageId CODASystemServices::systemCodePage() const
{
    const CTqSystemServices* services = GetTqSystemServices();
    return services ? services->GetSystemCodepage() : OdRxSystemServices::systemCodePage();
}

OdRxModule* CODASystemServices::loadModule(const OdString& moduleFileName, bool silent)
{
    const OdString key = createModuleName(CTqString(moduleFileName));
    return OdRxSystemServices::loadModule(key, silent);
}

void CODASystemServices::unloadModule(OdRxModule* pModule)
{
    OdRxSystemServices::unloadModule(pModule);
}

OdString CODASystemServices::findModule(const OdString& moduleFileName)
{
    return OdRxSystemServices::findModule(moduleFileName);
}

OdResult CODASystemServices::initModelerLibrary()
{
    return eNotImplementedYet;
}

OdResult CODASystemServices::uninitModelerLibrary()
{
    return eNotImplementedYet;
}
