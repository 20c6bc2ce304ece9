#include <OdDb/OdDbRay.h>

#include <OdGi/OdGiWorldDraw.h>
#include <OdGi/OdGiWorldGeometry.h>

#include "GeoLineCurve.h"

ODDB_DEFINE_MEMBERS(OdDbRay, OdDbCurve, L"RAY")

namespace
{
const oddbgeo::LineCurve<OdDbRay> s_line(0.0);
} // namespace

OdDbRay::OdDbRay()
{
    appendSubclassMarker(kMarker);
}

OdGePoint3d OdDbRay::basePoint() const
{
    return s_line.basePoint(*this);
}

void OdDbRay::setBasePoint(const OdGePoint3d& point)
{
    s_line.setBasePoint(*this, point);
}

OdGeVector3d OdDbRay::unitDir() const
{
    return s_line.unitDir(*this);
}

void OdDbRay::setUnitDir(const OdGeVector3d& direction)
{
    s_line.setUnitDir(*this, direction);
}

OdResult OdDbRay::getStartParam(double& param) const
{
    return s_line.getStartParam(param);
}

OdResult OdDbRay::getEndParam(double& param) const
{
    return s_line.getEndParam(param);
}

OdResult OdDbRay::getPointAtParam(double param, OdGePoint3d& point) const
{
    return s_line.getPointAtParam(*this, param, point);
}

OdResult OdDbRay::getParamAtPoint(const OdGePoint3d& point, double& param) const
{
    return s_line.getParamAtPoint(*this, point, param);
}

OdResult OdDbRay::getDistAtParam(double param, double& dist) const
{
    return s_line.getDistAtParam(param, dist);
}

OdResult OdDbRay::getParamAtDist(double dist, double& param) const
{
    return s_line.getParamAtDist(dist, param);
}

OdResult OdDbRay::getFirstDeriv(double, OdGeVector3d& deriv) const
{
    return s_line.getFirstDeriv(*this, deriv);
}

OdResult OdDbRay::getSecondDeriv(double, OdGeVector3d& deriv) const
{
    return s_line.getSecondDeriv(deriv);
}

OdResult OdDbRay::getClosestPointTo(const OdGePoint3d& givenPoint, OdGePoint3d& pointOnCurve,
                                    bool extend) const
{
    return s_line.getClosestPointTo(*this, givenPoint, pointOnCurve, extend);
}

OdResult OdDbRay::getArea(double& area) const
{
    return s_line.getArea(area);
}

OdResult OdDbRay::transformBy(const OdGeMatrix3d& xform)
{
    return s_line.transformBy(*this, xform);
}

OdResult OdDbRay::getGeomExtents(OdGeExtents3d& extents) const
{
    return s_line.getGeomExtents(*this, extents);
}

OdResult OdDbRay::getGripPoints(OdGePoint3dArray& gripPoints) const
{
    return s_line.getGripPoints(*this, gripPoints);
}

OdResult OdDbRay::getOsnapPoints(OdDb::OsnapMode osnapMode, OdGsMarker gsSelectionMark,
                                 const OdGePoint3d& pickPoint, const OdGePoint3d& lastPoint,
                                 const OdGeMatrix3d& viewXform, OdGePoint3dArray& snapPoints) const
{
    return s_line.getOsnapPoints(*this, osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform,
                                 snapPoints);
}

OdResult OdDbRay::intersectWith(const OdDbEntity* pEntity, OdDb::Intersect intType,
                                OdGePoint3dArray& points, OdGsMarker, OdGsMarker) const
{
    return s_line.intersectWith(*this, pEntity, intType, points);
}

bool OdDbRay::subWorldDraw(OdGiWorldDraw* pWd) const
{
    pWd->geometry().ray(basePoint(), secondPoint());
    return true;
}
