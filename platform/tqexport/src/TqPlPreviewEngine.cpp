#include <TqExport/CTqPlPreviewEngine.h>

#include "ExportState.h"

#include <StandIn/CallLog.h>

void CTqPlPreviewEngine::SetPreviewDialog(CTqPreviewDialog* dialog)
{
    tqexport::state().previewDialog = dialog;
    standin::CallLog::add(tqexport::kLogName,
                          dialog ? "SetPreviewDialog" : "SetPreviewDialog null");
}
