/*
 * Finds the point where two curves meet once extended, over two picks. In the first stage each
 * update either takes an intersection the object snap already offers or remembers the single curve
 * under the cursor with its pick point. SetSecondStage then freezes that curve, and later updates
 * look for the second one, extend both and hand the meeting point nearest to the cursor to the
 * input point manager as a snap. Drawing follows the same state: the marker shows only while the
 * first curve is being chosen. A wrapped tracker, if there is one, gets the update and draw calls
 * first.
 */
#include "input/TqUserIOExtendedIntersectionTracker.h"

#include <TqCommandsBase/CTqUserIOTracker.h>
#include <TqRenderBase/CTqInputContext.h>
#include <TqRenderBase/CTqInputPointManagerImpl.h>
#include <TqRenderBase/CTqSelectionSetImpl.h>
#include <TqRenderBase/CTqSelectionSetImplPrivate.h>
#include <TqRenderBase/CTqTrackerContext.h>
#include <TqRenderBase/CTqView.h>

#include <Tq/CTqGeomUtils.h>

#include <OdDb/OdDb2dPolyline.h>
#include <OdDb/OdDb3dPolyline.h>
#include <OdDb/OdDbCurve.h>
#include <OdDb/OdDbPolyline.h>
#include <OdDb/OdDbViewport.h>
#include <OdGe/OdGePlane.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace
{
// A polyline stands for its segment under the pick, so that extending it extends
// that segment; other curves stand for themselves.
OdDbCurvePtr extIntersectionSegment(const OdDbObjectPtr& object, const OdGePoint3d& pick)
{
    OdDbCurvePtr curve = OdDbCurve::cast(object.get());
    if (curve.isNull())
        return curve;
    const bool polyline = !OdDbPolyline::cast(object.get()).isNull() ||
                          !OdDb2dPolyline::cast(object.get()).isNull() ||
                          !OdDb3dPolyline::cast(object.get()).isNull();
    if (!polyline)
        return curve;
    OdRxObjectPtrArray parts;
    // The pieces are new objects held by smart pointers, so the chosen one outlives the list. If
    // the polyline cannot be exploded, the whole of it is used.
    if (curve->explode(parts) != eOk)
        return curve;
    OdDbCurvePtr nearest;
    double best = std::numeric_limits<double>::max();
    for (const OdRxObjectPtr& part : parts)
    {
        OdDbCurvePtr segment = OdDbCurve::cast(part.get());
        OdGePoint3d onSegment;
        if (segment.isNull() || segment->getClosestPointTo(pick, onSegment) != eOk)
            continue;
        const double distance = onSegment.distanceTo(pick);
        // Strictly less, so on a tie the earlier segment stays: a pick on the corner shared by
        // (0,0)-(10,0) and (10,0)-(10,10) is 0 from both and gives the first.
        if (distance < best)
        {
            best = distance;
            nearest = segment;
        }
    }
    return nearest.isNull() ? curve : nearest;
}

// Pixels between two points on screen (Manhattan); drawing units without a view.
double extIntersectionScreenDistance(const CTqView* view, const OdGePoint3d& a,
                                     const OdGePoint3d& b)
{
    // Good enough for ranking candidates, which is its only use: an offset of 3 and 4 counts as 7,
    // not 5.
    if (view == nullptr)
        return std::fabs(a.x - b.x) + std::fabs(a.y - b.y);
    const OdGePoint2d sa = view->WorldToScreen(a);
    const OdGePoint2d sb = view->WorldToScreen(b);
    return std::fabs(sa.x - sb.x) + std::fabs(sa.y - sb.y);
}
} // namespace

// The wrapped tracker is borrowed, may be null and has to outlive this object.
CTqUserIOExtendedIntersectionTracker::CTqUserIOExtendedIntersectionTracker(
    CTqTracker* wrapped, CTqOsnapPoint::OsnapMode mode)
    : m_mode(mode), m_wrapped(wrapped)
{
}

CTqUserIOExtendedIntersectionTracker::~CTqUserIOExtendedIntersectionTracker() = default;

void CTqUserIOExtendedIntersectionTracker::Update(CTqTrackerContext* context, CTqHitTestInfo* hit)
{
    if (m_wrapped != nullptr)
        m_wrapped->Update(context, hit);
    // Only a view takes part in tracking: without one there is no cursor to follow.
    if (context != nullptr && context->GetView() != nullptr)
        UpdateInternal(context->GetInputPointManager(), context->GetView());
}

void CTqUserIOExtendedIntersectionTracker::DrawTracker(CTqTrackerContext* context,
                                                       const CTqHitTestInfo* hit) const
{
    if (m_wrapped != nullptr)
        m_wrapped->DrawTracker(context, hit);
    // With a ready intersection m_first is empty, so this test also keeps the marker away when no
    // second curve is needed.
    if (context == nullptr || context->GetView() == nullptr || m_secondStage ||
        m_first.objectIds().isEmpty() || context->GetInputPointManager() == nullptr)
        return;
    // The marker sits on the first curve where it passes nearest to the cursor.
    OdDbEntityPtr first = OdDbEntity::cast(GetObject(m_first).get());
    if (first.isNull())
        return;
    OdGePoint3dArray nearest;
    first->getOsnapPoints(OdDb::kOsModeNear, 0, context->GetInputPointManager()->GetPrimaryPoint(),
                          context->GetInputPointManager()->GetPrimaryPoint(),
                          context->GetView()->GetViewingMatrix(), nearest);
    if (!nearest.isEmpty())
        CTqUserIOTracker::DrawTrackIcon(context, nearest[0], m_mode, CTqOsnapPoint::GetOsnapSize());
}

void CTqUserIOExtendedIntersectionTracker::DrawDDTracker(CTqTrackerContext* context,
                                                         const CTqHitTestInfo* hit) const
{
    if (m_wrapped != nullptr)
        m_wrapped->DrawDDTracker(context, hit);
}

void CTqUserIOExtendedIntersectionTracker::UpdateInternal(CTqInputPointManagerImpl* manager,
                                                          CTqView* view)
{
    if (manager == nullptr ||
        (m_mode != CTqOsnapPoint::kIntersection && m_mode != CTqOsnapPoint::kApparentIntersection))
        return;
    const OdGePoint3d primary = manager->GetPrimaryPoint();
    if (!m_secondStage)
    {
        // Each first-stage update starts from nothing, so a curve the cursor has left is
        // forgotten. In the second stage this is skipped and m_first stays as the last first-stage
        // update left it.
        m_first = OdDbFullSubentPath();
        m_found = false;
        if (const CTqOsnapPointImpl* snap = manager->GetOsnapPoint(false))
        {
            m_found = true;
            m_intersection = snap->GetPoint();
            return;
        }
    }
    CTqInputContext* context = manager->GetCurrentInputContext();
    if (context == nullptr)
        return;
    context->SelectEntities(manager, view, primary, 0, true, true, true);
    const CTqSelectionSetImpl* picked = manager->GetSelectionSet(1);
    if (!m_secondStage)
    {
        m_first = GetEntityFromSSet(picked);
        m_firstPick = primary;
        return;
    }
    // With a result in hand and the cursor at the same place, the intersection need not be
    // computed again; without one it is tried each time.
    if (m_found && primary.isEqualTo(m_secondPick))
        return;
    m_second = GetEntityFromSSet(picked);
    m_secondPick = primary;
    if (m_second.objectIds().isEmpty())
        return;
    // Both picks may fall on one polyline: each is narrowed to its own segment, so two sides of
    // the same outline can be extended to a corner.
    OdDbCurvePtr first = extIntersectionSegment(GetObject(m_first), m_firstPick);
    OdDbCurvePtr second = extIntersectionSegment(GetObject(m_second), m_secondPick);
    if (first.isNull() || second.isNull())
        return;
    OdGePoint3dArray points;
    OdResult result = eOk;
    if (m_mode == CTqOsnapPoint::kIntersection)
        result = first->intersectWith(second.get(), OdDb::kExtendBoth, points);
    else
    {
        // An apparent intersection is judged along the view direction, so only the plane's normal
        // matters and its origin can be anywhere. Seen from above, lines at heights 0 and 5 that
        // cross in plan count as meeting, which the true intersection would refuse.
        const OdGeVector3d direction =
            view != nullptr ? view->GetPosition() - view->GetTarget() : OdGeVector3d::kZAxis;
        result = first->intersectWith(second.get(), OdDb::kExtendBoth,
                                      OdGePlane(OdGePoint3d::kOrigin, direction), points);
    }
    if (result != eOk || points.isEmpty())
        return;
    // Extended curves can meet more than once, as a line and a circle do at two points; the one
    // closest to the cursor wins, and the first of equals is kept.
    const OdGePoint3d* best = nullptr;
    double bestDistance = 0.0;
    for (const OdGePoint3d& point : points)
    {
        const double distance = extIntersectionScreenDistance(view, point, primary);
        if (best == nullptr || distance < bestDistance)
        {
            best = &point;
            bestDistance = distance;
        }
    }
    m_found = true;
    m_intersection = *best;
    manager->SetOsnapPoint(m_mode, m_intersection, m_first, m_second);
}

OdSmartPtr<OdDbObject> CTqUserIOExtendedIntersectionTracker::GetObject(const OdDbFullSubentPath& path)
{
    const OdDbObjectIdArray& ids = path.objectIds();
    if (ids.isEmpty())
        return OdDbObjectPtr();
    OdDbObjectPtr object = ids[ids.size() - 1].openObject();
    if (object.isNull() || ids.size() == 1)
        return object;
    OdDbEntityPtr entity = OdDbEntity::cast(object.get());
    if (entity.isNull())
        return object;
    OdArray<OdDbObjectId> nesting;
    for (const OdDbObjectId& id : ids)
        nesting.append(id);
    // The copy carries the placement of the whole path, so the stored object stays unchanged. When
    // no copy can be made, the object comes back in its own block's coordinates.
    OdDbEntityPtr placed;
    if (entity->getTransformedCopy(CTqGeomUtils::GetTransform(nesting), placed) != eOk ||
        placed.isNull())
        return object;
    return placed;
}

OdDbFullSubentPath CTqUserIOExtendedIntersectionTracker::GetEntityFromSSet(
    const CTqSelectionSetImpl* selection)
{
    OdDbFullSubentPath result;
    if (selection == nullptr)
        return result;
    // The selection's own paths, then those of the selections made through the sheet's
    // viewports, which carry their viewport in front.
    std::vector<std::pair<const CTqSelectionSetImpl*, OdDbObjectId>> sets{{selection, OdDbObjectId()}};
    for (const OdSmartPtr<CTqSelectionSet>& inside : selection->GetPaperSpaceSelections())
        if (const CTqSelectionSetImplPrivate* impl = ss_impl(inside.get()))
            sets.emplace_back(impl, impl->GetPaperSpaceViewport());
    for (const auto& [set, viewport] : sets)
        for (const OdDbObjectId& id : set->GetIdArray())
        {
            std::vector<OdDbObjectIdArray> paths;
            if (const auto* data = set->GetEntityData(id))
                for (const CTqSelectionSetImpl::SelectionData& entry : *data)
                    if (!entry.path.isEmpty())
                    {
                        OdDbObjectIdArray ids;
                        for (const OdDbObjectId& member : entry.path)
                            ids.append(member);
                        paths.push_back(ids);
                    }
            if (paths.empty())
            {
                OdDbObjectIdArray alone;
                alone.append(id);
                paths.push_back(alone);
            }
            for (OdDbObjectIdArray& ids : paths)
            {
                // A path that already starts with a viewport is left alone: viewport V turns
                // [line] into [V, line] but keeps [V, line] as it is.
                if (!viewport.isNull() && OdDbViewport::cast(ids[0].openObject().get()).isNull())
                    ids.insertAt(0, viewport);
                const OdDbFullSubentPath path(ids);
                // Other objects are dropped before counting, so a line and a text under the cursor
                // give the line, while a line and a circle give an empty path. One curve reached
                // by two paths counts as two.
                if (!_IsSelectionAvailable(GetObject(path).get()))
                    continue;
                // The curve must be the only one under the cursor.
                if (!result.objectIds().isEmpty())
                    return OdDbFullSubentPath();
                result = path;
            }
        }
    return result;
}

bool CTqUserIOExtendedIntersectionTracker::_IsSelectionAvailable(const OdDbObject* object)
{
    return object != nullptr && !OdDbCurve::cast(object).isNull();
}
