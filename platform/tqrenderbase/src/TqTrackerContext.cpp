#include <TqRenderBase/CTqTrackerContext.h>
#include <TqRenderBase/CTqView.h>

#include "DrawingWalk.h"

#include <QPainter>
#include <QPolygonF>

CTqTrackerContext::CTqTrackerContext(CTqView* view, QPainter* painter,
                                     CTqInputPointManagerImpl* manager,
                                     const OdGePoint3d& currentPoint)
    : m_view(view), m_painter(painter), m_manager(manager), m_currentPoint(currentPoint)
{
}

OdGeMatrix3d CTqTrackerContext::GetWorldToDeviceMatrix() const
{
    return m_view != nullptr ? m_view->GetWorldToScreenMatrix() : OdGeMatrix3d();
}

void CTqTrackerContext::Draw(const OdGiDrawable* drawable, bool) const
{
    if (m_painter == nullptr || m_view == nullptr || drawable == nullptr)
        return;
    for (const std::vector<OdGePoint3d>& polyline : tqrenderbase::CollectPolylines(drawable))
    {
        QPolygonF points;
        for (const OdGePoint3d& point : polyline)
        {
            const OdGePoint2d screen = m_view->WorldToScreen(point);
            points << QPointF(screen.x, screen.y);
        }
        m_painter->drawPolyline(points);
    }
}
