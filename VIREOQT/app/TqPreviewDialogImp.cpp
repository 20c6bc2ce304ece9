#include "app/TqPreviewDialogImp.h"

#include "ui/TqDlgPlotPreview.h"

int CTqPreviewDialogImp::Run(CTqPlPreviewEngine* engine) const
{
    CTqDlgPlotPreview dialog(engine, nullptr);
    return dialog.exec() == CTqDlgPlotPreview::kPrint ? CTqDlgPlotPreview::kPrint
                                                      : CTqDlgPlotPreview::kClose;
}
