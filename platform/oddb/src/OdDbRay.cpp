#include <OdDb/OdDbRay.h>

#include <OdGi/OdGiWorldDraw.h>
#include <OdGi/OdGiWorldGeometry.h>

#include "GeoLineCurve.h"

ODDB_DEFINE_MEMBERS(OdDbRay, OdDbCurve, L"RAY")

namespace
{
const oddbgeo::LineCurve<OdDbRay> s_rayLine(0.0);
} // namespace

OdDbRay::OdDbRay()
{
    appendSubclassMarker(kMarker);
}

OdGePoint3d OdDbRay::basePoint() const
{
    return s_rayLine.basePoint(*this);
}

void OdDbRay::setBasePoint(const OdGePoint3d& point)
{
    s_rayLine.setBasePoint(*this, point);
}

OdGeVector3d OdDbRay::unitDir() const
{
    return s_rayLine.unitDir(*this);
}

void OdDbRay::setUnitDir(const OdGeVector3d& direction)
{
    s_rayLine.setUnitDir(*this, direction);
}

OdResult OdDbRay::getStartParam(double& param) const
{
    return s_rayLine.getStartParam(param);
}

OdResult OdDbRay::getEndParam(double& param) const
{
    return s_rayLine.getEndParam(param);
}

OdResult OdDbRay::getPointAtParam(double param, OdGePoint3d& point) const
{
    return s_rayLine.getPointAtParam(*this, param, point);
}

OdResult OdDbRay::getParamAtPoint(const OdGePoint3d& point, double& param) const
{
    return s_rayLine.getParamAtPoint(*this, point, param);
}

OdResult OdDbRay::getDistAtParam(double param, double& dist) const
{
    return s_rayLine.getDistAtParam(param, dist);
}

OdResult OdDbRay::getParamAtDist(double dist, double& param) const
{
    return s_rayLine.getParamAtDist(dist, param);
}

OdResult OdDbRay::getFirstDeriv(double, OdGeVector3d& deriv) const
{
    return s_rayLine.getFirstDeriv(*this, deriv);
}

OdResult OdDbRay::getSecondDeriv(double, OdGeVector3d& deriv) const
{
    return s_rayLine.getSecondDeriv(deriv);
}

OdResult OdDbRay::getClosestPointTo(const OdGePoint3d& givenPoint, OdGePoint3d& pointOnCurve,
                                    bool extend) const
{
    return s_rayLine.getClosestPointTo(*this, givenPoint, pointOnCurve, extend);
}

OdResult OdDbRay::getArea(double& area) const
{
    return s_rayLine.getArea(area);
}

OdResult OdDbRay::transformBy(const OdGeMatrix3d& xform)
{
    return s_rayLine.transformBy(*this, xform);
}

OdResult OdDbRay::getGeomExtents(OdGeExtents3d& extents) const
{
    return s_rayLine.getGeomExtents(*this, extents);
}

OdResult OdDbRay::getGripPoints(OdGePoint3dArray& gripPoints) const
{
    return s_rayLine.getGripPoints(*this, gripPoints);
}

OdResult OdDbRay::getOsnapPoints(OdDb::OsnapMode osnapMode, OdGsMarker gsSelectionMark,
                                 const OdGePoint3d& pickPoint, const OdGePoint3d& lastPoint,
                                 const OdGeMatrix3d& viewXform, OdGePoint3dArray& snapPoints) const
{
    return s_rayLine.getOsnapPoints(*this, osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform,
                                 snapPoints);
}

OdResult OdDbRay::intersectWith(const OdDbEntity* pEntity, OdDb::Intersect intType,
                                OdGePoint3dArray& points, OdGsMarker, OdGsMarker) const
{
    return s_rayLine.intersectWith(*this, pEntity, intType, points);
}

bool OdDbRay::subWorldDraw(OdGiWorldDraw* pWd) const
{
    pWd->geometry().ray(basePoint(), secondPoint());
    return true;
}
