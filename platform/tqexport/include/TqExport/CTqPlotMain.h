#pragma once
// Start and stop of the export library's plotting, called by the program's
// CAD-library start and stop.

class CTqPlotMain
{
public:
    static void init();
    static void uninit();
};
