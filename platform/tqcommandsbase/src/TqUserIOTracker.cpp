/*
 * Paints object-snap feedback over the drawing: tracking guides first, then a marker whose shape
 * depends on the snap mode. DrawTracker takes both from the context's input point manager and
 * hands them to two drawing methods. Each of these fetches the painter itself, does nothing
 * without one, and changes pens between save and restore so that the painter's state is left as
 * found. World points pass through toPixel first, so sizes and offsets here are pixels.
 */
#include <TqCommandsBase/CTqUserIOTracker.h>

#include "TrackerPaint.h"

#include <TqRenderBase/CTqInputPointManagerImpl.h>
#include <TqRenderBase/CTqOsnapPoint.h>
#include <TqRenderBase/CTqTrackerContext.h>

#include <QPainter>

#include <cmath>
#include <vector>

void CTqUserIOTracker::DrawTracker(CTqTrackerContext* context, const CTqHitTestInfo*) const
{
    CTqInputPointManagerImpl* manager =
        context != nullptr ? context->GetInputPointManager() : nullptr;
    // A null snap point is normal and skips only the icon; the guides are drawn without it.
    const CTqOsnapPointImpl* snap = manager != nullptr ? manager->GetOsnapPoint(false) : nullptr;
    // Guides go first so that the snap icon stays on top where they overlap.
    if (manager != nullptr)
        DrawTrackingGuides(context, *manager);
    if (snap != nullptr)
        DrawTrackIcon(context, snap->GetPoint(), snap->GetMode(), CTqOsnapPoint::GetOsnapSize());
}

void CTqUserIOTracker::DrawTrackingGuides(CTqTrackerContext* context,
                                          const CTqInputPointManagerImpl& manager)
{
    QPainter* painter = context != nullptr ? context->GetPainter() : nullptr;
    if (painter == nullptr)
        return;
    painter->save();
    QPen pen(QColor(0, 200, 0));
    // Width 0 gives Qt's cosmetic pen, one pixel wide under any painter transform.
    pen.setWidth(0);
    painter->setPen(pen);
    // A small cross marks each point acquired by hovering.
    const int mark = CTqOsnapPoint::GetOsnapSize() / 2 + 2;
    for (const CTqOsnapPointImpl& hovered : manager.GetOtrackHoveredPoints())
    {
        const QPointF at = tqcommandsbase::toPixel(context, hovered.GetPoint());
        // The halving is in integers: a snap size of 5 gives arms of 5 / 2 + 2 = 4 pixels.
        painter->drawLine(at - QPointF(mark, 0), at + QPointF(mark, 0));
        painter->drawLine(at - QPointF(0, mark), at + QPointF(0, mark));
    }
    OdGePoint3d tracked;
    std::vector<CTqInputPointManagerImpl::OtrackCurve> curves;
    // The point and curves are used only when this returns true.
    if (manager.GetOtrackPointAndCurves(tracked, curves))
    {
        // Each path shows as a dotted line from the point it tracks from, through the
        // tracking point, on past the edge of the view.
        pen.setStyle(Qt::DotLine);
        painter->setPen(pen);
        const QPointF through = tqcommandsbase::toPixel(context, tracked);
        const QRectF window = painter->window();
        // Longer than any line across the window: 200 by 100 gives 601, against a diagonal of
        // about 224.
        const double reach = 2.0 * (window.width() + window.height()) + 1.0;
        for (const auto& curve : curves)
        {
            const QPointF from = tqcommandsbase::toPixel(context, curve.basePoint);
            const QPointF along = through - from;
            const double length = std::hypot(along.x(), along.y());
            // A base point on top of the tracking point gives no direction, and a zero length
            // would divide by zero below.
            if (length < 0.5)
                continue;
            // The end lies reach pixels past the tracking point: with length 50 and reach 601 the
            // factor is 13.02, so the line is 651 pixels long.
            painter->drawLine(from, from + along * (reach / length + 1.0));
        }
        const int cross = CTqOsnapPoint::GetOsnapSize() / 2 + 1;
        pen.setStyle(Qt::SolidLine);
        painter->setPen(pen);
        painter->drawLine(through + QPointF(-cross, -cross), through + QPointF(cross, cross));
        painter->drawLine(through + QPointF(-cross, cross), through + QPointF(cross, -cross));
    }
    painter->restore();
}

void CTqUserIOTracker::DrawTrackIcon(CTqTrackerContext* context, const OdGePoint3d& point,
                                     int icon, int size)
{
    QPainter* painter = context != nullptr ? context->GetPainter() : nullptr;
    if (painter == nullptr)
        return;
    const QPointF centre = tqcommandsbase::toPixel(context, point);
    // The size is half the box's side, so 5 gives a 10 pixel square around the point.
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
        // The corners are out of cyclic order on purpose: two of the edges cross in the middle,
        // which makes the hourglass. Going round the box would give a square.
        painter->drawPolygon(QPolygonF({box.topLeft(), box.topRight(), box.bottomLeft(),
                                        box.bottomRight()}));
        break;
    default:
        // Modes without a case of their own, end points among them, get the square.
        painter->drawRect(box);
        break;
    }
    painter->restore();
}
