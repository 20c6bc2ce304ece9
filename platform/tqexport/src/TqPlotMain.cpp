/*
 * Sets and clears the shared plotting flag and logs both calls. Calls are not counted, so one
 * uninit ends plotting even after several inits.
 */
#include <TqExport/CTqPlotMain.h>

#include "ExportState.h"

#include <StandIn/CallLog.h>

void CTqPlotMain::init()
{
    tqexport::state().plotting = true;
    standin::CallLog::add(tqexport::kLogName, "CTqPlotMain::init");
}

void CTqPlotMain::uninit()
{
    tqexport::state().plotting = false;
    standin::CallLog::add(tqexport::kLogName, "CTqPlotMain::uninit");
}
