#include "TqOtrackEngine.h"

#include "TqOsnapEngine.h"

#include <TqRenderBase/CTqOsnapPoint.h>

#include <OdDb/OdDbArc.h>
#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbLine.h>
#include <OdDb/OdDbObjectIterator.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
constexpr double kOtrackEngineTurn = 2.0 * std::numbers::pi;

// A tracking path: a line (through origin along direction) or a circle (an arc's
// extension), with the curve it tracks.
struct OtrackEnginePath
{
    bool circle = false;
    OdGePoint3d origin;
    OdGeVector3d direction; // unit, in the XY plane
    double radius = 0.0;
    CTqInputPointManagerImpl::OtrackCurve curve;
};

double otrackEngineDistance(const OdGePoint3d& a, const OdGePoint3d& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

OdGePoint3d otrackEngineFoot(const OtrackEnginePath& path, const OdGePoint3d& at)
{
    if (path.circle)
    {
        OdGeVector3d radial(at.x - path.origin.x, at.y - path.origin.y, 0.0);
        if (radial.isZeroLength())
            radial = OdGeVector3d::kXAxis;
        return path.origin + radial.normal() * path.radius;
    }
    const OdGeVector3d offset(at.x - path.origin.x, at.y - path.origin.y, 0.0);
    return path.origin + path.direction * offset.dotProduct(path.direction);
}

// The paths a curve of the drawing gives at a point: its extension past the end
// nearer to the point (lines and arcs), and the parallel through the rubber line's
// start (lines).
void otrackEngineCurvePaths(const CTqOtrackEngine::Request& request, const OdDbEntity* entity,
                            std::vector<OtrackEnginePath>& paths)
{
    if (const OdDbLine* line = OdDbLine::cast(entity).get())
    {
        const OdGePoint3d start = line->startPoint();
        const OdGePoint3d end = line->endPoint();
        OdGeVector3d along(end.x - start.x, end.y - start.y, 0.0);
        if (along.isZeroLength())
            return;
        const double length = along.length();
        along.normalize();
        if (request.extension)
        {
            const double t = OdGeVector3d(request.at.x - start.x, request.at.y - start.y, 0.0)
                                 .dotProduct(along);
            // Only past an end is the path an extension.
            if (t < 0.0 || t > length)
            {
                OtrackEnginePath path;
                path.origin = start;
                path.direction = along;
                path.curve.mode = CTqOsnapPoint::kExtension;
                path.curve.basePoint = t < 0.0 ? start : end;
                paths.push_back(path);
            }
        }
        if (request.parallel && request.rubberStart)
        {
            OtrackEnginePath path;
            path.origin = *request.rubberStart;
            path.direction = along;
            path.curve.mode = CTqOsnapPoint::kParallel;
            path.curve.basePoint = *request.rubberStart;
            paths.push_back(path);
        }
        return;
    }
    if (const OdDbArc* arc = OdDbArc::cast(entity).get(); arc != nullptr && request.extension)
    {
        OdGePoint3d start;
        OdGePoint3d end;
        arc->getStartPoint(start);
        arc->getEndPoint(end);
        const OdGePoint3d center = arc->center();
        // Past the ends: the point's angle lies outside the arc's sweep.
        const double angle = std::atan2(request.at.y - center.y, request.at.x - center.x);
        double sweep = arc->endAngle() - arc->startAngle();
        while (sweep <= 0.0)
            sweep += kOtrackEngineTurn;
        double offset = std::fmod(angle - arc->startAngle(), kOtrackEngineTurn);
        if (offset < 0.0)
            offset += kOtrackEngineTurn;
        if (offset <= sweep)
            return;
        OtrackEnginePath path;
        path.circle = true;
        path.origin = center;
        path.radius = arc->radius();
        path.curve.mode = CTqOsnapPoint::kExtension;
        path.curve.basePoint =
            otrackEngineDistance(request.at, start) <= otrackEngineDistance(request.at, end) ? start
                                                                                              : end;
        paths.push_back(path);
    }
}
} // namespace

std::optional<CTqOtrackEngine::Result> CTqOtrackEngine::Find(const Request& request)
{
    if (request.aperture <= 0.0)
        return std::nullopt;
    std::vector<OtrackEnginePath> paths;
    if (request.tracking)
        for (std::size_t i = 0; i < request.basePoints.size(); ++i)
            for (const OdGeVector3d& direction : {OdGeVector3d::kXAxis, OdGeVector3d::kYAxis})
            {
                OtrackEnginePath path;
                path.origin = request.basePoints[i];
                path.direction = direction;
                path.curve.mode = i < request.baseModes.size() ? request.baseModes[i] : 0;
                path.curve.basePoint = request.basePoints[i];
                paths.push_back(path);
            }
    if (request.extension || (request.parallel && request.rubberStart))
    {
        auto visit = [&](const OdDbObjectId& id)
        {
            OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
            if (!entity.isNull() && entity->visibility() == OdDb::kVisible)
                otrackEngineCurvePaths(request, entity.get(), paths);
        };
        if (request.curves != nullptr)
            for (const OdDbObjectId& id : *request.curves)
                visit(id);
        else if (OdDbBlockTableRecordPtr block =
                     OdDbBlockTableRecord::cast(request.blockId.openObject().get());
                 !block.isNull())
            for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step())
                visit(it->objectId());
    }

    // The paths that pass within the aperture, nearest first.
    struct Near
    {
        const OtrackEnginePath* path;
        OdGePoint3d foot;
        double distance;
    };
    std::vector<Near> near;
    for (const OtrackEnginePath& path : paths)
    {
        const OdGePoint3d foot = otrackEngineFoot(path, request.at);
        const double distance = otrackEngineDistance(foot, request.at);
        if (distance <= request.aperture)
            near.push_back({&path, foot, distance});
    }
    if (near.empty())
        return std::nullopt;
    std::stable_sort(near.begin(), near.end(),
                     [](const Near& a, const Near& b) { return a.distance < b.distance; });

    Result result;
    result.point = near.front().foot;
    result.point.z = request.at.z;
    result.curves.push_back(near.front().path->curve);
    // Two straight paths that cross near the point: their crossing.
    const OtrackEnginePath& first = *near.front().path;
    for (std::size_t i = 1; request.crossings && i < near.size() && !first.circle; ++i)
    {
        const OtrackEnginePath& second = *near[i].path;
        if (second.circle)
            continue;
        const double det = first.direction.x * second.direction.y - first.direction.y * second.direction.x;
        if (std::fabs(det) < 1e-9)
            continue;
        const double dx = second.origin.x - first.origin.x;
        const double dy = second.origin.y - first.origin.y;
        const double t = (dx * second.direction.y - dy * second.direction.x) / det;
        OdGePoint3d crossing = first.origin + first.direction * t;
        crossing.z = request.at.z;
        if (otrackEngineDistance(crossing, request.at) <= request.aperture)
        {
            result.point = crossing;
            result.curves.push_back(second.curve);
        }
        break;
    }
    return result;
}

OdDbObjectId CTqOtrackEngine::LineUnder(const OdDbObjectId& blockId, const OdGePoint3d& at,
                                        double aperture)
{
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(blockId.openObject().get());
    if (block.isNull())
        return OdDbObjectId();
    OdDbObjectId found;
    double best = aperture;
    for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step())
    {
        OdDbEntityPtr entity = it->entity();
        if (entity.isNull() || OdDbLine::cast(entity.get()).isNull() ||
            entity->visibility() != OdDb::kVisible)
            continue;
        const std::optional<double> distance = CTqOsnapEngine::CurveDistance(entity.get(), at);
        if (distance && *distance <= best)
        {
            best = *distance;
            found = it->objectId();
        }
    }
    return found;
}
