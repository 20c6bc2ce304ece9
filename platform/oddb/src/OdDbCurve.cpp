/*
 * Gives curve entities their shared behaviour on top of a few primitive queries. The parameter,
 * distance, derivative and area queries answer eNotApplicable here, so a concrete curve has to
 * override the ones it can support. The point-based queries are built by chaining two primitives
 * and pass on the first error. Projected nearest-point search, object snaps and intersections rest
 * on those same queries or hand the work to the oddbgeo helpers.
 */
#include <OdDb/OdDbCurve.h>

#include "GeoConicPieces.h"
#include "GeoIntersect.h"

#include <algorithm>
#include <cmath>

ODDB_NO_CONS_DEFINE_MEMBERS(OdDbCurve, OdDbEntity)

namespace
{

// Samples of the projected nearest-point search before refinement.
constexpr int kProjectedSamples = 256;
// Upper limit only: each pass keeps about 0.618 of the bracket, so 100 passes would shrink it by a
// factor near 1e-21. The width test in the loop can stop it sooner.
constexpr int kRefineSteps = 100;

} // namespace

bool OdDbCurve::isClosed() const
{
    return false;
}

bool OdDbCurve::isPeriodic() const
{
    return false;
}

OdResult OdDbCurve::getStartParam(double&) const
{
    return eNotApplicable;
}

OdResult OdDbCurve::getEndParam(double&) const
{
    return eNotApplicable;
}

OdResult OdDbCurve::getPointAtParam(double, OdGePoint3d&) const
{
    return eNotApplicable;
}

OdResult OdDbCurve::getParamAtPoint(const OdGePoint3d&, double&) const
{
    return eNotApplicable;
}

OdResult OdDbCurve::getDistAtParam(double, double&) const
{
    return eNotApplicable;
}

OdResult OdDbCurve::getParamAtDist(double, double&) const
{
    return eNotApplicable;
}

OdResult OdDbCurve::getFirstDeriv(double, OdGeVector3d&) const
{
    return eNotApplicable;
}

OdResult OdDbCurve::getSecondDeriv(double, OdGeVector3d&) const
{
    return eNotApplicable;
}

OdResult OdDbCurve::getClosestPointTo(const OdGePoint3d&, OdGePoint3d&, bool) const
{
    return eNotApplicable;
}

OdResult OdDbCurve::getArea(double&) const
{
    return eNotApplicable;
}

// Works for any curve that overrides getStartParam and getPointAtParam. If the parameter query
// fails, its error is returned and the point is left alone.
OdResult OdDbCurve::getStartPoint(OdGePoint3d& point) const
{
    double param = 0.0;
    const OdResult res = getStartParam(param);
    return res == eOk ? getPointAtParam(param, point) : res;
}

OdResult OdDbCurve::getEndPoint(OdGePoint3d& point) const
{
    double param = 0.0;
    const OdResult res = getEndParam(param);
    return res == eOk ? getPointAtParam(param, point) : res;
}

OdResult OdDbCurve::getDistAtPoint(const OdGePoint3d& point, double& dist) const
{
    double param = 0.0;
    const OdResult res = getParamAtPoint(point, param);
    return res == eOk ? getDistAtParam(param, dist) : res;
}

OdResult OdDbCurve::getPointAtDist(double dist, OdGePoint3d& point) const
{
    double param = 0.0;
    const OdResult res = getParamAtDist(dist, param);
    return res == eOk ? getPointAtParam(param, point) : res;
}

OdResult OdDbCurve::getFirstDeriv(const OdGePoint3d& point, OdGeVector3d& deriv) const
{
    double param = 0.0;
    const OdResult res = getParamAtPoint(point, param);
    return res == eOk ? getFirstDeriv(param, deriv) : res;
}

OdResult OdDbCurve::getSecondDeriv(const OdGePoint3d& point, OdGeVector3d& deriv) const
{
    double param = 0.0;
    const OdResult res = getParamAtPoint(point, param);
    return res == eOk ? getSecondDeriv(param, deriv) : res;
}

OdResult OdDbCurve::getClosestPointTo(const OdGePoint3d& givenPoint, const OdGeVector3d& direction,
                                      OdGePoint3d& pointOnCurve, bool extend) const
{
    // A zero vector has no unit form, and the projection below needs one.
    if (direction.isZeroLength())
        return eInvalidInput;
    const OdGeVector3d dir = direction.normal();
    double start = 0.0;
    double end = 0.0;
    // Without a parameter range there is nothing to sample, so the plain nearest-point search
    // answers and the direction plays no part.
    if (getStartParam(start) != eOk || getEndParam(end) != eOk)
        return getClosestPointTo(givenPoint, pointOnCurve, extend);
    const auto projectedDist = [&](double param)
    {
        OdGePoint3d p;
        getPointAtParam(param, p);
        const OdGeVector3d v = p - givenPoint;
        // Subtracting the part along dir leaves the offset as seen in the projection plane. With v
        // = (3, 4, 12) and dir = (0, 0, 1) that is (3, 4, 0), so the distance is 5.
        return (v - dir * v.dotProduct(dir)).length();
    };
    // Sampling finds the basin, a golden-section search refines it.
    double best = start;
    double bestDist = projectedDist(start);
    const double step = (end - start) / kProjectedSamples;
    for (int i = 1; i <= kProjectedSamples; ++i)
    {
        const double t = start + step * i;
        const double d = projectedDist(t);
        // Strictly less, so among equal samples the one nearest the start wins.
        if (d < bestDist)
        {
            best = t;
            bestDist = d;
        }
    }
    // The bracket spans one sample step on either side of the best one, cut off at the ends of the
    // curve.
    double lo = std::max(start, best - step);
    double hi = std::min(end, best + step);
    // About 0.618. For a bracket from 0 to 1 the probes fall at 0.382 and 0.618, and the side
    // beyond the worse probe is dropped.
    const double ratio = (std::sqrt(5.0) - 1.0) / 2.0;
    for (int i = 0; i < kRefineSteps && hi - lo > 1e-15 * (1.0 + std::fabs(hi)); ++i)
    {
        const double a = hi - ratio * (hi - lo);
        const double b = lo + ratio * (hi - lo);
        if (projectedDist(a) < projectedDist(b))
            hi = b;
        else
            lo = a;
    }
    const double refined = 0.5 * (lo + hi);
    // Golden section expects a single minimum in the bracket. Where that does not hold, the
    // refined point may be worse than the sample, which is then kept.
    return getPointAtParam(projectedDist(refined) <= bestDist ? refined : best, pointOnCurve);
}

bool OdDbCurve::getOwnOsnapPoints(OdDb::OsnapMode, OdGePoint3dArray&) const
{
    return false;
}

OdResult OdDbCurve::getOsnapPoints(OdDb::OsnapMode osnapMode, OdGsMarker,
                                   const OdGePoint3d& pickPoint, const OdGePoint3d& lastPoint,
                                   const OdGeMatrix3d&, OdGePoint3dArray& snapPoints) const
{
    // A curve with snap points of its own returns true here, and the general cases below are then
    // skipped.
    if (getOwnOsnapPoints(osnapMode, snapPoints))
        return eOk;
    OdGePoint3d p;
    switch (osnapMode)
    {
    case OdDb::kOsModeEnd:
        // A closed curve has no ends to snap to, and the midpoint case leaves it out for the same
        // reason.
        if (!isClosed())
        {
            if (getStartPoint(p) == eOk)
                snapPoints.append(p);
            if (getEndPoint(p) == eOk)
                snapPoints.append(p);
        }
        break;
    case OdDb::kOsModeMid:
    {
        double startParam = 0.0;
        double endParam = 0.0;
        double endDist = 0.0;
        // The middle is taken by length, not by parameter: a curve 10 long gives the point at
        // distance 5. If one of the queries fails, no point is added.
        if (!isClosed() && getStartParam(startParam) == eOk && getEndParam(endParam) == eOk &&
            getDistAtParam(endParam, endDist) == eOk && getPointAtDist(endDist / 2.0, p) == eOk)
            snapPoints.append(p);
        break;
    }
    case OdDb::kOsModeNear:
        if (getClosestPointTo(pickPoint, p) == eOk)
            snapPoints.append(p);
        break;
    // Perpendicular and tangent snaps start from the previous point, while the nearest snap uses
    // the pick point.
    case OdDb::kOsModePerp:
        oddbgeo::conicPerpendicularPoints(this, lastPoint, snapPoints);
        break;
    case OdDb::kOsModeTan:
        oddbgeo::conicTangentPoints(this, lastPoint, snapPoints);
        break;
    default:
        break;
    }
    // Success does not mean that a point was found; callers have to look at the array.
    return eOk;
}

OdResult OdDbCurve::intersectWith(const OdDbEntity* pEntity, OdDb::Intersect intType,
                                  OdGePoint3dArray& points, OdGsMarker, OdGsMarker) const
{
    return oddbgeo::intersectEntities(this, pEntity, intType, points);
}

OdResult OdDbCurve::intersectWith(const OdDbEntity* pEntity, OdDb::Intersect intType,
                                  const OdGePlane& projPlane, OdGePoint3dArray& points, OdGsMarker,
                                  OdGsMarker) const
{
    return oddbgeo::intersectProjected(this, pEntity, intType, projPlane, points);
}
