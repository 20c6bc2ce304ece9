#include <OdDb/OdDbXline.h>

#include <OdGi/OdGiWorldDraw.h>
#include <OdGi/OdGiWorldGeometry.h>

#include "GeoLineCurve.h"

ODDB_DEFINE_MEMBERS(OdDbXline, OdDbCurve, L"XLINE")

namespace
{
const oddbgeo::LineCurve<OdDbXline> s_xlineLine(-std::numeric_limits<double>::infinity());
} // namespace

OdDbXline::OdDbXline()
{
    appendSubclassMarker(kMarker);
}

OdGePoint3d OdDbXline::basePoint() const
{
    return s_xlineLine.basePoint(*this);
}

void OdDbXline::setBasePoint(const OdGePoint3d& point)
{
    s_xlineLine.setBasePoint(*this, point);
}

OdGeVector3d OdDbXline::unitDir() const
{
    return s_xlineLine.unitDir(*this);
}

void OdDbXline::setUnitDir(const OdGeVector3d& direction)
{
    s_xlineLine.setUnitDir(*this, direction);
}

OdResult OdDbXline::getStartParam(double& param) const
{
    return s_xlineLine.getStartParam(param);
}

OdResult OdDbXline::getEndParam(double& param) const
{
    return s_xlineLine.getEndParam(param);
}

OdResult OdDbXline::getPointAtParam(double param, OdGePoint3d& point) const
{
    return s_xlineLine.getPointAtParam(*this, param, point);
}

OdResult OdDbXline::getParamAtPoint(const OdGePoint3d& point, double& param) const
{
    return s_xlineLine.getParamAtPoint(*this, point, param);
}

OdResult OdDbXline::getDistAtParam(double param, double& dist) const
{
    return s_xlineLine.getDistAtParam(param, dist);
}

OdResult OdDbXline::getParamAtDist(double dist, double& param) const
{
    return s_xlineLine.getParamAtDist(dist, param);
}

OdResult OdDbXline::getFirstDeriv(double, OdGeVector3d& deriv) const
{
    return s_xlineLine.getFirstDeriv(*this, deriv);
}

OdResult OdDbXline::getSecondDeriv(double, OdGeVector3d& deriv) const
{
    return s_xlineLine.getSecondDeriv(deriv);
}

OdResult OdDbXline::getClosestPointTo(const OdGePoint3d& givenPoint, OdGePoint3d& pointOnCurve,
                                      bool extend) const
{
    return s_xlineLine.getClosestPointTo(*this, givenPoint, pointOnCurve, extend);
}

OdResult OdDbXline::getArea(double& area) const
{
    return s_xlineLine.getArea(area);
}

OdResult OdDbXline::transformBy(const OdGeMatrix3d& xform)
{
    return s_xlineLine.transformBy(*this, xform);
}

OdResult OdDbXline::getGeomExtents(OdGeExtents3d& extents) const
{
    return s_xlineLine.getGeomExtents(*this, extents);
}

OdResult OdDbXline::getGripPoints(OdGePoint3dArray& gripPoints) const
{
    return s_xlineLine.getGripPoints(*this, gripPoints);
}

OdResult OdDbXline::getOsnapPoints(OdDb::OsnapMode osnapMode, OdGsMarker gsSelectionMark,
                                   const OdGePoint3d& pickPoint, const OdGePoint3d& lastPoint,
                                   const OdGeMatrix3d& viewXform,
                                   OdGePoint3dArray& snapPoints) const
{
    return s_xlineLine.getOsnapPoints(*this, osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform,
                                 snapPoints);
}

OdResult OdDbXline::intersectWith(const OdDbEntity* pEntity, OdDb::Intersect intType,
                                  OdGePoint3dArray& points, OdGsMarker, OdGsMarker) const
{
    return s_xlineLine.intersectWith(*this, pEntity, intType, points);
}

bool OdDbXline::subWorldDraw(OdGiWorldDraw* pWd) const
{
    pWd->geometry().xline(basePoint(), secondPoint());
    return true;
}
