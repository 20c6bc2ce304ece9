#include <OdDb/OdDbCircle.h>

#include <OdGe/OdGeCircArc3d.h>

#include "GeoCircleFields.h"
#include "GeoExtentsHook.h"
#include "GeoIntersect.h"
#include "GiDrawUtil.h"

ODDB_DEFINE_MEMBERS(OdDbCircle, OdDbCurve, L"CIRCLE")

using namespace oddbgeo;

namespace
{
const OdDbFieldTable s_circleFields(OdDbCircle::kMarker,
                              {kCircleThickness, kCircleCenter, kCircleRadius, kCircleNormal});
} // namespace

OdDbCircle::OdDbCircle()
{
    appendSubclassMarker(kMarker);
}

OdGePoint3d OdDbCircle::center() const
{
    return CircleFrame(*this).center;
}

void OdDbCircle::setCenter(const OdGePoint3d& center)
{
    setCircleCenter(*this, center);
}

double OdDbCircle::radius() const
{
    return fieldReal(kCircleRadius);
}

void OdDbCircle::setRadius(double radius)
{
    setCircleRadius(*this, radius);
}

double OdDbCircle::thickness() const
{
    return fieldReal(kCircleThickness);
}

void OdDbCircle::setThickness(double thickness)
{
    setFieldReal(kCircleThickness, thickness);
}

OdGeVector3d OdDbCircle::normal() const
{
    return safeNormal(fieldVector(kCircleNormal));
}

void OdDbCircle::setNormal(const OdGeVector3d& normal)
{
    setCircleNormal(*this, normal);
}

double OdDbCircle::circumference() const
{
    return kTwoPi * radius();
}

OdResult OdDbCircle::getStartParam(double& param) const
{
    param = 0.0;
    return eOk;
}

OdResult OdDbCircle::getEndParam(double& param) const
{
    param = kTwoPi;
    return eOk;
}

OdResult OdDbCircle::getPointAtParam(double param, OdGePoint3d& point) const
{
    point = CircleFrame(*this).at(param);
    return eOk;
}

OdResult OdDbCircle::getParamAtPoint(const OdGePoint3d& point, double& param) const
{
    const CircleFrame frame(*this);
    if (!frame.isOn(point))
        return eInvalidInput;
    param = frame.angleOf(point);
    return eOk;
}

OdResult OdDbCircle::getDistAtParam(double param, double& dist) const
{
    dist = param * radius();
    return eOk;
}

OdResult OdDbCircle::getParamAtDist(double dist, double& param) const
{
    if (radius() <= 0.0)
        return eInvalidInput;
    param = dist / radius();
    return eOk;
}

OdResult OdDbCircle::getFirstDeriv(double param, OdGeVector3d& deriv) const
{
    deriv = CircleFrame(*this).firstDeriv(param);
    return eOk;
}

OdResult OdDbCircle::getSecondDeriv(double param, OdGeVector3d& deriv) const
{
    deriv = CircleFrame(*this).secondDeriv(param);
    return eOk;
}

OdResult OdDbCircle::getClosestPointTo(const OdGePoint3d& givenPoint, OdGePoint3d& pointOnCurve,
                                       bool) const
{
    const CircleFrame frame(*this);
    pointOnCurve = OdGeCircArc3d(frame.center, frame.normal, frame.xAxis, frame.radius, 0.0, kTwoPi)
                       .closestPointTo(givenPoint);
    return eOk;
}

OdResult OdDbCircle::getArea(double& area) const
{
    area = kPi * radius() * radius();
    return eOk;
}

OdResult OdDbCircle::transformBy(const OdGeMatrix3d& xform)
{
    double scale = 1.0;
    if (!uniformScale(xform, scale))
        return eInvalidInput;
    assertWriteEnabled();
    const CircleFrame frame(*this);
    OdGePoint3d c = frame.center;
    setCircleCenterNormal(*this, c.transformBy(xform), (xform * frame.normal).normal());
    setFieldReal(kCircleRadius, frame.radius * scale);
    return eOk;
}

OdResult OdDbCircle::getGeomExtents(OdGeExtents3d& extents) const
{
    return oddbgeo::extentsThroughHook(this, extents,
                                       [this](OdGeExtents3d& box)
                                       {
                                           box =
                                               CircleFrame(*this).extents(0.0, kTwoPi, thickness());
                                           return eOk;
                                       });
}

OdResult OdDbCircle::getGripPoints(OdGePoint3dArray& gripPoints) const
{
    const CircleFrame frame(*this);
    gripPoints.append(frame.center);
    for (int i = 0; i < 4; ++i)
        gripPoints.append(frame.at(i * kPi / 2.0));
    return eOk;
}

OdResult OdDbCircle::getOsnapPoints(OdDb::OsnapMode osnapMode, OdGsMarker gsSelectionMark,
                                    const OdGePoint3d& pickPoint, const OdGePoint3d& lastPoint,
                                    const OdGeMatrix3d& viewXform,
                                    OdGePoint3dArray& snapPoints) const
{
    if (circleOsnapPoints(CircleFrame(*this), osnapMode, snapPoints, [](double) { return true; }))
        return eOk;
    return OdDbCurve::getOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform,
                                     snapPoints);
}

OdResult OdDbCircle::intersectWith(const OdDbEntity* pEntity, OdDb::Intersect intType,
                                   OdGePoint3dArray& points, OdGsMarker, OdGsMarker) const
{
    return intersectEntities(this, pEntity, intType, points);
}

OdResult OdDbCircle::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const
{
    planarity = OdDb::kPlanar;
    plane.set(center(), normal());
    return eOk;
}

bool OdDbCircle::subWorldDraw(OdGiWorldDraw* pWd) const
{
    const CircleFrame frame(*this);
    oddbgi::drawWithThickness(pWd, thickness(), frame.normal,
                              [&](OdGiWorldGeometry& g)
                              { g.circle(frame.center, frame.radius, frame.normal); });
    return true;
}
