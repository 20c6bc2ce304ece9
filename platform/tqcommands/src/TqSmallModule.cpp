#include "TqSmallModule.h"

#include <OdRoot/OdRxMacModule.h>

#include <StandIn/CallLog.h>

#include <string>

void CTqSmallModule::initApp()
{
    standin::CallLog::add("tqcommands", std::string("module: initApp ") + TQ_MODULE_LABEL);
}

void CTqSmallModule::uninitApp()
{
    standin::CallLog::add("tqcommands", std::string("module: uninitApp ") + TQ_MODULE_LABEL);
}

ODRX_DEFINE_MODULE(CTqSmallModule)
