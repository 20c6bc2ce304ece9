#pragma once
// The export library's plotter base: prepares a graphics device for the shade-plot
// setting of a layout. Called by the program's database hook when the CAD library
// sets up a device for a layout's plot settings.

class OdDbObjectId;
class OdDbPlotSettings;
class OdGsDevice;

class CTqPlotterBase
{
public:
    // This build draws every layout as displayed, so the device keeps its setup; the
    // call is logged with whether a layout id and plot settings came.
    static void SetupShadePlotType(OdGsDevice* device, const OdDbObjectId& layoutId,
                                   OdDbPlotSettings* plotSettings);
};
