/*
 * Takes each Qt event through one fixed course: hit-test record, wait bookkeeping, cursor in
 * drawing coordinates, entity snap, tracking point, then the trackers and last the default
 * tracker. The order matters, because tracking acquires curves from the snap just found and the
 * trackers are handed a rubber-line point worked out from both. If a tracker moves the view, the
 * cursor, snap and tracking point are computed again for the same pixel. Two timers feed the same
 * state: one turns a press into a later tick, the other acquires a hovered snap point. Trackers
 * and reactors are raw pointers that the manager does not own.
 */
#include <TqRenderBase/CTqInputContext.h>
#include <TqRenderBase/CTqDisplayDeviceImpl.h>
#include <TqRenderBase/CTqInputPointManagerImpl.h>
#include <TqRenderBase/CTqTrackerContext.h>
#include <TqRenderBase/CTqView.h>

#include <Tq/CTqCommandContext.h>
#include <Tq/CTqDocument.h>
#include <Tq/CTqHostAppServices.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>
#include <Tq/CTqTracker.h>

#include <OdDb/OdDbDatabase.h>
#include <OdRoot/OdResBuf.h>

#include <QDropEvent>
#include <QMouseEvent>
#include <QTimerEvent>
#include <QWidget>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace
{
// Both numbers lie in Qt's range for user events, which starts at 1000, so they cannot collide
// with built-in event types.
const int s_inputAwaitedEvent = 1265;
const int s_inputNoLongerAwaitedEvent = 1266;

// The trackers on display changed: the view widget paints them again.
void repaintTrackers(const CTqDocument* document)
{
    CTqDisplayDeviceImpl* device = CTqDisplayDeviceImpl::FromDocument(document);
    if (device != nullptr && device->GetDisplayContext() != nullptr)
        device->GetDisplayContext()->update();
}
// Turns an exception from getSysVar into a null result, so callers must test for null before
// reading the value.
OdResBufPtr inputPointSysVar(const OdDbDatabase* database, const wchar_t* name)
{
    try
    {
        return database->getSysVar(OdString(name));
    }
    catch (...)
    {
        return OdResBufPtr();
    }
}

// The grid point nearest to (x, y): rectangular steps of unit, or, in the isometric
// style, the points of the triangular lattice whose rows lie unit.y apart.
OdGePoint2d inputPointNearestGridPoint(double x, double y, const OdGePoint2d& unit, bool isometric)
{
    if (!isometric)
        return OdGePoint2d(std::round(x / unit.x) * unit.x, std::round(y / unit.y) * unit.y);
    // With unit.y = 2, across is 1.732 and up is 1. The points (0, 0), (0, 2) and (1.732, 1) then
    // lie 2 apart from one another, which is the triangular lattice.
    const double across = unit.y * std::sqrt(3.0) / 2.0;
    const double up = unit.y / 2.0;
    const double i0 = std::round(x / across);
    const double j0 = std::round(y / up);
    OdGePoint2d best;
    double bestDistance = -1.0;
    // The rounded cell can be a gap of the lattice, so its eight neighbours are tried too. With
    // unit.y = 2 the point (1.7, 0.1) rounds to i = 1, j = 0, whose sum is odd; of the real points
    // around it, (1.732, 1) is nearest at about 0.9.
    for (double i = i0 - 1; i <= i0 + 1; ++i)
        for (double j = j0 - 1; j <= j0 + 1; ++j)
        {
            // Lattice points have i + j even.
            if (std::fmod(std::fabs(i + j), 2.0) != 0.0)
                continue;
            const double distance = std::hypot(i * across - x, j * up - y);
            // A negative best distance means that no candidate has been taken yet; on a tie the
            // first one found stays.
            if (bestDistance < 0.0 || distance < bestDistance)
            {
                bestDistance = distance;
                best = OdGePoint2d(i * across, j * up);
            }
        }
    return best;
}

// Compares exactly, without a tolerance, so that even the smallest pan or zoom counts as a change
// of view.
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
    // A tracker already listed keeps its place, even when the front is asked for.
    if (tracker == nullptr ||
        std::find(m_trackers.begin(), m_trackers.end(), tracker) != m_trackers.end())
        return;
    // The front is relative: RunTrackers still moves eager trackers ahead of the others.
    if (front)
        m_trackers.insert(m_trackers.begin(), tracker);
    else
        m_trackers.push_back(tracker);
    repaintTrackers(m_document);
}

void CTqInputPointManagerImpl::RemoveTracker(CTqTracker* tracker)
{
    // Removal only forgets the pointer. A tracker has to be removed before it is destroyed, since
    // RunTrackers calls whatever is listed.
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

// Entry point for events from the view and for the ticks that timerEvent makes. Apart from a null
// event, whatever arrives reaches RunTrackers, but only mouse, wheel and drop events move the
// cursor and recompute snap and tracking.
void CTqInputPointManagerImpl::UpdateTrackers(QEvent* event)
{
    if (event == nullptr)
        return;
    const int type = int(event->type());
    m_hitTestInfo.SetEventType(type);
    // Has to come before the setters below, because it resets the per-event fields and, for a
    // drop, does not fill in the screen point itself.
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
    // Qt's drag-enter and drag-move events derive from QDropEvent, so they supplied a position
    // above; a drag-leave has none and only ends the state.
    if (dragOver)
        m_hitTestInfo.SetDragDropData(true);
    else if (type == QEvent::Drop || type == QEvent::DragLeave)
        m_hitTestInfo.SetDragDropData(false);
    // Only a press starts the timer. The tick itself clears the pressed button, so it does not
    // start the timer again: one press gives at most one tick, and a release before the delay
    // gives none.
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
            // Set ahead of the search, because FindOsnapPoint uses the primary point as its last
            // point when there is no base point.
            SetPrimaryPoint(m_hitTestInfo.GetCursor(), false);
            snap = FindOsnapPoint(m_hitTestInfo.GetCursor());
        }
        // Outside a wait snap is empty, so a snap left over from the last prompt is dropped here.
        SetOsnapPoint(snap ? &*snap : nullptr);
        // Looks at the snap point just stored, so it must follow SetOsnapPoint.
        FollowOtrackAcquisition();
        if (IsPending())
        {
            // Acquiring comes first, so that a curve met by this very move already counts in the
            // tracking point.
            AcquireOtrackCurves(m_hitTestInfo.GetCursor());
            ComputeOtrackPoint(m_hitTestInfo.GetCursor(), false);
        }
        else
            SetOtrackPoint(nullptr, {});
        FollowGripUnderCursor();
    }
    // Escape lets go of the points acquired by hovering.
    if (m_hitTestInfo.IsEscape() && !m_otrackHovered.empty())
    {
        m_otrackHovered.clear();
        m_acquireTimer.stop();
        // Forgetting the candidate lets the same snap point start a fresh wait at the next move.
        m_acquireCandidate.reset();
        SetOtrackPoint(nullptr, {});
    }
    // Copied before the trackers run, because a view may be changed in place: the pointer would
    // stay equal and only the matrix would tell.
    const OdGeMatrix3d before = view != nullptr ? view->GetWorldToScreenMatrix() : OdGeMatrix3d();
    RunTrackers(view);
    // A tracker or the default tracker may have moved the view (a pan, a wheel zoom).
    CTqView* after = device != nullptr ? device->GetActiveView() : nullptr;
    // Two cases count as a change: another view became active, or the same view now maps the
    // drawing to the screen differently.
    if (positioned && after != nullptr &&
        (after != view || !inputPointSameMatrix(after->GetWorldToScreenMatrix(), before)))
        FollowViewChange(after);
    if (dragOver && device != nullptr && device->GetDisplayContext() != nullptr)
        device->GetDisplayContext()->update();
}

// Serves the two timers of the manager and passes other timers on to QObject.
void CTqInputPointManagerImpl::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_acquireTimer.timerId())
    {
        // A failure leaves the point unacquired; it must not leave the event loop.
        try
        {
            AcquireOtrackPointUnderCursor();
        }
        catch (...)
        {
        }
        return;
    }
    if (event->timerId() != m_continuousTimer.timerId())
    {
        QObject::timerEvent(event);
        return;
    }
    // The timer would repeat by itself; stopping it before the update makes it single-shot.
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
    // The rubber-line point is worked out once here, so every tracker in this pass receives the
    // same one, whatever an earlier tracker changes.
    CTqTrackerContext context(view, nullptr, this, GetRubberLinePoint());
    // Works on a copy, so a tracker may add or remove trackers while it is updated. One removed
    // during the pass still gets its Update and has to stay alive until then.
    std::vector<CTqTracker*> trackers = m_trackers;
    // Eager trackers move ahead while both groups keep their order: A, B (eager), C, D (eager) run
    // as B, D, A, C.
    std::stable_partition(trackers.begin(), trackers.end(),
                          [](const CTqTracker* tracker) { return tracker->IsEager(); });
    for (CTqTracker* tracker : trackers)
        tracker->Update(&context, &m_hitTestInfo);
    CTqTracker* main = m_defaultTracker;
    if (main == nullptr)
        return;
    // A default tracker that is also in the list was updated above and must not get the same event
    // twice.
    if (std::find(trackers.begin(), trackers.end(), main) == trackers.end())
        main->Update(&context, &m_hitTestInfo);
    // The default tracker takes what no prompt waits for; wheel turns, gestures, the
    // middle button (a transparent pan, or its own action), the right button (the
    // prompt's context menu or Enter) and Escape (the cancel) it takes always, unless
    // a raw read took the button or the key itself.
    const bool middle = m_hitTestInfo.IsButtonPressed(CTqHitTestInfo::kMiddle) ||
                        m_hitTestInfo.IsButtonReleased(CTqHitTestInfo::kMiddle) ||
                        m_hitTestInfo.IsMiddleDoubleClick();
    // These inputs reach DoAction even while a prompt waits. The last case is the tick that
    // follows a press: if the right button is still held by then, it counts as well.
    const bool always = m_hitTestInfo.IsWheel() || m_hitTestInfo.GetGesture() != 0 ||
                        (middle && !m_hitTestInfo.IsPointerButtonTaken()) ||
                        m_hitTestInfo.IsButtonPressed(CTqHitTestInfo::kRight) ||
                        m_hitTestInfo.IsButtonReleased(CTqHitTestInfo::kRight) ||
                        (m_hitTestInfo.IsEscape() && !m_hitTestInfo.IsKeyboardInputTaken()) ||
                        (m_hitTestInfo.IsTimerTick() &&
                         m_hitTestInfo.IsButtonHeld(CTqHitTestInfo::kRight));
    // A plain left click or a typed key during a wait is left to the prompt; a left double-click
    // gets through only while the main selection's window is pending.
    if (always || !IsPending() ||
        (m_hitTestInfo.IsLeftDoubleClick() && IsMainSelectionWindowPending()))
        main->DoAction(&m_hitTestInfo);
}

// The first click of a double-click on nothing began the main selection's window: the
// double-click itself is the default tracker's (it may go into a viewport).
bool CTqInputPointManagerImpl::IsMainSelectionWindowPending() const
{
    CTqCommandContext* context = m_document != nullptr ? m_document->GetTqCommandContext() : nullptr;
    // The command name alone is not enough: without a pending wait there is no window to give up.
    return context != nullptr && IsPending() &&
           context->GetActiveCommandName().equalNoCase(CTqString(L"MAINSELECT"));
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
    // Repeats the snap and tracking steps of UpdateTrackers in the same order. The trackers are
    // not run again, so the wheel turn or pan that moved the view is not acted on twice.
    SetPrimaryPoint(m_hitTestInfo.GetCursor(), false);
    std::optional<CTqOsnapPointImpl> snap = FindOsnapPoint(m_hitTestInfo.GetCursor());
    SetOsnapPoint(snap ? &*snap : nullptr);
    ComputeOtrackPoint(m_hitTestInfo.GetCursor(), false);
}

void CTqInputPointManagerImpl::SetPrimaryPoint(const OdGePoint3d& point, bool)
{
    // The point is kept here and handed to the current input context, if there is one, so that
    // both agree.
    m_primaryPoint = point;
    if (CTqInputContext* context = GetCurrentInputContext())
        context->SetPrimaryPoint(point);
}

void CTqInputPointManagerImpl::SetBasePoint(const OdGePoint3d* point)
{
    // Stores a copy, so the caller's point need not outlive the call; null removes the base point,
    // which also switches off the ortho constraint.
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
    // The set is a member of the manager: callers must not delete it or keep it longer than the
    // manager. Other modes yield null.
    return mode == 1 ? &m_pickSet : nullptr;
}

void CTqInputPointManagerImpl::FinalRelease()
{
    // Only the pointers go; the trackers themselves belong to others.
    m_trackers.clear();
    m_basePoint.reset();
    m_osnapPoint.reset();
    m_otrackPoint.reset();
    m_otrackAcquired.clear();
    m_otrackHovered.clear();
    // Stopped along with the data, so that no late tick tries to acquire a point.
    m_acquireTimer.stop();
    m_acquireCandidate.reset();
}

OdGeMatrix3d CTqInputPointManagerImpl::WorldToWorkingPlaneMatrix() const
{
    OdGePoint3d origin;
    OdGeVector3d xAxis;
    OdGeVector3d yAxis;
    m_workingPlane.getCoordSystem(origin, xAxis, yAxis);
    // Unit axes keep lengths in the plane equal to lengths in the drawing.
    xAxis.normalize();
    yAxis.normalize();
    OdGeMatrix3d planeToWorld;
    planeToWorld.setCoordSystem(origin, xAxis, yAxis, xAxis.crossProduct(yAxis).normal());
    OdGeMatrix3d worldToPlane;
    // A plane that cannot be inverted gives the identity, so plane coordinates are then world
    // coordinates.
    if (!planeToWorld.inverse(worldToPlane, 1e-12))
        return OdGeMatrix3d();
    return worldToPlane;
}

OdGePoint3d CTqInputPointManagerImpl::GetRubberLinePoint() const
{
    // An entity snap beats a tracking point, and both are used exactly as found. Grid and ortho
    // adjust only the free cursor.
    if (m_osnapPoint)
        return m_osnapPoint->GetPoint();
    if (m_otrackPoint)
        return *m_otrackPoint;
    // Ortho comes last, so the line stays straight even from a base point off the grid. In the
    // world plane with unit 1, base (0, 0.3) and cursor (5.2, 0.4), the grid gives (5, 0) and
    // ortho then (5, 0.3).
    return OrthoPoint(GridSnapPoint(m_hitTestInfo.GetCursor()));
}

// Moves a point to the nearest snap grid point, or returns it unchanged if snapping is off or the
// settings give no usable grid. The steps are: into the coordinate system, off the snap base, back
// by the snap angle, round, and the same way out again.
OdGePoint3d CTqInputPointManagerImpl::GridSnapPoint(const OdGePoint3d& point) const
{
    CTqCommandContext* context = m_document != nullptr ? m_document->GetTqCommandContext() : nullptr;
    const OdDbDatabase* database = context != nullptr ? context->database() : nullptr;
    if (database == nullptr)
        return point;
    const OdResBufPtr mode = inputPointSysVar(database, L"SNAPMODE");
    if (mode.isNull() || mode->getInt16() == 0)
        return point;
    // Polar snap does not keep points to the grid.
    CTqSystemServices* services = GetTqSystemServices();
    const CTqHostAppServices* host = services != nullptr ? services->GetHostAppServices() : nullptr;
    // The database's own services are asked only when the system services supply no host.
    if (host == nullptr)
        host = dynamic_cast<const CTqHostAppServices*>(database->appServices());
    if (host != nullptr && host->getSNAPTYPE() == 1)
        return point;
    const OdResBufPtr unitValue = inputPointSysVar(database, L"SNAPUNIT");
    const OdResBufPtr baseValue = inputPointSysVar(database, L"SNAPBASE");
    const OdResBufPtr angleValue = inputPointSysVar(database, L"SNAPANG");
    const OdResBufPtr styleValue = inputPointSysVar(database, L"SNAPSTYL");
    // Without a spacing there is no grid to snap to. Base, angle and style are optional: missing,
    // they count as a default point, 0 and rectangular.
    if (unitValue.isNull())
        return point;
    const OdGePoint2d unit(std::fabs(unitValue->getPoint2d().x), std::fabs(unitValue->getPoint2d().y));
    const bool isometric = !styleValue.isNull() && styleValue->getInt16() != 0;
    // The negated comparisons also reject NaN, which a plain test for <= 0 would let through. An
    // isometric grid uses only unit.y, so a zero unit.x is accepted there.
    if (!(unit.y > 0.0) || (!isometric && !(unit.x > 0.0)) || !std::isfinite(unit.x) ||
        !std::isfinite(unit.y))
        return point;
    const OdGePoint2d base = baseValue.isNull() ? OdGePoint2d() : baseValue->getPoint2d();
    const double angle = angleValue.isNull() ? 0.0 : angleValue->getDouble();

    // The grid lies in the user coordinate system of the space being drawn in.
    const bool model = database->getActiveLayoutBTRId() == database->getModelSpaceId();
    const OdGePoint3d origin = model ? database->getUCSORG() : database->getPUCSORG();
    OdGeVector3d xAxis = model ? database->getUCSXDIR() : database->getPUCSXDIR();
    OdGeVector3d yAxis = model ? database->getUCSYDIR() : database->getPUCSYDIR();
    // Zero or parallel axes span no plane and would leave no normal, so the world X and Y
    // directions replace them; the origin stays.
    if (xAxis.isZeroLength() || yAxis.isZeroLength() || xAxis.crossProduct(yAxis).isZeroLength())
    {
        xAxis = OdGeVector3d::kXAxis;
        yAxis = OdGeVector3d::kYAxis;
    }
    xAxis.normalize();
    yAxis.normalize();
    const OdGeVector3d normal = xAxis.crossProduct(yAxis).normal();
    const OdGeVector3d offset = point - origin;
    // In the grid's own axes: from the snap base, turned back by the snap angle.
    const double ux = offset.dotProduct(xAxis) - base.x;
    const double uy = offset.dotProduct(yAxis) - base.y;
    const double cosine = std::cos(angle);
    const double sine = std::sin(angle);
    // Turns the point by minus the snap angle. At 90 degrees an offset of (0, 3) becomes (3, 0),
    // is rounded there, and the opposite turn below brings it back to (0, 3).
    const double gx = ux * cosine + uy * sine;
    const double gy = -ux * sine + uy * cosine;
    const OdGePoint2d snapped = inputPointNearestGridPoint(gx, gy, unit, isometric);
    // A tiny spacing can overflow the division by the unit; the point then stays as it was.
    if (!std::isfinite(snapped.x) || !std::isfinite(snapped.y))
        return point;
    const double sx = snapped.x * cosine - snapped.y * sine + base.x;
    const double sy = snapped.x * sine + snapped.y * cosine + base.y;
    // The part of the offset along the normal is added back, so snapping does not flatten a point
    // that lies above the plane.
    return origin + xAxis * sx + yAxis * sy + normal * offset.dotProduct(normal);
}

OdGePoint3d CTqInputPointManagerImpl::OrthoPoint(const OdGePoint3d& point) const
{
    if (!m_orthoCalculation || m_basePoint == nullptr)
        return point;
    const OdGeMatrix3d toPlane = WorldToWorkingPlaneMatrix();
    OdGeMatrix3d fromPlane;
    if (!toPlane.inverse(fromPlane, 1e-12))
        return point;
    // The comparison is made in working-plane coordinates, so ortho follows the axes of that plane
    // and not those of the world.
    const OdGePoint3d base = toPlane * *m_basePoint;
    const OdGePoint3d cursor = toPlane * point;
    // Starting from the base keeps its other coordinates, height included. Base (0, 0, 0) and
    // cursor (5, 3, 2) give (5, 0, 0); equal distances go to x.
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
    // On false the caller's point and curves are left as they were.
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
    // The curves belong to the point and go with it, so no curve stays behind without a tracking
    // point.
    m_otrackCurves = point != nullptr ? curves : std::vector<OtrackCurve>();
}

bool CTqInputPointManagerImpl::IsRegenAborted() const
{
    // Asks in the same order as RunTrackers, with the default tracker last unless it is listed
    // already. The first tracker that wants the abort ends the questioning.
    std::vector<CTqTracker*> trackers = m_trackers;
    std::stable_partition(trackers.begin(), trackers.end(),
                          [](const CTqTracker* tracker) { return tracker->IsEager(); });
    if (m_defaultTracker != nullptr &&
        std::find(trackers.begin(), trackers.end(), m_defaultTracker) == trackers.end())
        trackers.push_back(m_defaultTracker);
    return std::any_of(trackers.begin(), trackers.end(),
                       [this](const CTqTracker* tracker) { return tracker->CheckRegenAbort(this); });
}
