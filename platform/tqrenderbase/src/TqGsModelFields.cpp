#include <TqRenderBase/CTqGsModelImpl.h>

#include "RenderBaseState.h"

#include <StandIn/CallLog.h>

void CTqGsModelImpl::ApplyFIELDDISPLAYChanges()
{
    standin::CallLog::add(tqrenderbase::kLogName, "ApplyFIELDDISPLAYChanges");
}
