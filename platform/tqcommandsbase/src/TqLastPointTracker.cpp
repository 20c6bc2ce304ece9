#include <TqCommandsBase/CTqLastPointTracker.h>

#include "TrackerPaint.h"

#include <TqRenderBase/CTqTrackerContext.h>

#include <QPainter>

void CTqLastPointTracker::SetPoint(const OdGePoint3d* point)
{
    if (point != nullptr)
        m_point = std::make_unique<OdGePoint3d>(*point);
    else
        m_point.reset();
}

void CTqLastPointTracker::DrawTracker(CTqTrackerContext* context, const CTqHitTestInfo*) const
{
    QPainter* painter = context != nullptr ? context->GetPainter() : nullptr;
    if (painter == nullptr || !m_point)
        return;
    constexpr double kHalf = 4.0;
    const QPointF at = tqcommandsbase::toPixel(context, *m_point);
    QPen pen(tqcommandsbase::contrastColor(context));
    pen.setWidth(0);
    painter->save();
    painter->setPen(pen);
    painter->drawLine(at + QPointF(-kHalf, -kHalf), at + QPointF(kHalf, kHalf));
    painter->drawLine(at + QPointF(-kHalf, kHalf), at + QPointF(kHalf, -kHalf));
    painter->restore();
}
