#include <TqExport/CTqPlotSettingsBase.h>

#include "ExportState.h"

#include <StandIn/CallLog.h>

int CTqPlotSettingsBase::defaultStorageType()
{
    return tqexport::state().storageType;
}

void CTqPlotSettingsBase_deleteGlobal()
{
    standin::CallLog::add(tqexport::kLogName, "CTqPlotSettingsBase_deleteGlobal");
}
