#include <TqRenderBase/CTqInputContext.h>
#include <TqRenderBase/CTqDisplayDeviceImpl.h>
#include <TqRenderBase/CTqInputPointManagerImpl.h>
#include <TqRenderBase/CTqTrackerContext.h>
#include <TqRenderBase/CTqView.h>

#include <Tq/CTqTracker.h>

#include <QDropEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>

namespace
{
const int s_inputAwaitedEvent = 1265;
const int s_inputNoLongerAwaitedEvent = 1266;
} // namespace

void CTqHitTestInfoImpl::Uninit()
{
    m_document = nullptr;
    m_eventType = 0;
    m_inputAwaited = false;
}

void CTqInputContext::FinalRelease()
{
    m_osnapPointNodes = 0;
    m_workingPlaneComputed = false;
}

CTqInputPointManagerImpl::CTqInputPointManagerImpl(CTqDocument* document) : m_document(document) {}

CTqInputPointManagerImpl::~CTqInputPointManagerImpl() = default;

void CTqInputPointManagerImpl::AddTracker(CTqTracker* tracker, bool front)
{
    if (tracker == nullptr ||
        std::find(m_trackers.begin(), m_trackers.end(), tracker) != m_trackers.end())
        return;
    if (front)
        m_trackers.insert(m_trackers.begin(), tracker);
    else
        m_trackers.push_back(tracker);
}

void CTqInputPointManagerImpl::RemoveTracker(CTqTracker* tracker)
{
    m_trackers.erase(std::remove(m_trackers.begin(), m_trackers.end(), tracker), m_trackers.end());
}

void CTqInputPointManagerImpl::InitializeHitTestInfo(void*, QEvent* event)
{
    if (event != nullptr)
        m_hitTestInfo.SetEventType(int(event->type()));
}

void CTqInputPointManagerImpl::UpdateTrackers(QEvent* event)
{
    if (event == nullptr)
        return;
    const int type = int(event->type());
    m_hitTestInfo.SetEventType(type);
    m_hitTestInfo.FromEvent(event);
    if (type == s_inputAwaitedEvent)
        m_hitTestInfo.SetInputAwaited(true);
    else if (type == s_inputNoLongerAwaitedEvent)
        m_hitTestInfo.SetInputAwaited(false);
    else if (const auto* drop = dynamic_cast<const QDropEvent*>(event))
        m_hitTestInfo.SetScreenPoint(OdGePoint2d(drop->position().x(), drop->position().y()));
    // Points of the view's pixels are points of the drawing on the view plane;
    // without a view (no drawing shown) the pixel itself stands for the point.
    const bool positioned = dynamic_cast<const QMouseEvent*>(event) != nullptr ||
                            dynamic_cast<const QWheelEvent*>(event) != nullptr ||
                            dynamic_cast<const QDropEvent*>(event) != nullptr;
    CTqDisplayDeviceImpl* device = CTqDisplayDeviceImpl::FromDocument(m_document);
    CTqView* view = device != nullptr ? device->GetActiveView() : nullptr;
    if (positioned)
    {
        const OdGePoint2d& pixel = m_hitTestInfo.GetScreenPoint();
        m_hitTestInfo.SetCursor(view != nullptr ? view->ScreenToWorld(pixel)
                                                : OdGePoint3d(pixel.x, pixel.y, 0.0));
    }
    RunTrackers(view);
}

void CTqInputPointManagerImpl::RunTrackers(CTqView* view)
{
    CTqTrackerContext context(view, nullptr, this, GetRubberLinePoint());
    std::vector<CTqTracker*> trackers = m_trackers;
    std::stable_partition(trackers.begin(), trackers.end(),
                          [](const CTqTracker* tracker) { return tracker->IsEager(); });
    for (CTqTracker* tracker : trackers)
        tracker->Update(&context, &m_hitTestInfo);
    CTqTracker* main = m_defaultTracker;
    if (main == nullptr)
        return;
    if (std::find(trackers.begin(), trackers.end(), main) == trackers.end())
        main->Update(&context, &m_hitTestInfo);
    // The default tracker takes what no prompt waits for; wheel turns and gestures
    // it takes always.
    const bool always = m_hitTestInfo.IsWheel() || m_hitTestInfo.GetGesture() != 0;
    if (always || !IsPending())
        main->DoAction(&m_hitTestInfo);
}

void CTqInputPointManagerImpl::SetPrimaryPoint(const OdGePoint3d& point, bool)
{
    m_primaryPoint = point;
    if (CTqInputContext* context = GetCurrentInputContext())
        context->SetPrimaryPoint(point);
}

void CTqInputPointManagerImpl::SetBasePoint(const OdGePoint3d* point)
{
    m_basePoint = point != nullptr ? std::make_unique<OdGePoint3d>(*point) : nullptr;
}

void CTqInputPointManagerImpl::AddInputContextReactor(CTqInputContextReactor* reactor)
{
    if (reactor != nullptr &&
        std::find(m_reactors.begin(), m_reactors.end(), reactor) == m_reactors.end())
        m_reactors.push_back(reactor);
}

void CTqInputPointManagerImpl::RemoveInputContextReactor(CTqInputContextReactor* reactor)
{
    m_reactors.erase(std::remove(m_reactors.begin(), m_reactors.end(), reactor), m_reactors.end());
}

CTqSelectionSetImplPrivate* CTqInputPointManagerImpl::GetSelectionSet(int mode)
{
    return mode == 1 ? &m_pickSet : nullptr;
}

void CTqInputPointManagerImpl::FinalRelease()
{
    m_trackers.clear();
    m_basePoint.reset();
}

OdGeMatrix3d CTqInputPointManagerImpl::WorldToWorkingPlaneMatrix() const
{
    OdGePoint3d origin;
    OdGeVector3d xAxis;
    OdGeVector3d yAxis;
    m_workingPlane.getCoordSystem(origin, xAxis, yAxis);
    xAxis.normalize();
    yAxis.normalize();
    OdGeMatrix3d planeToWorld;
    planeToWorld.setCoordSystem(origin, xAxis, yAxis, xAxis.crossProduct(yAxis).normal());
    OdGeMatrix3d worldToPlane;
    if (!planeToWorld.inverse(worldToPlane, 1e-12))
        return OdGeMatrix3d();
    return worldToPlane;
}

bool CTqInputPointManagerImpl::GetOtrackPointAndCurves(OdGePoint3d& point,
                                                       std::vector<OtrackCurve>& curves) const
{
    if (m_otrackPoint == nullptr)
        return false;
    point = *m_otrackPoint;
    curves = m_otrackCurves;
    return true;
}

void CTqInputPointManagerImpl::SetOtrackPoint(const OdGePoint3d* point,
                                              const std::vector<OtrackCurve>& curves)
{
    m_otrackPoint = point != nullptr ? std::make_unique<OdGePoint3d>(*point) : nullptr;
    m_otrackCurves = point != nullptr ? curves : std::vector<OtrackCurve>();
}
