/*
 * Writes the model's change notifications to the call log, one text line for each call.
 */
#include <TqRenderBase/CTqGsModelImpl.h>

#include "RenderBaseState.h"

#include <StandIn/CallLog.h>

#include <OdDb/OdDbObject.h>

void CTqGsModelImpl::ApplyFIELDDISPLAYChanges()
{
    standin::CallLog::add(tqrenderbase::kLogName, "ApplyFIELDDISPLAYChanges");
}

void CTqGsModelImpl::onModified(const OdDbObject* object, const void*, const OdDbObject*)
{
    // A null object is ignored without a log line, so SetEntityState and other callers need no
    // check here.
    if (object == nullptr)
        return;
    const OdString handle = object->objectId().getHandle().ascii();
    std::string line = "onModified ";
    for (int i = 0; i < handle.getLength(); ++i)
        line += char(handle[i]);
    standin::CallLog::add(tqrenderbase::kLogName, line);
}
