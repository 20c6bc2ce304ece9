#pragma once
// The plot-preview engine. The program registers its preview dialog once the
// CAD library has started; the engine keeps it (not owned) for later previews.

class CTqPreviewDialog;

class CTqPlPreviewEngine
{
public:
    // The dialog previews are shown in; null clears it. Logged.
    static void SetPreviewDialog(CTqPreviewDialog* dialog);
};
