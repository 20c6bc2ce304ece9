/*
 * Answers plot-settings questions from the shared export state. The sheet map is returned by
 * reference, so callers edit the stored map itself and the next caller sees their changes. The
 * storage type and the copy switch are returned by value, and the switch is set without a log
 * line.
 */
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

std::map<CTqString, CTqString>& CTqPlotSettingsBase_sheet2plotsettings()
{
    return tqexport::state().sheetToPlotSettings;
}

bool CTqPlotSettingsBase_isCopyPlotSettingsEnabled()
{
    return tqexport::state().copyPlotSettings;
}

void CTqPlotSettingsBase_enableCopyPlotSettings(bool enable)
{
    tqexport::state().copyPlotSettings = enable;
}

void CTqPlotSettingsBase_update()
{
    standin::CallLog::add(tqexport::kLogName, "CTqPlotSettingsBase_update");
}

void CTqPlotSettingsBase_save()
{
    standin::CallLog::add(tqexport::kLogName, "CTqPlotSettingsBase_save");
}
