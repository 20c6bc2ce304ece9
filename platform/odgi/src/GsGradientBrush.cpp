#include "GsGradientBrush.h"

#include <QColor>
#include <QLinearGradient>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <utility>

namespace odgi
{

namespace
{
QColor gsGradientColor(OdUInt32 rgb)
{
    return QColor(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF));
}

QColor gsGradientMix(const QColor& a, const QColor& b)
{
    return QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2,
                  (a.blue() + b.blue()) / 2);
}

double gsGradientDot(QPointF a, QPointF b)
{
    return a.x() * b.x() + a.y() * b.y();
}

// The farthest corner of bounds from p.
double gsGradientReach(const QRectF& bounds, QPointF p)
{
    double reach = 0.0;
    for (const QPointF& corner :
         {bounds.topLeft(), bounds.topRight(), bounds.bottomLeft(), bounds.bottomRight()})
        reach = std::max(reach, std::hypot(corner.x() - p.x(), corner.y() - p.y()));
    return std::max(reach, 1.0);
}

bool gsGradientInverted(OdGiGradientFill::Kind kind)
{
    return kind == OdGiGradientFill::kInvCylinder || kind == OdGiGradientFill::kInvSpherical ||
           kind == OdGiGradientFill::kInvHemispherical || kind == OdGiGradientFill::kInvCurved;
}
} // namespace

QBrush gradientBrush(const OdGiGradientFill& fill, const QRectF& bounds, QPointF direction)
{
    const double length = std::hypot(direction.x(), direction.y());
    const QPointF d = length > 0.0 ? direction / length : QPointF(1.0, 0.0);
    const QPointF center = bounds.center();
    // Half the area's extent along the direction.
    double half = 0.0;
    for (const QPointF& corner :
         {bounds.topLeft(), bounds.topRight(), bounds.bottomLeft(), bounds.bottomRight()})
        half = std::max(half, std::fabs(gsGradientDot(corner - center, d)));
    half = std::max(half, 0.5);
    const double shift = std::clamp(fill.shift, 0.0, 1.0);
    QColor first = gsGradientColor(fill.color1);
    QColor second = gsGradientColor(fill.color2);
    if (gsGradientInverted(fill.kind))
        std::swap(first, second);
    const QPointF start = center - d * half;
    const QPointF end = center + d * half;
    // Where the gradient's middle lies between the start and end edges.
    const double middle = 0.5 * (1.0 - shift);
    switch (fill.kind)
    {
    case OdGiGradientFill::kLinear:
    {
        QLinearGradient gradient(start, end);
        gradient.setColorAt(0.0, first);
        gradient.setColorAt(middle, gsGradientMix(first, second));
        gradient.setColorAt(1.0, second);
        return QBrush(gradient);
    }
    case OdGiGradientFill::kCylinder:
    case OdGiGradientFill::kInvCylinder:
    {
        QLinearGradient gradient(start, end);
        gradient.setColorAt(0.0, first);
        gradient.setColorAt(middle, second);
        gradient.setColorAt(1.0, first);
        return QBrush(gradient);
    }
    case OdGiGradientFill::kSpherical:
    case OdGiGradientFill::kInvSpherical:
    {
        const QPointF focus = center - d * (half * shift);
        QRadialGradient gradient(focus, gsGradientReach(bounds, focus));
        gradient.setColorAt(0.0, second);
        gradient.setColorAt(1.0, first);
        return QBrush(gradient);
    }
    case OdGiGradientFill::kHemispherical:
    case OdGiGradientFill::kInvHemispherical:
    {
        QRadialGradient gradient(start, gsGradientReach(bounds, start));
        gradient.setColorAt(0.0, second);
        gradient.setColorAt(1.0, first);
        return QBrush(gradient);
    }
    case OdGiGradientFill::kCurved:
    case OdGiGradientFill::kInvCurved:
    {
        // Bands bend about a point two extents before the start edge.
        const QPointF focus = start - d * (4.0 * half);
        const double reach = gsGradientReach(bounds, focus);
        QRadialGradient gradient(focus, reach);
        gradient.setColorAt(std::clamp(4.0 * half / reach, 0.0, 1.0), first);
        gradient.setColorAt(1.0, second);
        return QBrush(gradient);
    }
    }
    return QBrush(first);
}

} // namespace odgi
