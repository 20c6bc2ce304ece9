#include <OdDb/OdDbEllipse.h>

#include <OdGe/OdGeEllipArc3d.h>

#include "GeoEntityUtil.h"
#include "GeoExtentsHook.h"

#include <algorithm>
#include "GiDrawUtil.h"

ODDB_DEFINE_MEMBERS(OdDbEllipse, OdDbCurve, L"ELLIPSE")

using namespace oddbgeo;

namespace
{
const OdDbFieldDef kEllipseCenter{OdDbEllipse::kMarker, 10, 0.0, 0.0, 0.0};
const OdDbFieldDef kMajor{OdDbEllipse::kMarker, 11, 1.0, 0.0, 0.0};
const OdDbFieldDef kEllipseNormal{OdDbEllipse::kMarker, 210, 0.0, 0.0, 1.0};
const OdDbFieldDef kRatio{OdDbEllipse::kMarker, 40, 1.0};
const OdDbFieldDef kEllipseStart{OdDbEllipse::kMarker, 41, 0.0};
const OdDbFieldDef kEllipseEnd{OdDbEllipse::kMarker, 42, 6.283185307179586};
const OdDbFieldTable s_ellipseFields(OdDbEllipse::kMarker,
                              {kEllipseCenter, kMajor, kEllipseNormal, kRatio, kEllipseStart, kEllipseEnd});

constexpr int kBisectionSteps = 200;

} // namespace

OdDbEllipse::OdDbEllipse()
{
    appendSubclassMarker(kMarker);
}

OdGePoint3d OdDbEllipse::center() const
{
    return fieldPoint(kEllipseCenter);
}

void OdDbEllipse::setCenter(const OdGePoint3d& center)
{
    setFieldPoint(kEllipseCenter, center);
}

OdGeVector3d OdDbEllipse::normal() const
{
    return safeNormal(fieldVector(kEllipseNormal));
}

OdGeVector3d OdDbEllipse::majorAxis() const
{
    return fieldVector(kMajor);
}

OdGeVector3d OdDbEllipse::minorAxis() const
{
    return normal().crossProduct(majorAxis()) * radiusRatio();
}

double OdDbEllipse::radiusRatio() const
{
    return fieldReal(kRatio);
}

void OdDbEllipse::setRadiusRatio(double ratio)
{
    if (!(ratio > 0.0 && ratio <= 1.0))
        throw OdError(eInvalidInput);
    setFieldReal(kRatio, ratio);
}

double OdDbEllipse::startParam() const
{
    return fieldReal(kEllipseStart);
}

double OdDbEllipse::endParam() const
{
    return fieldReal(kEllipseEnd);
}

void OdDbEllipse::setStartParam(double param)
{
    setFieldReal(kEllipseStart, normalizedAngle(param));
}

void OdDbEllipse::setEndParam(double param)
{
    const double end = normalizedAngle(param);
    setFieldReal(kEllipseEnd, end == 0.0 ? kTwoPi : end);
}

double OdDbEllipse::paramAtAngle(double angle) const
{
    return normalizedAngle(std::atan2(std::sin(angle), std::cos(angle) * radiusRatio()));
}

double OdDbEllipse::angleAtParam(double param) const
{
    return normalizedAngle(std::atan2(std::sin(param) * radiusRatio(), std::cos(param)));
}

double OdDbEllipse::startAngle() const
{
    return angleAtParam(startParam());
}

double OdDbEllipse::endAngle() const
{
    const double angle = angleAtParam(endParam());
    return angle == 0.0 && endParam() > 0.0 ? kTwoPi : angle;
}

void OdDbEllipse::setStartAngle(double angle)
{
    setStartParam(paramAtAngle(angle));
}

void OdDbEllipse::setEndAngle(double angle)
{
    setEndParam(paramAtAngle(angle));
}

OdResult OdDbEllipse::set(const OdGePoint3d& center, const OdGeVector3d& unitNormal,
                          const OdGeVector3d& majorAxis, double radiusRatio, double startAngle,
                          double endAngle)
{
    if (unitNormal.isZeroLength() || majorAxis.isZeroLength() ||
        !unitNormal.isPerpendicularTo(majorAxis, OdGeTol(1e-8)) ||
        !(radiusRatio > 0.0 && radiusRatio <= 1.0))
        return eInvalidInput;
    assertWriteEnabled();
    setFieldPoint(kEllipseCenter, center);
    setFieldVector(kEllipseNormal, unitNormal.normal());
    setFieldVector(kMajor, majorAxis);
    setFieldReal(kRatio, radiusRatio);
    const bool whole = std::fabs(endAngle - startAngle) >= kTwoPi - 1e-12;
    setStartAngle(startAngle);
    if (whole)
        setFieldReal(kEllipseEnd, startParam() + kTwoPi);
    else
        setEndAngle(endAngle);
    return eOk;
}

bool OdDbEllipse::isClosed() const
{
    double start = 0.0;
    double end = 0.0;
    getStartParam(start);
    getEndParam(end);
    return end - start >= kTwoPi - 1e-12;
}

OdResult OdDbEllipse::getStartParam(double& param) const
{
    param = startParam();
    return eOk;
}

OdResult OdDbEllipse::getEndParam(double& param) const
{
    const double start = startParam();
    double end = endParam();
    if (end - start >= kTwoPi - 1e-12)
        end = start + kTwoPi;
    else
        end = start + normalizedAngle(end - start);
    if (end <= start)
        end += kTwoPi;
    param = end;
    return eOk;
}

OdResult OdDbEllipse::getPointAtParam(double param, OdGePoint3d& point) const
{
    point = center() + majorAxis() * std::cos(param) + minorAxis() * std::sin(param);
    return eOk;
}

OdResult OdDbEllipse::getParamAtPoint(const OdGePoint3d& point, double& param) const
{
    const OdGeVector3d major = majorAxis();
    const OdGeVector3d minor = minorAxis();
    if (major.isZeroLength() || minor.isZeroLength())
        return eInvalidInput;
    const OdGeVector3d v = point - center();
    const double t = normalizedAngle(std::atan2(v.dotProduct(minor) / minor.lengthSqrd(),
                                                v.dotProduct(major) / major.lengthSqrd()));
    OdGePoint3d onCurve;
    getPointAtParam(t, onCurve);
    if (!onCurve.isEqualTo(point, OdGeTol(1e-9 * (1.0 + major.length()))))
        return eInvalidInput;
    double start = 0.0;
    getStartParam(start);
    param = start + normalizedAngle(t - start);
    return eOk;
}

OdResult OdDbEllipse::getDistAtParam(double param, double& dist) const
{
    double start = 0.0;
    getStartParam(start);
    if (param <= start)
    {
        dist = 0.0;
        return eOk;
    }
    const double a = majorAxis().length();
    const OdGeEllipArc3d part(center(), majorAxis(), minorAxis(), a, a * radiusRatio(), start,
                              param);
    dist = part.length();
    return eOk;
}

OdResult OdDbEllipse::getParamAtDist(double dist, double& param) const
{
    double start = 0.0;
    double end = 0.0;
    double total = 0.0;
    getStartParam(start);
    getEndParam(end);
    getDistAtParam(end, total);
    if (dist < 0.0 || dist > total * (1.0 + 1e-12))
        return eInvalidInput;
    double lo = start;
    double hi = end;
    for (int i = 0; i < kBisectionSteps && hi - lo > 1e-15; ++i)
    {
        const double mid = 0.5 * (lo + hi);
        double d = 0.0;
        getDistAtParam(mid, d);
        (d < dist ? lo : hi) = mid;
    }
    param = 0.5 * (lo + hi);
    return eOk;
}

OdResult OdDbEllipse::getFirstDeriv(double param, OdGeVector3d& deriv) const
{
    deriv = majorAxis() * -std::sin(param) + minorAxis() * std::cos(param);
    return eOk;
}

OdResult OdDbEllipse::getSecondDeriv(double param, OdGeVector3d& deriv) const
{
    deriv = majorAxis() * -std::cos(param) + minorAxis() * -std::sin(param);
    return eOk;
}

OdResult OdDbEllipse::getClosestPointTo(const OdGePoint3d& givenPoint, OdGePoint3d& pointOnCurve,
                                        bool extend) const
{
    OdGeEllipArc3d arc;
    const OdResult res = geConvertToGeObject(this, arc, extend);
    if (res != eOk)
        return res;
    pointOnCurve = arc.closestPointTo(givenPoint);
    return eOk;
}

OdResult OdDbEllipse::getArea(double& area) const
{
    double start = 0.0;
    double end = 0.0;
    getStartParam(start);
    getEndParam(end);
    const double a = majorAxis().length();
    const double b = a * radiusRatio();
    const double sweep = end - start;
    area = 0.5 * a * b * (sweep - std::sin(sweep));
    return eOk;
}

OdResult OdDbEllipse::transformBy(const OdGeMatrix3d& xform)
{
    double scale = 1.0;
    if (!uniformScale(xform, scale))
        return eInvalidInput;
    assertWriteEnabled();
    OdGePoint3d c = center();
    const OdGeVector3d major = xform * majorAxis();
    const OdGeVector3d minor = xform * minorAxis();
    setFieldPoint(kEllipseCenter, c.transformBy(xform));
    setFieldVector(kMajor, major);
    // The parameters keep their meaning when the normal follows major x minor.
    setFieldVector(kEllipseNormal, major.crossProduct(minor).normal());
    return eOk;
}

OdResult OdDbEllipse::getGeomExtents(OdGeExtents3d& extents) const
{
    return oddbgeo::extentsThroughHook(this, extents,
                                       [this](OdGeExtents3d& box)
                                       {
                                           double start = 0.0;
                                           double end = 0.0;
                                           getStartParam(start);
                                           getEndParam(end);
                                           box = OdGeExtents3d();
                                           addArcExtents(box, center(), majorAxis(), minorAxis(),
                                                         start, end);
                                           return eOk;
                                       });
}

OdResult OdDbEllipse::getGripPoints(OdGePoint3dArray& gripPoints) const
{
    gripPoints.append(center());
    for (int i = 0; i < 4; ++i)
    {
        OdGePoint3d p;
        getPointAtParam(i * kPi / 2.0, p);
        gripPoints.append(p);
    }
    return eOk;
}

OdResult OdDbEllipse::getOsnapPoints(OdDb::OsnapMode osnapMode, OdGsMarker gsSelectionMark,
                                     const OdGePoint3d& pickPoint, const OdGePoint3d& lastPoint,
                                     const OdGeMatrix3d& viewXform,
                                     OdGePoint3dArray& snapPoints) const
{
    switch (osnapMode)
    {
    case OdDb::kOsModeCen:
        snapPoints.append(center());
        return eOk;
    case OdDb::kOsModeQuad:
    {
        double start = 0.0;
        double end = 0.0;
        getStartParam(start);
        getEndParam(end);
        for (int i = 0; i < 8; ++i)
        {
            const double t = i * kPi / 2.0;
            if (t >= start - 1e-12 && t <= end + 1e-12)
            {
                OdGePoint3d p;
                getPointAtParam(t, p);
                if (!snapPoints.contains(p))
                    snapPoints.append(p);
            }
        }
        return eOk;
    }
    default:
        return OdDbCurve::getOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint,
                                         viewXform, snapPoints);
    }
}

OdResult OdDbEllipse::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const
{
    planarity = OdDb::kPlanar;
    plane.set(center(), normal());
    return eOk;
}

bool OdDbEllipse::subWorldDraw(OdGiWorldDraw* pWd) const
{
    double start = 0.0;
    double end = 0.0;
    getStartParam(start);
    getEndParam(end);
    const OdGeVector3d major = majorAxis();
    const double radius = major.length();
    if (radius == 0.0)
        return true;
    const OdGeVector3d minor = minorAxis();
    const OdGeEllipArc3d arc(center(), major / radius, minor / minor.length(), radius,
                             minor.length(), start, end);
    pWd->geometry().ellipArc(arc);
    return true;
}
