/*
 * Logs which of the three arguments came, using them for null tests only. A device without a
 * layout or settings gives a line ending in "device=set layout=null settings=null", so null
 * arguments are accepted.
 */
#include <TqExport/CTqPlotterBase.h>

#include "ExportState.h"

#include <OdDb/OdDbObjectId.h>

#include <StandIn/CallLog.h>

#include <string>

void CTqPlotterBase::SetupShadePlotType(OdGsDevice* device, const OdDbObjectId& layoutId,
                                        OdDbPlotSettings* plotSettings)
{
    standin::CallLog::add(tqexport::kLogName,
                          std::string("CTqPlotterBase::SetupShadePlotType device=") +
                              (device != nullptr ? "set" : "null") +
                              " layout=" + (layoutId.isNull() ? "null" : "set") +
                              " settings=" + (plotSettings != nullptr ? "set" : "null"));
}
