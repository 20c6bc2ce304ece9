#pragma once
// The plot-preview engine. The program registers its preview dialog once the
// CAD library has started; the engine keeps it (not owned) for later previews.
// A preview renders a layout into a page image, which the engine's preview plotter
// holds, and runs the registered dialog on it.

#include <OdDb/OdDbObjectId.h>

#include <QImage>

class CTqPreviewDialog;
class OdDbDatabase;

// Holds the page the engine rendered last; no image before the first render.
class CTqPlPreviewPlotter
{
public:
    bool HasImage() const { return !m_image.isNull(); }
    const QImage& GetImage() const { return m_image; }
    void SetImage(const QImage& image) { m_image = image; }

private:
    QImage m_image;
};

class CTqPlPreviewEngine
{
public:
    // The dialog previews are shown in; null clears it. Logged.
    static void SetPreviewDialog(CTqPreviewDialog* dialog);

    // Draws the layout's entities on a white page with the proportions of the layout's
    // paper (A4 landscape when it names none), longSide pixels on its longer side; the
    // entities are fitted into the page. False (no image) for a layout that does not open.
    bool Render(OdDbDatabase* database, const OdDbObjectId& layoutId, int longSide = 1400);
    CTqPlPreviewPlotter* GetPreviewPlotter() { return &m_plotter; }
    // Plotting needs a device; this library offers none.
    bool isPlotAllowed() const { return false; }
    // Renders the layout and runs the registered dialog: 1 print, 2 close; 0 when no
    // dialog is registered or nothing could be rendered.
    int Preview(OdDbDatabase* database, const OdDbObjectId& layoutId);

private:
    CTqPlPreviewPlotter m_plotter;
};
