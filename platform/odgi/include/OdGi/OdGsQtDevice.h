#pragma once
// The stand-in's graphics device: draws its views with a QPainter onto a paint
// device (a widget, a QImage for bitmaps). Views are parallel projections (a view
// set to perspective is drawn as parallel); drawables draw themselves through
// subWorldDraw; index colours come from the logical palette (odcmAcadPalette of
// the database library), true colours as they are; drawables the graphics model
// flags as highlighted (flag 2) are drawn dashed; line weights are drawn when
// their display is on; text is its style's TrueType typeface or one sans font,
// scaled to its synthetic box (OdGiTextStyle.h). Program code uses it through OdGsDevice.

#include <OdGi/OdGsDevice.h>

#include <memory>

class OdGeMatrix3d;
class OdGiDrawable;
class QColor;
class QPaintDevice;
class QPainter;
class QPointF;

namespace odgi
{
// Text whose box (device corners: baseline start, baseline end, top end, top start)
// is too low to read is its box filled in colour: true when it was drawn so, false
// when the text is to be laid out.
bool fillUnreadableText(QPainter& painter, const QPointF corners[4], const QColor& colour);
} // namespace odgi

class OdGsQtDevice : public OdGsDevice
{
    ODRX_DECLARE_MEMBERS(OdGsQtDevice);

public:
    OdGsQtDevice();
    ~OdGsQtDevice() override;

    // Where update() paints; null paints nothing. The caller keeps it alive.
    void setPaintDevice(QPaintDevice* pPaintDevice);
    QPaintDevice* paintDevice() const;
    // A new view of this device (not yet added).
    OdGsViewPtr createView(const OdGsClientViewInfo* pInfo = nullptr);

    OdSmartPtr<OdRxDictionary> properties() override;
    void addView(OdGsView* pView) override;
    int numViews() const override;
    OdGsView* viewAt(int viewIndex) override;
    bool eraseView(OdGsView* pView) override;
    void onSize(const OdGsDCRect& outputRect) override;
    void getSize(OdGsDCRect& outputRect) const override;
    // Paints the background and every view, in order, each clipped to its viewport.
    void update(OdGsDCRect* pUpdatedRect = nullptr) override;
    void invalidate() override;
    bool isValid() const override;
    bool setBackgroundColor(ODCOLORREF backgroundColor) override;
    ODCOLORREF getBackgroundColor() override;
    void setLogicalPalette(const ODCOLORREF* logicalPalette, int numColors) override;
    const ODCOLORREF* getLogicalPalette(int& numColors) const override;

    // Line weight display: on, lines are as wide as their weight (hundredths of a
    // millimetre; negative weights take defaultWeight) at the paint device's
    // resolution, times scale; off (the start), every line is one pixel wide.
    void setLineWeightDisplay(bool on, int defaultWeight = 25, double scale = 1.0);
    bool lineWeightDisplay() const;

    // Draws one drawable with a painter that is already open, over what it holds
    // (no background, no viewport clip): the drawing contexts of the render-base
    // library draw this way. palette: 256 entries or null; index colours without
    // one follow the background's lightness.
    static void drawWithPainter(QPainter& painter, const OdGeMatrix3d& worldToDevice,
                                const OdGiDrawable* pDrawable, const ODCOLORREF* palette,
                                ODCOLORREF background);

    // The colour of index colours without a palette entry: white on a dark background,
    // black on a light one.
    ODCOLORREF foregroundColor() const;

private:
    friend class OdGsQtDeviceDrawing;
    struct Data;
    std::unique_ptr<Data> m_pData;
};

// Draws drawables one at a time onto a painter already open, exactly as the device's
// update() draws a view's drawables (the device's palette, foreground and line
// weights): a picture can be drawn in parts, or only some of its drawables. The
// device and the painter outlive it.
class OdGsQtDeviceDrawing
{
public:
    OdGsQtDeviceDrawing(const OdGsQtDevice& device, QPainter& painter,
                        const OdGeMatrix3d& worldToDevice);
    ~OdGsQtDeviceDrawing();
    OdGsQtDeviceDrawing(const OdGsQtDeviceDrawing&) = delete;
    OdGsQtDeviceDrawing& operator=(const OdGsQtDeviceDrawing&) = delete;

    void draw(const OdGiDrawable* pDrawable, bool highlighted = false);
    // Line weights drawn wider than a pixel make lines reach this far (device
    // pixels) beyond their geometry; 0 when weights are not shown.
    double lineWeightReach() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_pImpl;
};

using OdGsQtDevicePtr = OdSmartPtr<OdGsQtDevice>;
