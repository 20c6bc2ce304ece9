#include <OdDb/OdDbLine.h>

#include <OdGe/OdGeLine3d.h>
#include <OdGe/OdGeLineSeg3d.h>

#include "GeoEntityUtil.h"
#include "GiDrawUtil.h"
#include "GeoExtentsHook.h"
#include "GeoIntersect.h"

ODDB_DEFINE_MEMBERS(OdDbLine, OdDbCurve, L"LINE")

namespace
{
const OdDbFieldDef kLineThickness{OdDbLine::kMarker, 39, 0.0};
const OdDbFieldDef kLineStart{OdDbLine::kMarker, 10, 0.0, 0.0, 0.0};
const OdDbFieldDef kLineEnd{OdDbLine::kMarker, 11, 0.0, 0.0, 0.0};
const OdDbFieldDef kLineNormal{OdDbLine::kMarker, 210, 0.0, 0.0, 1.0};
const OdDbFieldTable s_lineFields(OdDbLine::kMarker, {kLineThickness, kLineStart, kLineEnd, kLineNormal});
} // namespace

OdDbLine::OdDbLine()
{
    appendSubclassMarker(kMarker);
}

OdGePoint3d OdDbLine::startPoint() const
{
    return fieldPoint(kLineStart);
}

void OdDbLine::setStartPoint(const OdGePoint3d& point)
{
    setFieldPoint(kLineStart, point);
}

OdGePoint3d OdDbLine::endPoint() const
{
    return fieldPoint(kLineEnd);
}

void OdDbLine::setEndPoint(const OdGePoint3d& point)
{
    setFieldPoint(kLineEnd, point);
}

ODDBGEO_DEFINE_THICKNESS_NORMAL(OdDbLine, kLineThickness, kLineNormal)

OdResult OdDbLine::getStartParam(double& param) const
{
    param = 0.0;
    return eOk;
}

OdResult OdDbLine::getEndParam(double& param) const
{
    param = startPoint().distanceTo(endPoint());
    return eOk;
}

OdResult OdDbLine::getPointAtParam(double param, OdGePoint3d& point) const
{
    const OdGeVector3d dir = (endPoint() - startPoint()).normal();
    point = startPoint() + dir * param;
    return eOk;
}

OdResult OdDbLine::getParamAtPoint(const OdGePoint3d& point, double& param) const
{
    const OdGeLine3d carrier(startPoint(), endPoint());
    if (!carrier.isOn(point, OdGeTol(1e-9 * (1.0 + startPoint().distanceTo(endPoint())))))
        return eInvalidInput;
    param = (point - startPoint()).dotProduct((endPoint() - startPoint()).normal());
    return eOk;
}

OdResult OdDbLine::getFirstDeriv(double, OdGeVector3d& deriv) const
{
    deriv = (endPoint() - startPoint()).normal();
    return eOk;
}

OdResult OdDbLine::getClosestPointTo(const OdGePoint3d& givenPoint, OdGePoint3d& pointOnCurve,
                                     bool extend) const
{
    if (extend && !startPoint().isEqualTo(endPoint()))
        pointOnCurve = OdGeLine3d(startPoint(), endPoint()).closestPointTo(givenPoint);
    else
        pointOnCurve = OdGeLineSeg3d(startPoint(), endPoint()).closestPointTo(givenPoint);
    return eOk;
}

OdResult OdDbLine::transformBy(const OdGeMatrix3d& xform)
{
    assertWriteEnabled();
    OdGePoint3d start = startPoint();
    OdGePoint3d end = endPoint();
    OdGeVector3d n = normal();
    setStartPoint(start.transformBy(xform));
    setEndPoint(end.transformBy(xform));
    n.transformBy(xform);
    if (!n.isZeroLength())
        setNormal(n);
    return eOk;
}

OdResult OdDbLine::getGeomExtents(OdGeExtents3d& extents) const
{
    return oddbgeo::extentsThroughHook(this, extents,
                                       [this](OdGeExtents3d& box)
                                       {
                                           box = OdGeExtents3d();
                                           box.addPoint(startPoint());
                                           box.addPoint(endPoint());
                                           oddbgeo::addThickness(box, thickness(), normal());
                                           return eOk;
                                       });
}

OdResult OdDbLine::getGripPoints(OdGePoint3dArray& gripPoints) const
{
    gripPoints.append(startPoint());
    gripPoints.append(startPoint() + (endPoint() - startPoint()) * 0.5);
    gripPoints.append(endPoint());
    return eOk;
}

OdResult OdDbLine::intersectWith(const OdDbEntity* pEntity, OdDb::Intersect intType,
                                 OdGePoint3dArray& points, OdGsMarker, OdGsMarker) const
{
    return oddbgeo::intersectEntities(this, pEntity, intType, points);
}

OdResult OdDbLine::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const
{
    planarity = OdDb::kLinear;
    const OdGeVector3d dir = endPoint() - startPoint();
    OdGeVector3d side = dir.crossProduct(normal());
    if (side.isZeroLength())
        side = dir.crossProduct(oddbgeo::ocsXAxis(dir));
    if (dir.isZeroLength() || side.isZeroLength())
        plane.set(startPoint(), normal());
    else
        plane.set(startPoint(), dir.normal(), side.normal());
    return eOk;
}

bool OdDbLine::subWorldDraw(OdGiWorldDraw* pWd) const
{
    const OdGePoint3d points[2] = {startPoint(), endPoint()};
    oddbgi::drawWithThickness(pWd, thickness(), normal(),
                              [&](OdGiWorldGeometry& g) { g.polyline(2, points, nullptr, -1); });
    return true;
}
