#include "TqCommandsModule.h"

#include "TqDocInitCommand.h"

#include <OdDb/OdEdCommandStack.h>
#include <OdRoot/OdStaticRxObject.h>

#include <OdRoot/OdRxMacModule.h>

#include <StandIn/CallLog.h>

#include <string>

namespace
{
OdStaticRxObject<CTqDocInitCommand> s_docInit;
}

void CTqCommandsModule::initApp()
{
    odedRegCmds()->addCommand(&s_docInit);
    standin::CallLog::add("tqcommands", std::string("module: initApp ") + TQ_MODULE_LABEL);
}

void CTqCommandsModule::uninitApp()
{
    if (OdEdCommandStackPtr commands = odedRegCmds(); !commands.isNull())
        commands->removeCmd(s_docInit.groupName(), s_docInit.globalName());
    standin::CallLog::add("tqcommands", std::string("module: uninitApp ") + TQ_MODULE_LABEL);
}

ODRX_DEFINE_MODULE(CTqCommandsModule)
