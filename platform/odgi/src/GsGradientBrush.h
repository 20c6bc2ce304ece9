#pragma once
// The Qt brush of a gradient fill over an area painted by GsPainterDraw: linear and
// cylinder kinds become a QLinearGradient across the area, the spherical,
// hemispherical and curved kinds a QRadialGradient; the area's device bounds and
// the gradient's direction on the device place it.

#include <OdGi/OdGiGradientFill.h>

#include <QBrush>
#include <QPointF>
#include <QRectF>

namespace odgi
{

// direction: the gradient's start-to-end direction on the device (any length; a
// zero one falls back to the device's x axis).
QBrush gradientBrush(const OdGiGradientFill& fill, const QRectF& bounds, QPointF direction);

} // namespace odgi
