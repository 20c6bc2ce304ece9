#pragma once
// Plot settings of layouts as the export library keeps them. The program asks
// how they are stored, follows layout renames in the sheet map and deletes the
// library's global settings at stop.

#include <Tq/CTqString.h>

#include <map>

class CTqPlotSettingsBase
{
public:
    // 4 when plot settings are stored as print configurations (the default).
    static int defaultStorageType();
};

// Deletes the library's process-wide plot settings; logged.
void CTqPlotSettingsBase_deleteGlobal();

// The application-wide map from sheet (layout) name to plot-settings name.
std::map<CTqString, CTqString>& CTqPlotSettingsBase_sheet2plotsettings();
// Whether plot settings follow a layout that is renamed or copied.
bool CTqPlotSettingsBase_isCopyPlotSettingsEnabled();
// Sets whether plot settings follow a layout that is renamed or copied.
void CTqPlotSettingsBase_enableCopyPlotSettings(bool enable);
// Refreshes the library's plot settings from the sheet map; logged.
void CTqPlotSettingsBase_update();
// Stores the library's plot settings; logged.
void CTqPlotSettingsBase_save();
