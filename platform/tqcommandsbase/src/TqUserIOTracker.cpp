#include <TqCommandsBase/CTqUserIOTracker.h>

#include "TrackerPaint.h"

#include <TqRenderBase/CTqInputPointManagerImpl.h>
#include <TqRenderBase/CTqOsnapPoint.h>
#include <TqRenderBase/CTqTrackerContext.h>

#include <QPainter>

void CTqUserIOTracker::DrawTracker(CTqTrackerContext* context, const CTqHitTestInfo*) const
{
    CTqInputPointManagerImpl* manager =
        context != nullptr ? context->GetInputPointManager() : nullptr;
    const CTqOsnapPointImpl* snap = manager != nullptr ? manager->GetOsnapPoint(false) : nullptr;
    if (snap != nullptr)
        DrawTrackIcon(context, snap->GetPoint(), snap->GetMode(), CTqOsnapPoint::GetOsnapSize());
}

void CTqUserIOTracker::DrawTrackIcon(CTqTrackerContext* context, const OdGePoint3d& point,
                                     int icon, int size)
{
    QPainter* painter = context != nullptr ? context->GetPainter() : nullptr;
    if (painter == nullptr)
        return;
    const QPointF centre = tqcommandsbase::toPixel(context, point);
    const QRectF box(centre.x() - size, centre.y() - size, 2.0 * size, 2.0 * size);
    QPen pen(QColor(255, 200, 0));
    pen.setWidth(2);
    painter->save();
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    // A shape per family of modes: squares for ends, triangles for midpoints,
    // circles for centres, crosses for intersections, an hourglass for nearest.
    switch (icon)
    {
    case CTqOsnapPoint::kMidpoint:
        painter->drawPolygon(QPolygonF({QPointF(centre.x(), box.top()), box.bottomRight(),
                                        box.bottomLeft()}));
        break;
    case CTqOsnapPoint::kCenter:
    case CTqOsnapPoint::kQuadrant:
        painter->drawEllipse(box);
        break;
    case CTqOsnapPoint::kIntersection:
    case CTqOsnapPoint::kApparentIntersection:
        painter->drawLine(box.topLeft(), box.bottomRight());
        painter->drawLine(box.topRight(), box.bottomLeft());
        if (icon == CTqOsnapPoint::kApparentIntersection)
            painter->drawRect(box);
        break;
    case CTqOsnapPoint::kNearest:
        painter->drawPolygon(QPolygonF({box.topLeft(), box.topRight(), box.bottomLeft(),
                                        box.bottomRight()}));
        break;
    default:
        painter->drawRect(box);
        break;
    }
    painter->restore();
}
