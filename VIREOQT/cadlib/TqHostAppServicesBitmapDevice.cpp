#include "cadlib/TqHostAppServicesImpl.h"

#include <OdGi/OdGsDevice.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/CTqVectorizeDevice.h>
#include <Tq/TqRegistrations.h>

OdRxObjectPtr CTqHostAppServicesImpl::gsBitmapDevice(OdRxObject*, OdRxObject*, OdUInt32)
{
    CTqSystemServices* services = GetTqSystemServices();
    if (!services)
        return OdRxObjectPtr();
    const OdSmartPtr<CTqVectorizeDevice> device = services->GetTqGDIDevice();
    // Only a graphics device is of use to the library.
    const OdGsDevicePtr graphics = OdGsDevice::cast(device.get());
    return OdRxObjectPtr(graphics.get());
}
