#include <TqRenderBase/CTqInputContext.h>
#include <TqRenderBase/CTqInputPointManagerImpl.h>

#include <QDropEvent>
#include <QMouseEvent>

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
    if (type == s_inputAwaitedEvent)
        m_hitTestInfo.SetInputAwaited(true);
    else if (type == s_inputNoLongerAwaitedEvent)
        m_hitTestInfo.SetInputAwaited(false);
    else if (const auto* mouse = dynamic_cast<const QMouseEvent*>(event))
        m_hitTestInfo.SetCursor(OdGePoint3d(mouse->position().x(), mouse->position().y(), 0.0));
    else if (const auto* drop = dynamic_cast<const QDropEvent*>(event))
        m_hitTestInfo.SetCursor(OdGePoint3d(drop->position().x(), drop->position().y(), 0.0));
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
