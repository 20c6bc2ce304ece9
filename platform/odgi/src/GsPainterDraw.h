#pragma once
// World drawing onto a QPainter for OdGsQtDevice: geometry is mapped by the model
// transforms and the view's world-to-device matrix; curves are drawn as polylines
// (64 segments per full turn) with the line type's dashes; infinite lines and rays
// are clipped to the device; filled areas are filled (with their gradient, if
// any), then outlined; lines take their weight when weights are shown; text is
// drawn in its style's TrueType typeface (else one sans font) scaled to its
// synthetic box.

#include <OdGi/OdColorRef.h>
#include <OdGi/OdGiSubEntityTraits.h>
#include <OdGi/OdGiWorldDraw.h>
#include <OdRoot/OdStaticRxObject.h>

#include <QPainter>

#include <memory>
#include <vector>

class GsPainterGeometry;

class GsPainterDraw : public OdGiWorldDraw
{
public:
    // palette: 256 entries or null; foreground: colour of index colours without one.
    GsPainterDraw(QPainter& painter, const OdGeMatrix3d& worldToDevice, const ODCOLORREF* palette,
                  ODCOLORREF foreground);
    ~GsPainterDraw() override;

    // Attributes, then world drawing; dashed for a highlighted drawable.
    void drawDrawable(const OdGiDrawable* pDrawable, bool highlighted);

    OdGiGeometry* rawGeometry() const override;
    OdGiSubEntityTraits& subEntityTraits() const override { return m_traits; }
    OdGiContext* context() const override { return nullptr; }
    OdGiRegenType regenType() const override { return kOdGiStandardDisplay; }
    bool regenAbort() const override { return false; }
    bool isDragging() const override { return false; }
    OdGiWorldGeometry& geometry() const override;

    // With shown true, pens take the traits' line weight (hundredths of a millimetre;
    // negative weights take defaultWeight) at the paint device's resolution, times
    // scale; otherwise every line is one pixel wide.
    void setLineWeights(bool shown, int defaultWeight, double scale = 1.0);

    // The pen of the current traits; pixelsPerUnit scales the line type's dashes.
    QPen currentPen(double pixelsPerUnit = 0.0) const;

private:
    double lineWeightPixels() const;

    mutable OdStaticRxObject<OdGiSubEntityTraits> m_traits;
    std::unique_ptr<OdStaticRxObject<GsPainterGeometry>> m_pGeometry;
    const ODCOLORREF* m_palette;
    ODCOLORREF m_foreground;
    bool m_highlighted = false;
    bool m_showLineWeights = false;
    int m_defaultLineWeight = 25;
    double m_lineWeightScale = 1.0;
    QPainter& m_painter;
};
