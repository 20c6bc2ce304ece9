#include <OdDb/OdDbXline.h>

#include <OdGe/OdGeLine3d.h>
#include <OdGe/OdGeRay3d.h>

#include "GeoEntityUtil.h"
#include "GeoExtentsHook.h"
#include "GeoIntersect.h"

#include <algorithm>
#include <limits>

ODDB_DEFINE_MEMBERS(OdDbXline, OdDbCurve, L"XLINE")

namespace
{
const OdDbFieldDef kBase{OdDbXline::kMarker, 10, 0.0, 0.0, 0.0};
const OdDbFieldDef kDir{OdDbXline::kMarker, 11, 1.0, 0.0, 0.0};
const OdDbFieldTable s_fields(OdDbXline::kMarker, {kBase, kDir});
const double kLowerParam = -std::numeric_limits<double>::infinity();
} // namespace

OdDbXline::OdDbXline()
{
    appendSubclassMarker(kMarker);
}

OdGePoint3d OdDbXline::basePoint() const
{
    return fieldPoint(kBase);
}

void OdDbXline::setBasePoint(const OdGePoint3d& point)
{
    setFieldPoint(kBase, point);
}

OdGeVector3d OdDbXline::unitDir() const
{
    return fieldVector(kDir).normal();
}

void OdDbXline::setUnitDir(const OdGeVector3d& direction)
{
    if (direction.isZeroLength())
        throw OdError(eInvalidInput);
    setFieldVector(kDir, direction.normal());
}

OdResult OdDbXline::getStartParam(double& param) const
{
    param = kLowerParam;
    return eOk;
}

OdResult OdDbXline::getEndParam(double& param) const
{
    param = std::numeric_limits<double>::infinity();
    return eOk;
}

OdResult OdDbXline::getPointAtParam(double param, OdGePoint3d& point) const
{
    if (param < kLowerParam)
        return eInvalidInput;
    point = basePoint() + unitDir() * param;
    return eOk;
}

OdResult OdDbXline::getParamAtPoint(const OdGePoint3d& point, double& param) const
{
    const double t = (point - basePoint()).dotProduct(unitDir());
    if (t < kLowerParam - 1e-9 ||
        !(basePoint() + unitDir() * t).isEqualTo(point, OdGeTol(1e-9 * (1.0 + std::fabs(t)))))
        return eInvalidInput;
    param = std::max(t, kLowerParam);
    return eOk;
}

OdResult OdDbXline::getDistAtParam(double param, double& dist) const
{
    dist = param;
    return eOk;
}

OdResult OdDbXline::getParamAtDist(double dist, double& param) const
{
    param = dist;
    return eOk;
}

OdResult OdDbXline::getFirstDeriv(double, OdGeVector3d& deriv) const
{
    deriv = unitDir();
    return eOk;
}

OdResult OdDbXline::getSecondDeriv(double, OdGeVector3d& deriv) const
{
    deriv = OdGeVector3d::kIdentity;
    return eOk;
}

OdResult OdDbXline::getClosestPointTo(const OdGePoint3d& givenPoint, OdGePoint3d& pointOnCurve,
                                      bool extend) const
{
    if (extend || kLowerParam < 0.0)
        pointOnCurve = OdGeLine3d(basePoint(), unitDir()).closestPointTo(givenPoint);
    else
        pointOnCurve = OdGeRay3d(basePoint(), unitDir()).closestPointTo(givenPoint);
    return eOk;
}

OdResult OdDbXline::getArea(double& area) const
{
    area = 0.0;
    return eOk;
}

OdResult OdDbXline::transformBy(const OdGeMatrix3d& xform)
{
    const OdGeVector3d dir = xform * unitDir();
    if (dir.isZeroLength())
        return eInvalidInput;
    assertWriteEnabled();
    OdGePoint3d base = basePoint();
    setFieldPoint(kBase, base.transformBy(xform));
    setFieldVector(kDir, dir.normal());
    return eOk;
}

OdResult OdDbXline::getGeomExtents(OdGeExtents3d& extents) const
{
    return oddbgeo::extentsThroughHook(this, extents,
                                       [this](OdGeExtents3d& box)
                                       {
                                           box = OdGeExtents3d();
                                           return eInvalidExtents;
                                       });
}

OdResult OdDbXline::getGripPoints(OdGePoint3dArray& gripPoints) const
{
    gripPoints.append(basePoint());
    gripPoints.append(basePoint() + unitDir());
    return eOk;
}

OdResult OdDbXline::getOsnapPoints(OdDb::OsnapMode osnapMode, OdGsMarker gsSelectionMark,
                                   const OdGePoint3d& pickPoint, const OdGePoint3d& lastPoint,
                                   const OdGeMatrix3d& viewXform,
                                   OdGePoint3dArray& snapPoints) const
{
    // The base point is the ray's end and the infinite line's middle.
    if (osnapMode == (kLowerParam < 0.0 ? OdDb::kOsModeMid : OdDb::kOsModeEnd))
    {
        snapPoints.append(basePoint());
        return eOk;
    }
    if (osnapMode == OdDb::kOsModeNear)
        return OdDbCurve::getOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint,
                                         viewXform, snapPoints);
    return eOk;
}

OdResult OdDbXline::intersectWith(const OdDbEntity* pEntity, OdDb::Intersect intType,
                                  OdGePoint3dArray& points, OdGsMarker, OdGsMarker) const
{
    return oddbgeo::intersectEntities(this, pEntity, intType, points);
}
