/*
 * Draws a rubber-band line from the base point to the current point, then lets the base tracker
 * draw its part.
 */
#include <TqCommandsBase/CTqUserIOLineTracker.h>

#include "TrackerPaint.h"

#include <TqRenderBase/CTqTrackerContext.h>

#include <QPainter>

void CTqUserIOLineTracker::DrawTracker(CTqTrackerContext* context, const CTqHitTestInfo* hit) const
{
    QPainter* painter = context != nullptr ? context->GetPainter() : nullptr;
    if (painter == nullptr)
        return;
    QPen pen(tqcommandsbase::contrastColor(context));
    // Width zero is Qt's cosmetic pen, one pixel wide at any zoom.
    pen.setWidth(0);
    pen.setStyle(m_dashed ? Qt::DashLine : Qt::SolidLine);
    painter->save();
    painter->setPen(pen);
    painter->drawLine(tqcommandsbase::toPixel(context, m_basePoint),
                      tqcommandsbase::toPixel(context, context->GetCurrentPoint()));
    // Restored before the base class draws, so it does not inherit this pen.
    painter->restore();
    CTqUserIOTracker::DrawTracker(context, hit);
}
