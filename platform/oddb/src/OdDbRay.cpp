#include <OdDb/OdDbRay.h>

#include <OdGe/OdGeLine3d.h>
#include <OdGe/OdGeRay3d.h>

#include "GeoEntityUtil.h"
#include "GeoExtentsHook.h"
#include "GeoIntersect.h"

#include <algorithm>
#include <limits>

ODDB_DEFINE_MEMBERS(OdDbRay, OdDbCurve, L"RAY")

namespace
{
const OdDbFieldDef kBase{OdDbRay::kMarker, 10, 0.0, 0.0, 0.0};
const OdDbFieldDef kDir{OdDbRay::kMarker, 11, 1.0, 0.0, 0.0};
const OdDbFieldTable s_fields(OdDbRay::kMarker, {kBase, kDir});
const double kLowerParam = 0.0;
} // namespace

OdDbRay::OdDbRay()
{
    appendSubclassMarker(kMarker);
}

OdGePoint3d OdDbRay::basePoint() const
{
    return fieldPoint(kBase);
}

void OdDbRay::setBasePoint(const OdGePoint3d& point)
{
    setFieldPoint(kBase, point);
}

OdGeVector3d OdDbRay::unitDir() const
{
    return fieldVector(kDir).normal();
}

void OdDbRay::setUnitDir(const OdGeVector3d& direction)
{
    if (direction.isZeroLength())
        throw OdError(eInvalidInput);
    setFieldVector(kDir, direction.normal());
}

OdResult OdDbRay::getStartParam(double& param) const
{
    param = kLowerParam;
    return eOk;
}

OdResult OdDbRay::getEndParam(double& param) const
{
    param = std::numeric_limits<double>::infinity();
    return eOk;
}

OdResult OdDbRay::getPointAtParam(double param, OdGePoint3d& point) const
{
    if (param < kLowerParam)
        return eInvalidInput;
    point = basePoint() + unitDir() * param;
    return eOk;
}

OdResult OdDbRay::getParamAtPoint(const OdGePoint3d& point, double& param) const
{
    const double t = (point - basePoint()).dotProduct(unitDir());
    if (t < kLowerParam - 1e-9 ||
        !(basePoint() + unitDir() * t).isEqualTo(point, OdGeTol(1e-9 * (1.0 + std::fabs(t)))))
        return eInvalidInput;
    param = std::max(t, kLowerParam);
    return eOk;
}

OdResult OdDbRay::getDistAtParam(double param, double& dist) const
{
    dist = param;
    return eOk;
}

OdResult OdDbRay::getParamAtDist(double dist, double& param) const
{
    param = dist;
    return eOk;
}

OdResult OdDbRay::getFirstDeriv(double, OdGeVector3d& deriv) const
{
    deriv = unitDir();
    return eOk;
}

OdResult OdDbRay::getSecondDeriv(double, OdGeVector3d& deriv) const
{
    deriv = OdGeVector3d::kIdentity;
    return eOk;
}

OdResult OdDbRay::getClosestPointTo(const OdGePoint3d& givenPoint, OdGePoint3d& pointOnCurve,
                                    bool extend) const
{
    if (extend || kLowerParam < 0.0)
        pointOnCurve = OdGeLine3d(basePoint(), unitDir()).closestPointTo(givenPoint);
    else
        pointOnCurve = OdGeRay3d(basePoint(), unitDir()).closestPointTo(givenPoint);
    return eOk;
}

OdResult OdDbRay::getArea(double& area) const
{
    area = 0.0;
    return eOk;
}

OdResult OdDbRay::transformBy(const OdGeMatrix3d& xform)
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

OdResult OdDbRay::getGeomExtents(OdGeExtents3d& extents) const
{
    return oddbgeo::extentsThroughHook(this, extents,
                                       [this](OdGeExtents3d& box)
                                       {
                                           box = OdGeExtents3d();
                                           return eInvalidExtents;
                                       });
}

OdResult OdDbRay::getGripPoints(OdGePoint3dArray& gripPoints) const
{
    gripPoints.append(basePoint());
    gripPoints.append(basePoint() + unitDir());
    return eOk;
}

OdResult OdDbRay::getOsnapPoints(OdDb::OsnapMode osnapMode, OdGsMarker gsSelectionMark,
                                 const OdGePoint3d& pickPoint, const OdGePoint3d& lastPoint,
                                 const OdGeMatrix3d& viewXform, OdGePoint3dArray& snapPoints) const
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

OdResult OdDbRay::intersectWith(const OdDbEntity* pEntity, OdDb::Intersect intType,
                                OdGePoint3dArray& points, OdGsMarker, OdGsMarker) const
{
    return oddbgeo::intersectEntities(this, pEntity, intType, points);
}
