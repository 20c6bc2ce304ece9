#include "TqOsnapEngine.h"

#include "DrawingWalk.h"

#include <TqRenderBase/CTqOsnapPoint.h>

#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbCurve.h>
#include <OdDb/OdDbObjectIterator.h>
#include <OdGe/OdGeExtents3d.h>
#include <OdGe/OdGePlane.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// Modes asked of each entity's own snap points, in order of preference for equally
// near points; intersections come from pairs of curves, nearest points last.
const OdDb::OsnapMode s_osnapEngineEntityModes[] = {
    OdDb::kOsModeEnd,  OdDb::kOsModeMid,  OdDb::kOsModeCen,  OdDb::kOsModeNode,
    OdDb::kOsModeQuad, OdDb::kOsModeIns,  OdDb::kOsModePerp, OdDb::kOsModeTan,
};

// Perpendicular and tangent points lie where the curve's shape puts them, not under
// the cursor: the curve passing under the aperture is what counts.
bool osnapEngineAlongCurve(int mode)
{
    return mode == OdDb::kOsModePerp || mode == OdDb::kOsModeTan;
}


bool osnapEngineHas(short osmode, int mode)
{
    return (osmode & (1 << (mode - 1))) != 0;
}

double osnapEngineDistance(const OdGePoint3d& a, const OdGePoint3d& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

struct OsnapEngineCandidate
{
    int mode = 0;
    OdGePoint3d point;
    double distance = 0.0;
    OdDbObjectId first;
    OdDbObjectId second;
};

struct OsnapEngineEntity
{
    OdDbObjectId id;
    OdDbEntityPtr entity;
};

// Whether the entity's box comes within the aperture of the point; one without extents
// may lie anywhere.
bool osnapEngineNear(const OdDbEntity* entity, const OdGePoint3d& at, double aperture)
{
    const std::optional<double> distance = CTqOsnapEngine::BoxDistance(entity, at);
    return !distance || *distance <= aperture;
}
std::optional<CTqOsnapPointImpl> osnapEngineSearch(const std::vector<OsnapEngineEntity>& nearby,
                                                   const OdGePoint3d& at, double aperture, short osmode,
                                                   const OdGePoint3d& lastPoint, const OdGeMatrix3d& viewXform);
} // namespace

std::optional<double> CTqOsnapEngine::BoxDistance(const OdDbEntity* entity, const OdGePoint3d& at)
{
    OdGeExtents3d box;
    if (entity->getGeomExtents(box) != eOk || !box.isValidExtents())
        return std::nullopt;
    const double dx = std::max({box.minPoint().x - at.x, 0.0, at.x - box.maxPoint().x});
    const double dy = std::max({box.minPoint().y - at.y, 0.0, at.y - box.maxPoint().y});
    return std::hypot(dx, dy);
}

std::optional<double> CTqOsnapEngine::CurveDistance(const OdDbEntity* entity, const OdGePoint3d& at)
{
    const OdDbCurve* curve = OdDbCurve::cast(entity).get();
    OdGePoint3d closest;
    if (curve == nullptr || curve->getClosestPointTo(at, closest) != eOk)
        return std::nullopt;
    return osnapEngineDistance(closest, at);
}

std::optional<CTqOsnapPointImpl> CTqOsnapEngine::Find(const OdDbObjectId& blockId,
                                                      const OdGePoint3d& at, double aperture,
                                                      short osmode, const OdGePoint3d& lastPoint,
                                                      const OdGeMatrix3d& viewXform,
                                                      const std::vector<OdDbObjectId>* candidates)
{
    if (osmode == 0 || osnapEngineHas(osmode, 15) || aperture <= 0)
        return std::nullopt;
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(blockId.openObject().get());
    if (block.isNull())
        return std::nullopt;

    tqrenderbase::LayerCache layers;
    std::vector<OsnapEngineEntity> nearby;
    auto consider = [&](const OdDbObjectId& id, const OdDbEntityPtr& entity)
    {
        if (entity.isNull() || entity->visibility() != OdDb::kVisible ||
            layers.Get(static_cast<OdDbStub*>(entity->layerId())).hidden ||
            !osnapEngineNear(entity.get(), at, aperture))
            return;
        nearby.push_back({id, entity});
    };
    if (candidates != nullptr)
        for (const OdDbObjectId& id : *candidates)
            consider(id, OdDbEntity::cast(id.openObject().get()));
    else
        for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step())
            consider(it->objectId(), it->entity());
    return osnapEngineSearch(nearby, at, aperture, osmode, lastPoint, viewXform);
}

std::optional<CTqOsnapPointImpl> CTqOsnapEngine::FindAmong(const OdDbObjectIdArray& ids,
                                                           const OdGePoint3d& at, double aperture,
                                                           short osmode, const OdGePoint3d& lastPoint,
                                                           const OdGeMatrix3d& viewXform)
{
    if (osmode == 0 || osnapEngineHas(osmode, 15) || aperture <= 0)
        return std::nullopt;
    std::vector<OsnapEngineEntity> nearby;
    for (const OdDbObjectId& id : ids)
    {
        OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
        if (!entity.isNull() && osnapEngineNear(entity.get(), at, aperture))
            nearby.push_back({id, entity});
    }
    return osnapEngineSearch(nearby, at, aperture, osmode, lastPoint, viewXform);
}

namespace
{
std::optional<CTqOsnapPointImpl> osnapEngineSearch(const std::vector<OsnapEngineEntity>& nearby,
                                                   const OdGePoint3d& at, double aperture, short osmode,
                                                   const OdGePoint3d& lastPoint, const OdGeMatrix3d& viewXform)
{

    std::vector<OsnapEngineCandidate> found;
    auto offer = [&](int mode, const OdGePoint3d& point, const OdDbObjectId& first,
                     const OdDbObjectId& second)
    {
        const double distance = osnapEngineDistance(point, at);
        if (distance <= aperture)
            found.push_back({mode, point, distance, first, second});
    };
    for (const OsnapEngineEntity& near : nearby)
    {
        std::optional<std::optional<double>> curveDistance;
        auto under = [&]() -> std::optional<double>
        {
            if (!curveDistance)
                curveDistance = CTqOsnapEngine::CurveDistance(near.entity.get(), at);
            return *curveDistance;
        };
        // The object under the aperture gives its snap points wherever they lie: a pick
        // anywhere on a line finds its nearer end and its midpoint, one on a circle its
        // centre and nearest quadrant. A curve is under it when the curve itself passes
        // there, any other object when its extents reach there.
        std::optional<bool> objectUnder;
        auto isUnder = [&]() -> bool
        {
            if (!objectUnder)
            {
                if (OdDbCurve::cast(near.entity).get() != nullptr)
                    objectUnder = under() && *under() <= aperture;
                else
                {
                    const std::optional<double> box = CTqOsnapEngine::BoxDistance(near.entity.get(), at);
                    objectUnder = box && *box <= aperture;
                }
            }
            return *objectUnder;
        };
        for (OdDb::OsnapMode mode : s_osnapEngineEntityModes)
        {
            if (!osnapEngineHas(osmode, mode))
                continue;
            OdGePoint3dArray points;
            if (near.entity->getOsnapPoints(mode, 0, at, lastPoint, viewXform, points) != eOk)
                continue;
            if (!osnapEngineAlongCurve(mode) && isUnder())
            {
                // The nearest point of all wins, within the aperture or not.
                for (const OdGePoint3d& point : points)
                    found.push_back({mode, point, osnapEngineDistance(point, at), near.id,
                                     OdDbObjectId()});
                continue;
            }
            if (osnapEngineAlongCurve(mode))
            {
                const std::optional<double> distance = under();
                if (!distance || *distance > aperture || points.isEmpty())
                    continue;
                const OdGePoint3d* nearest = &points[0];
                for (const OdGePoint3d& point : points)
                    if (osnapEngineDistance(point, at) < osnapEngineDistance(*nearest, at))
                        nearest = &point;
                found.push_back({mode, *nearest, *distance, near.id, OdDbObjectId()});
                continue;
            }
            for (const OdGePoint3d& point : points)
                offer(mode, point, near.id, OdDbObjectId());
        }
    }
    const bool apparent = osnapEngineHas(osmode, CTqOsnapPoint::kApparentIntersection);
    if (osnapEngineHas(osmode, CTqOsnapPoint::kIntersection) || apparent)
    {
        // Apparent intersections are those seen along the viewing direction.
        OdGeVector3d viewing = OdGeVector3d::kZAxis;
        OdGeMatrix3d eyeToWorld;
        if (viewXform.inverse(eyeToWorld, 1e-12))
            viewing.transformBy(eyeToWorld);
        if (viewing.isZeroLength())
            viewing = OdGeVector3d::kZAxis;
        // Only curves that pass under the aperture meet there.
        std::vector<const OsnapEngineEntity*> curves;
        for (const OsnapEngineEntity& near : nearby)
        {
            const std::optional<double> distance = CTqOsnapEngine::CurveDistance(near.entity.get(), at);
            if (distance && *distance <= aperture)
                curves.push_back(&near);
        }
        for (std::size_t i = 0; i < curves.size(); ++i)
            for (std::size_t j = i + 1; j < curves.size(); ++j)
            {
                OdGePoint3dArray points;
                int pointMode = CTqOsnapPoint::kIntersection;
                if (osnapEngineHas(osmode, CTqOsnapPoint::kIntersection))
                    curves[i]->entity->intersectWith(curves[j]->entity.get(), OdDb::kOnBothOperands,
                                                     points);
                if (points.isEmpty() && apparent)
                {
                    pointMode = CTqOsnapPoint::kApparentIntersection;
                    curves[i]->entity->intersectWith(curves[j]->entity.get(), OdDb::kOnBothOperands,
                                                     OdGePlane(OdGePoint3d::kOrigin, viewing),
                                                     points);
                }
                for (const OdGePoint3d& point : points)
                    offer(pointMode, point, curves[i]->id, curves[j]->id);
            }
    }

    const OsnapEngineCandidate* best = nullptr;
    for (const OsnapEngineCandidate& candidate : found)
        if (best == nullptr || candidate.distance < best->distance)
            best = &candidate;
    if (best == nullptr && osnapEngineHas(osmode, CTqOsnapPoint::kNearest))
    {
        double bestDistance = aperture;
        OdGePoint3d nearest;
        OdDbObjectId nearestId;
        for (const OsnapEngineEntity& near : nearby)
        {
            OdGePoint3dArray points;
            if (near.entity->getOsnapPoints(OdDb::kOsModeNear, 0, at, lastPoint, viewXform,
                                            points) != eOk)
                continue;
            for (const OdGePoint3d& point : points)
                if (osnapEngineDistance(point, at) <= bestDistance)
                {
                    bestDistance = osnapEngineDistance(point, at);
                    nearest = point;
                    nearestId = near.id;
                }
        }
        if (!nearestId.isNull())
        {
            OdDbObjectIdArray path;
            path.append(nearestId);
            return CTqOsnapPointImpl(CTqOsnapPoint::kNearest, nearest, path, OdDbObjectIdArray());
        }
    }
    if (best == nullptr)
        return std::nullopt;
    OdDbObjectIdArray first;
    first.append(best->first);
    OdDbObjectIdArray second;
    if (!best->second.isNull())
        second.append(best->second);
    return CTqOsnapPointImpl(best->mode, best->point, first, second);
}
} // namespace
