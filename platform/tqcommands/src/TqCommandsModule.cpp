#include "TqCommandsModule.h"

#include <OdRoot/OdRxMacModule.h>

#include <StandIn/CallLog.h>

#include <string>

void CTqCommandsModule::initApp()
{
    standin::CallLog::add("tqcommands", std::string("module: initApp ") + TQ_MODULE_LABEL);
}

void CTqCommandsModule::uninitApp()
{
    standin::CallLog::add("tqcommands", std::string("module: uninitApp ") + TQ_MODULE_LABEL);
}

ODRX_DEFINE_MODULE(CTqCommandsModule)
