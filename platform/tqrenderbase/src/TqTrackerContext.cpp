#include <TqRenderBase/CTqTrackerContext.h>
#include <TqRenderBase/CTqView.h>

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
