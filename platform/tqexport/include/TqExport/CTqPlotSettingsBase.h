#pragma once
// Plot settings of layouts as the export library keeps them. The program asks
// only how they are stored and deletes the library's global settings at stop.

class CTqPlotSettingsBase
{
public:
    // 4 when plot settings are stored as print configurations (the default).
    static int defaultStorageType();
};

// Deletes the library's process-wide plot settings; logged.
void CTqPlotSettingsBase_deleteGlobal();
