/*
 * Shared behaviour of the ray and the infinite line: a base point and a direction kept as DXF
 * fields under the subclass marker, plus a lower parameter limit. The parameter is the signed
 * distance from the base point along the unit direction, and every curve query is worked out from
 * that. The sign of the limit tells the two shapes apart: negative means the line also runs
 * backwards from its base.
 */
#include <OdDb/OdDbInfiniteLine.h>
#include <OdDb/OdDbFieldDef.h>
#include <OdDb/OdDbRay.h>
#include <OdDb/OdDbXline.h>
#include <OdGe/OdGeLine3d.h>
#include <OdGe/OdGeRay3d.h>

#include "GeoIntersect.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
OdDbFieldDef lineBaseField(const OdChar* marker)
{
    return {marker, 10, 0.0, 0.0, 0.0};
}

// The default is the X axis rather than zero, so a new entity has a direction that can be
// normalised.
OdDbFieldDef lineDirField(const OdChar* marker)
{
    return {marker, 11, 1.0, 0.0, 0.0};
}

const OdDbFieldTable s_rayFields(OdDbRay::kMarker,
                                 {lineBaseField(OdDbRay::kMarker), lineDirField(OdDbRay::kMarker)});
const OdDbFieldTable s_xlineFields(OdDbXline::kMarker, {lineBaseField(OdDbXline::kMarker),
                                                        lineDirField(OdDbXline::kMarker)});
} // namespace

OdDbInfiniteLine::OdDbInfiniteLine(const OdChar* marker, double lowerParam)
    : m_marker(marker), m_lowerParam(lowerParam)
{
    appendSubclassMarker(marker);
}

OdGePoint3d OdDbInfiniteLine::basePoint() const
{
    return fieldPoint(lineBaseField(m_marker));
}

void OdDbInfiniteLine::setBasePoint(const OdGePoint3d& point)
{
    setFieldPoint(lineBaseField(m_marker), point);
}

OdGeVector3d OdDbInfiniteLine::unitDir() const
{
    // Normalised on each read, so parameters stay true distances even if the stored vector is not
    // of unit length.
    return fieldVector(lineDirField(m_marker)).normal();
}

void OdDbInfiniteLine::setUnitDir(const OdGeVector3d& direction)
{
    // A zero vector has no direction to normalise, so it is refused before the field changes.
    if (direction.isZeroLength())
        throw OdError(eInvalidInput);
    setFieldVector(lineDirField(m_marker), direction.normal());
}

OdResult OdDbInfiniteLine::getStartParam(double& param) const
{
    param = m_lowerParam;
    return eOk;
}

OdResult OdDbInfiniteLine::getEndParam(double& param) const
{
    // There is no far end; callers must be ready for an infinite parameter.
    param = std::numeric_limits<double>::infinity();
    return eOk;
}

// With base (1,0,0) and direction (0,1,0), parameter 3 gives (1,3,0). A parameter below the lower
// limit is refused and leaves the point untouched.
OdResult OdDbInfiniteLine::getPointAtParam(double param, OdGePoint3d& point) const
{
    if (param < m_lowerParam)
        return eInvalidInput;
    point = basePoint() + unitDir() * param;
    return eOk;
}

OdResult OdDbInfiniteLine::getParamAtPoint(const OdGePoint3d& point, double& param) const
{
    const OdGePoint3d base = basePoint();
    const OdGeVector3d dir = unitDir();
    // Projects the point onto the line; the point counts as on the curve only if the projected
    // foot coincides with it.
    const double t = (point - base).dotProduct(dir);
    // The tolerance grows with distance to absorb rounding in large coordinates: at t = 999 it is
    // 1e-6.
    if (t < m_lowerParam - 1e-9 ||
        !(base + dir * t).isEqualTo(point, OdGeTol(1e-9 * (1.0 + std::fabs(t)))))
        return eInvalidInput;
    // Clamps a value let through by the tolerance: with a limit of 0, t = -5e-10 becomes 0, which
    // getPointAtParam accepts.
    param = std::max(t, m_lowerParam);
    return eOk;
}

OdResult OdDbInfiniteLine::getFirstDeriv(double, OdGeVector3d& deriv) const
{
    deriv = unitDir();
    return eOk;
}

OdResult OdDbInfiniteLine::getClosestPointTo(const OdGePoint3d& givenPoint,
                                             OdGePoint3d& pointOnCurve, bool extend) const
{
    // Extending a ray lets the answer fall behind its base point, so it is treated as a full line.
    if (extend || m_lowerParam < 0.0)
        pointOnCurve = OdGeLine3d(basePoint(), unitDir()).closestPointTo(givenPoint);
    else
        pointOnCurve = OdGeRay3d(basePoint(), unitDir()).closestPointTo(givenPoint);
    return eOk;
}

OdResult OdDbInfiniteLine::transformBy(const OdGeMatrix3d& xform)
{
    // Checked before anything is written, so a matrix that collapses the direction leaves the
    // entity unchanged.
    const OdGeVector3d dir = xform * unitDir();
    if (dir.isZeroLength())
        return eInvalidInput;
    assertWriteEnabled();
    OdGePoint3d base = basePoint();
    setFieldPoint(lineBaseField(m_marker), base.transformBy(xform));
    // Scaling is dropped from the direction, so after a scale by 2 a point's parameter doubles
    // along with its distance.
    setFieldVector(lineDirField(m_marker), dir.normal());
    return eOk;
}

// An unbounded curve has no box, so the extents are reset to empty and an error is returned.
OdResult OdDbInfiniteLine::noFiniteExtents(OdGeExtents3d& extents)
{
    extents = OdGeExtents3d();
    return eInvalidExtents;
}

OdResult OdDbInfiniteLine::getGripPoints(OdGePoint3dArray& gripPoints) const
{
    gripPoints.append(basePoint());
    // The second grip lies one unit along the direction, giving a handle to turn the line by.
    gripPoints.append(basePoint() + unitDir());
    return eOk;
}

bool OdDbInfiniteLine::getOwnOsnapPoints(OdDb::OsnapMode osnapMode,
                                         OdGePoint3dArray& snapPoints) const
{
    // The base point is the ray's end and the infinite line's middle.
    if (osnapMode == (m_lowerParam < 0.0 ? OdDb::kOsModeMid : OdDb::kOsModeEnd))
    {
        snapPoints.append(basePoint());
        return true;
    }
    // True without points means the mode is settled with nothing to snap to; false leaves near and
    // perpendicular to the caller.
    return osnapMode != OdDb::kOsModeNear && osnapMode != OdDb::kOsModePerp;
}

OdResult OdDbInfiniteLine::intersectWith(const OdDbEntity* pEntity, OdDb::Intersect intType,
                                         OdGePoint3dArray& points, OdGsMarker, OdGsMarker) const
{
    return oddbgeo::intersectEntities(this, pEntity, intType, points);
}
