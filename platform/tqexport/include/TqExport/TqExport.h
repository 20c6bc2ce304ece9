#pragma once
// Everything of the export library in one include.

#include <TqExport/CTqPlPreviewEngine.h>
#include <TqExport/CTqPlotMain.h>
#include <TqExport/CTqPlotSettingsBase.h>
#include <TqExport/CTqPlotterBase.h>
#include <TqExport/CTqPreviewDialog.h>
