#include <TqRenderBase/TqRenderBaseInit.h>

#include "RenderBaseState.h"

#include <StandIn/CallLog.h>

void InitializeTqRenderBase()
{
    tqrenderbase::state().initialized = true;
    standin::CallLog::add(tqrenderbase::kLogName, "InitializeTqRenderBase");
}

void UninitializeTqRenderBase()
{
    tqrenderbase::state().initialized = false;
    standin::CallLog::add(tqrenderbase::kLogName, "UninitializeTqRenderBase");
}
