#pragma once
// The program's plot-preview dialog as the export library's preview engine calls it.
// The services object owns the one instance and hands it to the engine when the CAD
// library starts.

#include <TqExport/CTqPreviewDialog.h>

class CTqPreviewDialogImp : public CTqPreviewDialog
{
public:
    // Shows the preview modally; 1 when the user asked to print, 2 otherwise.
    int Run(CTqPlPreviewEngine* engine) const override;
};
