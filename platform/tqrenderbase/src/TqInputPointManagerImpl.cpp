#include <TqRenderBase/CTqInputContext.h>
#include <TqRenderBase/CTqDisplayDeviceImpl.h>
#include <TqRenderBase/CTqInputPointManagerImpl.h>
#include <TqRenderBase/CTqTrackerContext.h>
#include <TqRenderBase/CTqView.h>

#include <Tq/CTqTracker.h>

#include <QDropEvent>
#include <QMouseEvent>
#include <QTimerEvent>
#include <QWidget>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace
{
const int s_inputAwaitedEvent = 1265;
const int s_inputNoLongerAwaitedEvent = 1266;

// The trackers on display changed: the view widget paints them again.
void repaintTrackers(const CTqDocument* document)
{
    CTqDisplayDeviceImpl* device = CTqDisplayDeviceImpl::FromDocument(document);
    if (device != nullptr && device->GetDisplayContext() != nullptr)
        device->GetDisplayContext()->update();
}
bool inputPointSameMatrix(const OdGeMatrix3d& a, const OdGeMatrix3d& b)
{
    for (unsigned row = 0; row < 4; ++row)
        for (unsigned column = 0; column < 4; ++column)
            if (a(row, column) != b(row, column))
                return false;
    return true;
}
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

CTqInputPointManagerImpl::CTqInputPointManagerImpl(CTqDocument* document)
    : m_document(document), m_pickSet(document, false, true)
{
}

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
    repaintTrackers(m_document);
}

void CTqInputPointManagerImpl::RemoveTracker(CTqTracker* tracker)
{
    const auto end = std::remove(m_trackers.begin(), m_trackers.end(), tracker);
    if (end == m_trackers.end())
        return;
    m_trackers.erase(end, m_trackers.end());
    repaintTrackers(m_document);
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
    {
        // Each wait acquires its own curves and starts without a tracking point.
        m_hitTestInfo.SetInputAwaited(true);
        m_otrackAcquired.clear();
        SetOtrackPoint(nullptr, {});
    }
    else if (type == s_inputNoLongerAwaitedEvent)
        m_hitTestInfo.SetInputAwaited(false);
    else if (const auto* drop = dynamic_cast<const QDropEvent*>(event))
        m_hitTestInfo.SetScreenPoint(OdGePoint2d(drop->position().x(), drop->position().y()));
    // A drag over the view is shown by the trackers' drag-and-drop drawing.
    const bool dragOver = type == QEvent::DragEnter || type == QEvent::DragMove;
    if (dragOver)
        m_hitTestInfo.SetDragDropData(true);
    else if (type == QEvent::Drop || type == QEvent::DragLeave)
        m_hitTestInfo.SetDragDropData(false);
    if (m_hitTestInfo.IsButtonPressed(CTqHitTestInfo::kLeft) ||
        m_hitTestInfo.IsButtonPressed(CTqHitTestInfo::kRight))
        m_continuousTimer.start(kContinuousEventDelay, this);
    else if (type == QEvent::MouseButtonRelease)
        m_continuousTimer.stop();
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
        // While a prompt waits the cursor is the point to snap and select at; the
        // main tracker works with the raw cursor.
        std::optional<CTqOsnapPointImpl> snap;
        if (IsPending())
        {
            SetPrimaryPoint(m_hitTestInfo.GetCursor(), false);
            snap = FindOsnapPoint(m_hitTestInfo.GetCursor());
        }
        SetOsnapPoint(snap ? &*snap : nullptr);
        if (IsPending())
        {
            AcquireOtrackCurves(m_hitTestInfo.GetCursor());
            ComputeOtrackPoint(m_hitTestInfo.GetCursor(), false);
        }
        else
            SetOtrackPoint(nullptr, {});
        FollowGripUnderCursor();
    }
    const OdGeMatrix3d before = view != nullptr ? view->GetWorldToScreenMatrix() : OdGeMatrix3d();
    RunTrackers(view);
    // A tracker or the default tracker may have moved the view (a pan, a wheel zoom).
    CTqView* after = device != nullptr ? device->GetActiveView() : nullptr;
    if (positioned && after != nullptr &&
        (after != view || !inputPointSameMatrix(after->GetWorldToScreenMatrix(), before)))
        FollowViewChange(after);
    if (dragOver && device != nullptr && device->GetDisplayContext() != nullptr)
        device->GetDisplayContext()->update();
}

void CTqInputPointManagerImpl::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_continuousTimer.timerId())
    {
        QObject::timerEvent(event);
        return;
    }
    m_continuousTimer.stop();
    QTimerEvent tick(event->timerId());
    // A tracker's failure ends this tick only; it must not leave the event loop.
    try
    {
        UpdateTrackers(&tick);
    }
    catch (...)
    {
    }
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
    // The default tracker takes what no prompt waits for; wheel turns, gestures, the
    // middle button (a transparent pan, or its own action), the right button (the
    // prompt's context menu or Enter) and Escape (the cancel) it takes always, unless
    // a raw read took the button or the key itself.
    const bool middle = m_hitTestInfo.IsButtonPressed(CTqHitTestInfo::kMiddle) ||
                        m_hitTestInfo.IsButtonReleased(CTqHitTestInfo::kMiddle) ||
                        m_hitTestInfo.IsMiddleDoubleClick();
    const bool always = m_hitTestInfo.IsWheel() || m_hitTestInfo.GetGesture() != 0 ||
                        (middle && !m_hitTestInfo.IsPointerButtonTaken()) ||
                        m_hitTestInfo.IsButtonPressed(CTqHitTestInfo::kRight) ||
                        m_hitTestInfo.IsButtonReleased(CTqHitTestInfo::kRight) ||
                        (m_hitTestInfo.IsEscape() && !m_hitTestInfo.IsKeyboardInputTaken()) ||
                        (m_hitTestInfo.IsTimerTick() &&
                         m_hitTestInfo.IsButtonHeld(CTqHitTestInfo::kRight));
    if (always || !IsPending())
        main->DoAction(&m_hitTestInfo);
}

void CTqInputPointManagerImpl::FollowViewChange(const CTqView* view)
{
    if (view == nullptr)
        return;
    // The pixel under the cursor now shows another point of the drawing: the rubber
    // band and the drag preview follow it at once, not at the next mouse move.
    m_hitTestInfo.SetCursor(view->ScreenToWorld(m_hitTestInfo.GetScreenPoint()));
    if (!IsPending())
        return;
    SetPrimaryPoint(m_hitTestInfo.GetCursor(), false);
    std::optional<CTqOsnapPointImpl> snap = FindOsnapPoint(m_hitTestInfo.GetCursor());
    SetOsnapPoint(snap ? &*snap : nullptr);
    ComputeOtrackPoint(m_hitTestInfo.GetCursor(), false);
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
    m_osnapPoint.reset();
    m_otrackPoint.reset();
    m_otrackAcquired.clear();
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

OdGePoint3d CTqInputPointManagerImpl::GetRubberLinePoint() const
{
    if (m_osnapPoint)
        return m_osnapPoint->GetPoint();
    if (m_otrackPoint)
        return *m_otrackPoint;
    return OrthoPoint(m_hitTestInfo.GetCursor());
}

OdGePoint3d CTqInputPointManagerImpl::OrthoPoint(const OdGePoint3d& point) const
{
    if (!m_orthoCalculation || m_basePoint == nullptr)
        return point;
    const OdGeMatrix3d toPlane = WorldToWorkingPlaneMatrix();
    OdGeMatrix3d fromPlane;
    if (!toPlane.inverse(fromPlane, 1e-12))
        return point;
    const OdGePoint3d base = toPlane * *m_basePoint;
    const OdGePoint3d cursor = toPlane * point;
    OdGePoint3d constrained = base;
    if (std::fabs(cursor.x - base.x) >= std::fabs(cursor.y - base.y))
        constrained.x = cursor.x;
    else
        constrained.y = cursor.y;
    return fromPlane * constrained;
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

bool CTqInputPointManagerImpl::IsRegenAborted() const
{
    std::vector<CTqTracker*> trackers = m_trackers;
    std::stable_partition(trackers.begin(), trackers.end(),
                          [](const CTqTracker* tracker) { return tracker->IsEager(); });
    if (m_defaultTracker != nullptr &&
        std::find(trackers.begin(), trackers.end(), m_defaultTracker) == trackers.end())
        trackers.push_back(m_defaultTracker);
    return std::any_of(trackers.begin(), trackers.end(),
                       [this](const CTqTracker* tracker) { return tracker->CheckRegenAbort(this); });
}
