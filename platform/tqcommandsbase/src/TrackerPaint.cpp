/*
 * Maps world points to widget pixels through the context's view and picks black or white to stand
 * out from the device background. A missing context, view or device is not an error: points keep
 * their x and y, and the colour is white.
 */
#include "TrackerPaint.h"

#include <TqRenderBase/CTqDisplayDeviceImpl.h>
#include <TqRenderBase/CTqTrackerContext.h>
#include <TqRenderBase/CTqView.h>

namespace tqcommandsbase
{

QPointF toPixel(const CTqTrackerContext* context, const OdGePoint3d& point)
{
    const CTqView* view = context != nullptr ? context->GetView() : nullptr;
    if (view == nullptr)
        return QPointF(point.x, point.y);
    const OdGePoint2d pixel = view->WorldToScreen(point);
    return QPointF(pixel.x, pixel.y);
}

QPolygonF toPixels(const CTqTrackerContext* context, const OdArray<OdGePoint3d>& points)
{
    QPolygonF pixels;
    for (const OdGePoint3d& point : points)
        pixels << toPixel(context, point);
    return pixels;
}

QColor contrastColor(const CTqTrackerContext* context)
{
    const CTqView* view = context != nullptr ? context->GetView() : nullptr;
    const CTqDisplayDeviceImpl* device = view != nullptr ? view->GetDisplayDevice() : nullptr;
    if (device == nullptr)
        return QColor(Qt::white);
    const ODCOLORREF background = device->GetBackgroundColor();
    // The weights add up to 1000, so the threshold is grey level 128. Pure green gives 255 * 587 =
    // 149685 and a black pen, pure red 76245 and a white one.
    const int brightness =
        ODGETRED(background) * 299 + ODGETGREEN(background) * 587 + ODGETBLUE(background) * 114;
    return brightness < 128 * 1000 ? QColor(Qt::white) : QColor(Qt::black);
}

} // namespace tqcommandsbase
