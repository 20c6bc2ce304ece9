/*
 * Draws two lines through the current point, across the full width and height of the paint device.
 */
#include <TqCommandsBase/CTqBigCrossCursor.h>

#include "TrackerPaint.h"

#include <TqRenderBase/CTqTrackerContext.h>

#include <QPainter>
#include <QPaintDevice>

void CTqBigCrossCursor::DrawTracker(CTqTrackerContext* context, const CTqHitTestInfo*) const
{
    QPainter* painter = context != nullptr ? context->GetPainter() : nullptr;
    // The line lengths come from the device, so a painter without one draws nothing.
    if (painter == nullptr || painter->device() == nullptr)
        return;
    const QPointF center = tqcommandsbase::toPixel(context, context->GetCurrentPoint());
    const int width = painter->device()->width();
    const int height = painter->device()->height();
    QPen pen(tqcommandsbase::contrastColor(context));
    // Width 0 is a cosmetic pen in Qt: one pixel wide under whatever transform the painter has.
    pen.setWidth(0);
    painter->save();
    painter->setPen(pen);
    painter->drawLine(QPointF(0, center.y()), QPointF(width, center.y()));
    painter->drawLine(QPointF(center.x(), 0), QPointF(center.x(), height));
    painter->restore();
}
