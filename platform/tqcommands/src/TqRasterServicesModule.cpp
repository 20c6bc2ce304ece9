#include "TqRasterServicesModule.h"

#include <Tq/CTqRasterImage.h>

#include <OdRoot/OdRxMacModule.h>

#include <StandIn/CallLog.h>

#include <string>

void CTqRasterServicesModule::initApp()
{
    standin::CallLog::add("tqcommands", std::string("module: initApp ") + TQ_MODULE_LABEL);
}

void CTqRasterServicesModule::uninitApp()
{
    standin::CallLog::add("tqcommands", std::string("module: uninitApp ") + TQ_MODULE_LABEL);
}

OdRxObjectPtr CTqRasterServicesModule::createRasterImage()
{
    standin::CallLog::add("tqcommands", "raster services: new raster image");
    return OdRxObjectPtr(CTqRasterImage::createObject().get());
}

ODRX_DEFINE_MODULE(CTqRasterServicesModule)
