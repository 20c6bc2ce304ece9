#include "cadlib/TqHostAppServicesImpl.h"

#include <Tq/CTqResources.h>
#include <Tq/TqRegistrations.h>

const OdString CTqHostAppServicesImpl::program()
{
    const CTqResources* resources = GetTqResources();
    return resources ? OdString(resources->program()) : CTqHostAppVariables::program();
}
