#pragma once
// The CAD library's raster-services module ("RxRasterServices"), as the program
// sees it once the dynamic linker has loaded it: a module that makes new raster
// images. The program takes the loaded module as this interface (dynamic_cast).

#include <OdRoot/OdRxModule.h>
#include <OdRoot/OdSmartPtr.h>

class OdRxRasterServices : public OdRxModule
{
public:
    // A new, empty raster image; null when this build has no raster image class.
    virtual OdRxObjectPtr createRasterImage() = 0;
};
