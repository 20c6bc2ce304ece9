#pragma once
// The application's plot-preview dialog as the preview engine calls it. The
// program implements it (CTqPreviewDialogImp) and hands it to the engine at start.

class CTqPlPreviewEngine;

class CTqPreviewDialog
{
public:
    virtual ~CTqPreviewDialog() = default;
    // Shows the engine's rendered page; 1 print, 2 otherwise.
    virtual int Run(CTqPlPreviewEngine* engine) const = 0;
};
