/*
 * Paints a list of views onto a Qt paint device. The caller sets the paint device and size,
 * creates a view and adds it, and then calls update(), which fills the background and draws each
 * Qt view's drawables clipped to its viewport. Changes to these settings merely clear the valid
 * flags of the device and its views; painting waits for the next update(). OdGsQtDeviceDrawing and
 * drawWithPainter draw single drawables with a painter and matrix supplied by the caller.
 */
#include <OdGi/OdGsQtDevice.h>

#include "GsPainterDraw.h"
#include "GsQtView.h"

#include <OdGi/OdGsModel.h>
#include <OdRoot/OdRxDictionary.h>
#include <OdRoot/OdRxObjectImpl.h>
#include <OdRoot/OdStaticRxObject.h>

#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <vector>

namespace
{
// Graphics-model flag of a highlighted drawable.
constexpr OdUInt32 kHighlightFlag = 2;
} // namespace

struct OdGsQtDevice::Data
{
    QPaintDevice* pPaintDevice = nullptr;
    std::vector<OdGsViewPtr> views;
    OdGsDCRect size;
    ODCOLORREF background = ODRGB(0, 0, 0);
    // Empty until setLogicalPalette is called, and 256 entries from then on.
    std::vector<ODCOLORREF> palette;
    bool valid = false;
    bool showLineWeights = false;
    int defaultLineWeight = 25;
    double lineWeightScale = 1.0;
    OdRxDictionaryPtr properties = odrxCreateRxDictionary();
};

OdGsQtDevice::OdGsQtDevice() : m_pData(std::make_unique<Data>()) {}

OdGsQtDevice::~OdGsQtDevice() = default;

void OdGsQtDevice::setPaintDevice(QPaintDevice* pPaintDevice)
{
    m_pData->pPaintDevice = pPaintDevice;
    invalidate();
}

QPaintDevice* OdGsQtDevice::paintDevice() const
{
    return m_pData->pPaintDevice;
}

OdGsViewPtr OdGsQtDevice::createView(const OdGsClientViewInfo* pInfo)
{
    const OdGsClientViewInfo info = pInfo != nullptr ? *pInfo : OdGsClientViewInfo();
    // The view is created but not listed: it is painted only after addView(). Attaching takes over
    // the reference the new object starts with, without adding another.
    return OdGsViewPtr(static_cast<OdGsView*>(new OdRxObjectImpl<GsQtView>(this, info)),
                       kOdRxObjAttach);
}

OdSmartPtr<OdRxDictionary> OdGsQtDevice::properties()
{
    return m_pData->properties;
}

void OdGsQtDevice::addView(OdGsView* pView)
{
    if (pView == nullptr)
        return;
    // Duplicates are not filtered: a view added twice is painted twice, and eraseView() takes out
    // one entry at a time.
    m_pData->views.push_back(OdGsViewPtr(pView));
    invalidate();
}

int OdGsQtDevice::numViews() const
{
    return int(m_pData->views.size());
}

OdGsView* OdGsQtDevice::viewAt(int viewIndex)
{
    // Checked while still signed, since -1 cast to size_t would become a huge index.
    if (viewIndex < 0 || viewIndex >= numViews())
        return nullptr;
    return m_pData->views[size_t(viewIndex)].get();
}

bool OdGsQtDevice::eraseView(OdGsView* pView)
{
    auto& views = m_pData->views;
    const auto it = std::find_if(views.begin(), views.end(),
                                 [&](const OdGsViewPtr& v) { return v.get() == pView; });
    if (it == views.end())
        return false;
    views.erase(it);
    invalidate();
    return true;
}

void OdGsQtDevice::onSize(const OdGsDCRect& outputRect)
{
    // Views read this size through getSize() to build their screen matrices, so each of them has
    // to be painted again.
    m_pData->size = outputRect;
    invalidate();
}

void OdGsQtDevice::getSize(OdGsDCRect& outputRect) const
{
    outputRect = m_pData->size;
}

// The rectangle argument is not used: the whole device is repainted. Without a paint device
// nothing happens and the valid flags stay as they are.
void OdGsQtDevice::update(OdGsDCRect*)
{
    QPaintDevice* pTarget = m_pData->pPaintDevice;
    if (pTarget == nullptr)
        return;
    QPainter painter(pTarget);
    const ODCOLORREF bg = m_pData->background;
    const QColor background(ODGETRED(bg), ODGETGREEN(bg), ODGETBLUE(bg));
    painter.fillRect(QRect(0, 0, pTarget->width(), pTarget->height()), background);
    const ODCOLORREF foreground = foregroundColor();
    // The painter code gets either a full palette or null, so it need not deal with a partial one.
    const ODCOLORREF* palette = m_pData->palette.size() == 256 ? m_pData->palette.data() : nullptr;
    for (const OdGsViewPtr& pView : m_pData->views)
    {
        // addView() accepts any OdGsView, but the steps below need GsQtView's own members; other
        // views are skipped.
        GsQtView* pQtView = dynamic_cast<GsQtView*>(pView.get());
        if (pQtView == nullptr)
            continue;
        // Clip to the view's viewport: the device rectangle of normalised -1 .. 1.
        const OdGeMatrix3d screen = pQtView->screenMatrix();
        const OdGePoint3d a = screen * OdGePoint3d(-1.0, -1.0, 0.0);
        const OdGePoint3d b = screen * OdGePoint3d(1.0, 1.0, 0.0);
        // Paired with restore() below, so that one view's clip does not cut the next.
        painter.save();
        // Device y runs down, so the corners arrive in swapped order. On a 100 x 100 device with a
        // full viewport, a is (0, 100) and b is (100, 0), which min and max turn into the
        // rectangle from (0, 0) to (100, 100).
        painter.setClipRect(QRectF(QPointF(std::min(a.x, b.x), std::min(a.y, b.y)),
                                   QPointF(std::max(a.x, b.x), std::max(a.y, b.y))));
        OdStaticRxObject<GsPainterDraw> draw(painter, pQtView->worldToDeviceMatrix(), palette,
                                             foreground);
        draw.setLineWeights(m_pData->showLineWeights, m_pData->defaultLineWeight,
                            m_pData->lineWeightScale);
        for (const auto& [pDrawable, pModel] : pQtView->drawables())
        {
            // Highlighting is stored in the graphics model, so a drawable added without one is
            // drawn plainly.
            const bool highlighted =
                pModel != nullptr && (pModel->drawableFlags(pDrawable) & kHighlightFlag) != 0;
            draw.drawDrawable(pDrawable, highlighted);
        }
        painter.restore();
        pQtView->setValid();
    }
    m_pData->valid = true;
}

ODCOLORREF OdGsQtDevice::foregroundColor() const
{
    const ODCOLORREF bg = m_pData->background;
    // All three channels must be below 128 to count as dark: (127, 127, 127) gets white, while (0,
    // 0, 128) gets black.
    const bool dark = ODGETRED(bg) < 128 && ODGETGREEN(bg) < 128 && ODGETBLUE(bg) < 128;
    return dark ? ODRGB(255, 255, 255) : ODRGB(0, 0, 0);
}

struct OdGsQtDeviceDrawing::Impl
{
    Impl(QPainter& painter, const OdGeMatrix3d& worldToDevice, const ODCOLORREF* palette,
         ODCOLORREF foreground)
        : draw(painter, worldToDevice, palette, foreground)
    {
    }
    OdStaticRxObject<GsPainterDraw> draw;
    // Pixels a stroke may extend past its geometry; stays 0 while line weights are not displayed.
    double reach = 0.0;
};

// Foreground and reach are worked out once here, so a later change to the device's background or
// line weights calls for a new object.
OdGsQtDeviceDrawing::OdGsQtDeviceDrawing(const OdGsQtDevice& device, QPainter& painter,
                                         const OdGeMatrix3d& worldToDevice)
{
    const OdGsQtDevice::Data& data = *device.m_pData;
    const ODCOLORREF* palette = data.palette.size() == 256 ? data.palette.data() : nullptr;
    m_pImpl = std::make_unique<Impl>(painter, worldToDevice, palette, device.foregroundColor());
    m_pImpl->draw.setLineWeights(data.showLineWeights, data.defaultLineWeight,
                                 data.lineWeightScale);
    if (data.showLineWeights)
    {
        // The heaviest weight, 2.11 mm, at the device's resolution.
        const QPaintDevice* target = painter.device();
        const double dpi = target != nullptr && target->logicalDpiX() > 0 ? target->logicalDpiX()
                                                                          : 96.0;
        // Half the pen's width, since a stroke is centred on its line, plus one pixel. At 96 dpi
        // and scale 1 that is 2.11 / 25.4 * 96 / 2 + 1, about 4.99 pixels.
        m_pImpl->reach = 2.11 / 25.4 * dpi * data.lineWeightScale / 2.0 + 1.0;
    }
}

OdGsQtDeviceDrawing::~OdGsQtDeviceDrawing() = default;

void OdGsQtDeviceDrawing::draw(const OdGiDrawable* pDrawable, bool highlighted)
{
    m_pImpl->draw.drawDrawable(pDrawable, highlighted);
}

double OdGsQtDeviceDrawing::lineWeightReach() const
{
    return m_pImpl->reach;
}

void OdGsQtDevice::drawWithPainter(QPainter& painter, const OdGeMatrix3d& worldToDevice,
                                   const OdGiDrawable* pDrawable, const ODCOLORREF* palette,
                                   ODCOLORREF background)
{
    if (pDrawable == nullptr)
        return;
    // The background is not painted here; it just decides between a white and a black foreground.
    // Line weights are not set either, unlike in update().
    const bool dark = ODGETRED(background) < 128 && ODGETGREEN(background) < 128 &&
                      ODGETBLUE(background) < 128;
    const ODCOLORREF foreground = dark ? ODRGB(255, 255, 255) : ODRGB(0, 0, 0);
    OdStaticRxObject<GsPainterDraw> draw(painter, worldToDevice, palette, foreground);
    draw.drawDrawable(pDrawable, false);
}

void OdGsQtDevice::setLineWeightDisplay(bool on, int defaultWeight, double scale)
{
    // Setting the same values again must not cost a repaint.
    if (m_pData->showLineWeights == on && m_pData->defaultLineWeight == defaultWeight &&
        m_pData->lineWeightScale == scale)
        return;
    m_pData->showLineWeights = on;
    m_pData->defaultLineWeight = defaultWeight;
    m_pData->lineWeightScale = scale;
    invalidate();
}

bool OdGsQtDevice::lineWeightDisplay() const
{
    return m_pData->showLineWeights;
}

void OdGsQtDevice::invalidate()
{
    m_pData->valid = false;
    // The views carry flags of their own, which have to follow because the settings kept here
    // affect how each one looks.
    for (const OdGsViewPtr& pView : m_pData->views)
        pView->invalidate();
}

bool OdGsQtDevice::isValid() const
{
    return m_pData->valid;
}

bool OdGsQtDevice::setBackgroundColor(ODCOLORREF backgroundColor)
{
    m_pData->background = backgroundColor;
    // The foreground is derived from the background, so drawables may change colour too.
    invalidate();
    return true;
}

ODCOLORREF OdGsQtDevice::getBackgroundColor()
{
    return m_pData->background;
}

// Fewer than 256 colours keep the entries after them from the previous palette
// (black when there was none).
void OdGsQtDevice::setLogicalPalette(const ODCOLORREF* logicalPalette, int numColors)
{
    auto& palette = m_pData->palette;
    palette.resize(256, ODRGB(0, 0, 0));
    // Colours past the 256th are ignored. Passing 16 replaces entries 0 to 15; a count of zero or
    // less replaces none.
    for (int i = 0; i < std::min(numColors, 256); ++i)
        palette[size_t(i)] = logicalPalette[i];
    invalidate();
}

const ODCOLORREF* OdGsQtDevice::getLogicalPalette(int& numColors) const
{
    // Before a palette is set this gives 0 and null. Otherwise the pointer leads into the device's
    // own storage, where a later setLogicalPalette() changes the colours in place.
    numColors = int(m_pData->palette.size());
    return m_pData->palette.empty() ? nullptr : m_pData->palette.data();
}
