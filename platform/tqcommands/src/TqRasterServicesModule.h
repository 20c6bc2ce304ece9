#pragma once
// The raster-services module RxRasterServices.tx: the object the program asks
// for new raster images. Made by the linker through odrxCreateModuleObject.

#include <RxRasterServices/OdRxRasterServices.h>

class CTqRasterServicesModule : public OdRxRasterServices
{
public:
    void initApp() override;
    void uninitApp() override;
    // A new, empty kernel raster image (CTqRasterImage); logged.
    OdRxObjectPtr createRasterImage() override;
};
