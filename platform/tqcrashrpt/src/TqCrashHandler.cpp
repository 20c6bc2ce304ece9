#include <TqCrashRpt/CTqCrashHandler.h>

#include "CrashRptState.h"

#include <StandIn/CallLog.h>

CTqCrashHandler* CTqCrashHandler::instance()
{
    static CTqCrashHandler handler;
    return &handler;
}

void CTqCrashHandler::raiseSignal()
{
    standin::CallLog::add(tqcrashrpt::kLogName, "raiseSignal");
}
