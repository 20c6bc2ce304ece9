/*
 * Gathers what tracking works from and lets CTqOtrackEngine turn it into one point with its
 * curves. Three stores feed a request: base points added by callers, snap points acquired by
 * hovering, and curves acquired during the current wait. A snap point that stays under the cursor
 * starts a timer, and when it fires the point is added to the hovered ones or, if already there,
 * let go. The result goes through SetOtrackPoint, from which the rubber line reads it.
 */
#include "TqOtrackEngine.h"

#include <TqRenderBase/CTqDisplayDeviceImpl.h>
#include <TqRenderBase/CTqInputPointManagerImpl.h>
#include <TqRenderBase/CTqOsnapPoint.h>

#include <Tq/CTqCommandContext.h>
#include <Tq/CTqDocument.h>
#include <Tq/CTqHostAppServices.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

#include <OdDb/OdDbDatabase.h>

#include <QWidget>

#include <algorithm>

namespace
{
short otrackBitOf(int mode)
{
    // Modes count from 1: mode 1 gives bit value 1, mode 15 gives 16384. A higher mode would not
    // fit a positive short.
    return static_cast<short>(1 << (mode - 1));
}

// Curves acquired in one wait; the oldest goes first.
const std::size_t s_otrackMaxAcquired = 7;

void otrackAcquire(std::vector<OdDbObjectId>& acquired, const OdDbObjectId& id)
{
    // A curve met again keeps its place and so its age; it is not moved to the end.
    if (id.isNull() || std::find(acquired.begin(), acquired.end(), id) != acquired.end())
        return;
    // Makes room first, so the list never exceeds seven: an eighth curve pushes out the first.
    if (acquired.size() >= s_otrackMaxAcquired)
        acquired.erase(acquired.begin());
    acquired.push_back(id);
}

OdDbDatabase* otrackDatabaseOf(CTqDocument* document)
{
    CTqCommandContext* context = document != nullptr ? document->GetTqCommandContext() : nullptr;
    return context != nullptr ? context->database() : nullptr;
}
} // namespace

void CTqInputPointManagerImpl::AddOtrackBasePoint(const CTqOsnapPointImpl& point, bool placed)
{
    // Points match only if GetPoint compares equal. A match is replaced in place, so it keeps its
    // position but takes the new mode and placed flag.
    const auto same = std::find_if(m_otrackBasePoints.begin(), m_otrackBasePoints.end(),
                                   [&](const OtrackBasePoint& listed)
                                   { return listed.point.GetPoint() == point.GetPoint(); });
    if (same != m_otrackBasePoints.end())
        *same = OtrackBasePoint{point, placed};
    else
        m_otrackBasePoints.push_back(OtrackBasePoint{point, placed});
}

void CTqInputPointManagerImpl::ClearPlacedOtrackBasePoints()
{
    // Hovered points go as well; base points added with placed false stay.
    m_otrackHovered.clear();
    m_otrackBasePoints.erase(std::remove_if(m_otrackBasePoints.begin(), m_otrackBasePoints.end(),
                                            [](const OtrackBasePoint& base) { return base.placed; }),
                             m_otrackBasePoints.end());
}

void CTqInputPointManagerImpl::AcquireOtrackCurves(const OdGePoint3d& at)
{
    // This bit switches off both paths, just as in ComputeOtrackPoint, so there is no use in
    // collecting curves for them.
    if ((m_osmode & otrackBitOf(15)) != 0)
        return;
    // An end snapped to acquires its curve for the extension path.
    if ((m_osmode & otrackBitOf(CTqOsnapPoint::kExtension)) != 0 && m_osnapPoint &&
        m_osnapPoint->GetMode() == CTqOsnapPoint::kEndpoint &&
        !m_osnapPoint->GetFirstPath().isEmpty())
        otrackAcquire(m_otrackAcquired,
                      m_osnapPoint->GetFirstPath()[m_osnapPoint->GetFirstPath().size() - 1]);
    // A line the cursor passes over is acquired for the parallel path.
    if ((m_osmode & otrackBitOf(CTqOsnapPoint::kParallel)) != 0)
        if (OdDbDatabase* database = otrackDatabaseOf(m_document))
            otrackAcquire(m_otrackAcquired,
                          CTqOtrackEngine::LineUnder(database->getActiveLayoutBTRId(), at,
                                                     GetOsnapApertureInDrawing()));
}

// Builds a request from the current state and stores whatever the engine finds. With answered
// true, the acquired curves and the crossings are left out, so only the base points and the
// enabled paths can count.
void CTqInputPointManagerImpl::ComputeOtrackPoint(const OdGePoint3d& at, bool answered)
{
    CTqOtrackEngine::Request request;
    request.at = at;
    request.aperture = GetOsnapApertureInDrawing();
    request.tracking = m_otrackCalculation;
    for (const OtrackBasePoint& base : m_otrackBasePoints)
    {
        // Points and modes are parallel lists: each point needs its mode pushed along with it,
        // here and in the next loop.
        request.basePoints.push_back(base.point.GetPoint());
        request.baseModes.push_back(base.point.GetMode());
    }
    for (const CTqOsnapPointImpl& hovered : m_otrackHovered)
    {
        request.basePoints.push_back(hovered.GetPoint());
        request.baseModes.push_back(hovered.GetMode());
    }
    const bool suppressed = (m_osmode & otrackBitOf(15)) != 0;
    request.extension = !suppressed && (m_osmode & otrackBitOf(CTqOsnapPoint::kExtension)) != 0;
    request.parallel = !suppressed && (m_osmode & otrackBitOf(CTqOsnapPoint::kParallel)) != 0;
    // The rubber line's start is passed only when there is a base point to start from.
    if (m_basePoint)
        request.rubberStart = *m_basePoint;
    if (OdDbDatabase* database = otrackDatabaseOf(m_document))
        request.blockId = database->getActiveLayoutBTRId();
    if (!answered)
        request.curves = &m_otrackAcquired;
    request.crossings = !answered;
    const std::optional<CTqOtrackEngine::Result> found = CTqOtrackEngine::Find(request);
    if (found)
        SetOtrackPoint(&found->point, found->curves);
    else
        SetOtrackPoint(nullptr, {});
}

bool CTqInputPointManagerImpl::IsOtrackAcquisitionOn() const
{
    constexpr short kObjectTrackingBit = 16;
    // The switch is application-wide: the program's host services hold it.
    CTqSystemServices* services = GetTqSystemServices();
    const CTqHostAppServices* host = services != nullptr ? services->GetHostAppServices() : nullptr;
    // Falls back to the services of the document's database when the application supplies none;
    // with neither, acquisition counts as off.
    if (host == nullptr)
        if (OdDbDatabase* database = otrackDatabaseOf(m_document))
            host = dynamic_cast<const CTqHostAppServices*>(database->appServices());
    return m_otrackCalculation && host != nullptr && (host->getDYNASNAP() & kObjectTrackingBit) != 0 &&
           (m_osmode & otrackBitOf(15)) == 0;
}

void CTqInputPointManagerImpl::FollowOtrackAcquisition()
{
    // Leaving the snap point, ending the wait or switching tracking off cancels a running delay
    // and forgets the candidate, so coming back starts a full new delay.
    if (!m_osnapPoint || !IsPending() || !IsOtrackAcquisitionOn())
    {
        m_acquireTimer.stop();
        m_acquireCandidate.reset();
        return;
    }
    // The same snap point still under the cursor: its wait goes on, or it was taken.
    if (m_acquireCandidate && *m_acquireCandidate == m_osnapPoint->GetPoint())
        return;
    // Reaching another snap point restarts the delay, so sweeping quickly across several of them
    // acquires none.
    m_acquireCandidate = m_osnapPoint->GetPoint();
    m_acquireTimer.start(kOtrackAcquireDelay, this);
}

void CTqInputPointManagerImpl::AcquireOtrackPointUnderCursor()
{
    // The timer would fire again and again, and each time would reverse the last toggle.
    m_acquireTimer.stop();
    if (!m_osnapPoint || !IsPending() || !IsOtrackAcquisitionOn())
        return;
    // Keeping the candidate makes FollowOtrackAcquisition treat this point as handled, so resting
    // on it does not toggle it a second time.
    m_acquireCandidate = m_osnapPoint->GetPoint();
    const auto same = std::find_if(m_otrackHovered.begin(), m_otrackHovered.end(),
                                   [&](const CTqOsnapPointImpl& listed)
                                   { return listed.GetPoint() == m_osnapPoint->GetPoint(); });
    // Hovering again over an acquired point releases it.
    if (same != m_otrackHovered.end())
        m_otrackHovered.erase(same);
    else
    {
        // Shares the limit of seven with the curves; the oldest hovered point makes way.
        if (m_otrackHovered.size() >= s_otrackMaxAcquired)
            m_otrackHovered.erase(m_otrackHovered.begin());
        m_otrackHovered.push_back(*m_osnapPoint);
    }
    // No mouse event accompanies the timer, so the tracking point is recomputed here from the last
    // known cursor.
    ComputeOtrackPoint(m_hitTestInfo.GetCursor(), false);
    // The marker of the acquired point shows at once.
    if (CTqDisplayDeviceImpl* device = CTqDisplayDeviceImpl::FromDocument(m_document))
        if (device->GetDisplayContext() != nullptr)
            device->GetDisplayContext()->update();
}
