#include <OdDb/OdDbCircularCurve.h>

#include <OdGe/OdGeCircArc3d.h>

#include "GeoCircleFields.h"
#include "GeoIntersect.h"

#include <algorithm>

using namespace oddbgeo;

namespace
{
const OdDbFieldTable s_circleFields(OdDbCircle::kMarker, {kCircleThickness, kCircleCenter,
                                                          kCircleRadius, kCircleNormal});
} // namespace

OdDbCircularCurve::OdDbCircularCurve()
{
    appendSubclassMarker(OdDbCircle::kMarker);
}

OdGePoint3d OdDbCircularCurve::center() const
{
    return CircleFrame(*this).center;
}

void OdDbCircularCurve::setCenter(const OdGePoint3d& center)
{
    setCircleCenter(*this, center);
}

double OdDbCircularCurve::radius() const
{
    return fieldReal(kCircleRadius);
}

void OdDbCircularCurve::setRadius(double radius)
{
    setCircleRadius(*this, radius);
}

double OdDbCircularCurve::thickness() const
{
    return fieldReal(kCircleThickness);
}

void OdDbCircularCurve::setThickness(double thickness)
{
    setFieldReal(kCircleThickness, thickness);
}

OdGeVector3d OdDbCircularCurve::normal() const
{
    return safeNormal(fieldVector(kCircleNormal));
}

void OdDbCircularCurve::setNormal(const OdGeVector3d& normal)
{
    setCircleNormal(*this, normal);
}

OdResult OdDbCircularCurve::getStartParam(double& param) const
{
    double end = 0.0;
    getSweep(param, end);
    return eOk;
}

OdResult OdDbCircularCurve::getEndParam(double& param) const
{
    double start = 0.0;
    getSweep(start, param);
    return eOk;
}

OdResult OdDbCircularCurve::getPointAtParam(double param, OdGePoint3d& point) const
{
    point = CircleFrame(*this).at(param);
    return eOk;
}

OdResult OdDbCircularCurve::getParamAtPoint(const OdGePoint3d& point, double& param) const
{
    const CircleFrame frame(*this);
    double start = 0.0;
    double end = 0.0;
    getSweep(start, end);
    if (!frame.isOn(point))
        return eInvalidInput;
    const double angleTol = 1e-9;
    const double offset = normalizedAngle(frame.angleOf(point) - start);
    if (offset > end - start + angleTol)
    {
        if (offset < kTwoPi - angleTol)
            return eInvalidInput;
        param = start;
        return eOk;
    }
    param = start + std::min(offset, end - start);
    return eOk;
}

OdResult OdDbCircularCurve::getDistAtParam(double param, double& dist) const
{
    double start = 0.0;
    getStartParam(start);
    dist = (param - start) * radius();
    return eOk;
}

OdResult OdDbCircularCurve::getParamAtDist(double dist, double& param) const
{
    if (radius() <= 0.0)
        return eInvalidInput;
    double start = 0.0;
    getStartParam(start);
    param = start + dist / radius();
    return eOk;
}

OdResult OdDbCircularCurve::getFirstDeriv(double param, OdGeVector3d& deriv) const
{
    deriv = CircleFrame(*this).firstDeriv(param);
    return eOk;
}

OdResult OdDbCircularCurve::getSecondDeriv(double param, OdGeVector3d& deriv) const
{
    deriv = CircleFrame(*this).secondDeriv(param);
    return eOk;
}

OdResult OdDbCircularCurve::getClosestPointTo(const OdGePoint3d& givenPoint,
                                              OdGePoint3d& pointOnCurve, bool extend) const
{
    const CircleFrame frame(*this);
    double start = 0.0;
    double end = kTwoPi;
    if (!extend)
        getSweep(start, end);
    pointOnCurve = OdGeCircArc3d(frame.center, frame.normal, frame.xAxis, frame.radius, start, end)
                       .closestPointTo(givenPoint);
    return eOk;
}

OdResult OdDbCircularCurve::transformBy(const OdGeMatrix3d& xform)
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

OdResult OdDbCircularCurve::sweepExtents(OdGeExtents3d& extents) const
{
    double start = 0.0;
    double end = 0.0;
    getSweep(start, end);
    extents = CircleFrame(*this).extents(start, end, thickness());
    return eOk;
}

bool OdDbCircularCurve::getOwnOsnapPoints(OdDb::OsnapMode osnapMode,
                                          OdGePoint3dArray& snapPoints) const
{
    return circleOsnapPoints(CircleFrame(*this), osnapMode, snapPoints,
                             [this](double angle) { return reachesAngle(angle); });
}

OdResult OdDbCircularCurve::intersectWith(const OdDbEntity* pEntity, OdDb::Intersect intType,
                                          OdGePoint3dArray& points, OdGsMarker, OdGsMarker) const
{
    return intersectEntities(this, pEntity, intType, points);
}

OdResult OdDbCircularCurve::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const
{
    planarity = OdDb::kPlanar;
    plane.set(center(), normal());
    return eOk;
}
