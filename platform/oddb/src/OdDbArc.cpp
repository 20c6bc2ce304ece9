#include <OdDb/OdDbArc.h>

#include <OdGe/OdGeCircArc3d.h>

#include "GeoCircleFields.h"
#include "GeoExtentsHook.h"
#include "GeoIntersect.h"
#include "GiDrawUtil.h"

#include <optional>

ODDB_DEFINE_MEMBERS(OdDbArc, OdDbCurve, L"ARC")

using namespace oddbgeo;

namespace
{
const OdDbFieldDef kStartAngle{OdDbArc::kMarker, 50, 0.0};
const OdDbFieldDef kEndAngle{OdDbArc::kMarker, 51, 0.0};
const OdDbFieldTable s_arcFields(OdDbArc::kMarker, {kStartAngle, kEndAngle});

// Start and end angles with the end above the start (a zero sweep is a full turn).
void arcSweepOf(const OdDbArc& arc, double& start, double& end)
{
    start = normalizedAngle(arc.startAngle());
    end = start + normalizedAngle(arc.endAngle() - start);
    if (end <= start)
        end += kTwoPi;
}

OdGeCircArc3d geArc(const OdDbArc& arc)
{
    const CircleFrame frame(arc);
    double start = 0.0;
    double end = 0.0;
    arcSweepOf(arc, start, end);
    return OdGeCircArc3d(frame.center, frame.normal, frame.xAxis, frame.radius, start, end);
}

} // namespace

OdDbArc::OdDbArc()
{
    appendSubclassMarker(OdDbCircle::kMarker);
    appendSubclassMarker(kMarker);
}

OdGePoint3d OdDbArc::center() const
{
    return CircleFrame(*this).center;
}

void OdDbArc::setCenter(const OdGePoint3d& center)
{
    setCircleCenter(*this, center);
}

double OdDbArc::radius() const
{
    return fieldReal(kCircleRadius);
}

void OdDbArc::setRadius(double radius)
{
    setCircleRadius(*this, radius);
}

double OdDbArc::startAngle() const
{
    return toRadians(fieldReal(kStartAngle));
}

void OdDbArc::setStartAngle(double angle)
{
    setFieldReal(kStartAngle, toDegrees(normalizedAngle(angle)));
}

double OdDbArc::endAngle() const
{
    return toRadians(fieldReal(kEndAngle));
}

void OdDbArc::setEndAngle(double angle)
{
    setFieldReal(kEndAngle, toDegrees(normalizedAngle(angle)));
}

double OdDbArc::thickness() const
{
    return fieldReal(kCircleThickness);
}

void OdDbArc::setThickness(double thickness)
{
    setFieldReal(kCircleThickness, thickness);
}

OdGeVector3d OdDbArc::normal() const
{
    return safeNormal(fieldVector(kCircleNormal));
}

void OdDbArc::setNormal(const OdGeVector3d& normal)
{
    setCircleNormal(*this, normal);
}

OdResult OdDbArc::getStartParam(double& param) const
{
    double end = 0.0;
    arcSweepOf(*this, param, end);
    return eOk;
}

OdResult OdDbArc::getEndParam(double& param) const
{
    double start = 0.0;
    arcSweepOf(*this, start, param);
    return eOk;
}

OdResult OdDbArc::getPointAtParam(double param, OdGePoint3d& point) const
{
    point = CircleFrame(*this).at(param);
    return eOk;
}

OdResult OdDbArc::getParamAtPoint(const OdGePoint3d& point, double& param) const
{
    const CircleFrame frame(*this);
    double start = 0.0;
    double end = 0.0;
    arcSweepOf(*this, start, end);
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

OdResult OdDbArc::getDistAtParam(double param, double& dist) const
{
    double start = 0.0;
    getStartParam(start);
    dist = (param - start) * radius();
    return eOk;
}

OdResult OdDbArc::getParamAtDist(double dist, double& param) const
{
    if (radius() <= 0.0)
        return eInvalidInput;
    double start = 0.0;
    getStartParam(start);
    param = start + dist / radius();
    return eOk;
}

OdResult OdDbArc::getFirstDeriv(double param, OdGeVector3d& deriv) const
{
    deriv = CircleFrame(*this).firstDeriv(param);
    return eOk;
}

OdResult OdDbArc::getSecondDeriv(double param, OdGeVector3d& deriv) const
{
    deriv = CircleFrame(*this).secondDeriv(param);
    return eOk;
}

OdResult OdDbArc::getClosestPointTo(const OdGePoint3d& givenPoint, OdGePoint3d& pointOnCurve,
                                    bool extend) const
{
    OdGeCircArc3d arc = geArc(*this);
    if (extend)
        arc.setAngles(0.0, kTwoPi);
    pointOnCurve = arc.closestPointTo(givenPoint);
    return eOk;
}

OdResult OdDbArc::getArea(double& area) const
{
    double start = 0.0;
    double end = 0.0;
    arcSweepOf(*this, start, end);
    const double sweep = end - start;
    area = 0.5 * radius() * radius() * (sweep - std::sin(sweep));
    return eOk;
}

OdResult OdDbArc::transformBy(const OdGeMatrix3d& xform)
{
    double scale = 1.0;
    if (!uniformScale(xform, scale))
        return eInvalidInput;
    assertWriteEnabled();
    const CircleFrame frame(*this);
    OdGePoint3d center = frame.center;
    center.transformBy(xform);
    OdGePoint3d start;
    OdGePoint3d end;
    getStartPoint(start);
    getEndPoint(end);
    start.transformBy(xform);
    end.transformBy(xform);
    const OdGeVector3d newNormal = (xform * frame.normal).normal();
    // A mirror turns the arc clockwise about the moved normal: the ends swap.
    const OdGeVector3d turned = (xform * frame.xAxis).crossProduct(xform * frame.yAxis);
    if (turned.dotProduct(newNormal) < 0.0)
        std::swap(start, end);
    setCircleCenterNormal(*this, center, newNormal);
    setFieldReal(kCircleRadius, frame.radius * scale);
    const CircleFrame moved(*this);
    setStartAngle(moved.angleOf(start));
    setEndAngle(moved.angleOf(end));
    return eOk;
}

OdResult OdDbArc::getGeomExtents(OdGeExtents3d& extents) const
{
    return oddbgeo::extentsThroughHook(this, extents,
                                       [this](OdGeExtents3d& box)
                                       {
                                           double start = 0.0;
                                           double end = 0.0;
                                           arcSweepOf(*this, start, end);
                                           box =
                                               CircleFrame(*this).extents(start, end, thickness());
                                           return eOk;
                                       });
}

OdResult OdDbArc::getGripPoints(OdGePoint3dArray& gripPoints) const
{
    const CircleFrame frame(*this);
    double start = 0.0;
    double end = 0.0;
    arcSweepOf(*this, start, end);
    gripPoints.append(frame.at(start));
    gripPoints.append(frame.at(0.5 * (start + end)));
    gripPoints.append(frame.at(end));
    gripPoints.append(frame.center);
    return eOk;
}

OdResult OdDbArc::getOsnapPoints(OdDb::OsnapMode osnapMode, OdGsMarker gsSelectionMark,
                                 const OdGePoint3d& pickPoint, const OdGePoint3d& lastPoint,
                                 const OdGeMatrix3d& viewXform, OdGePoint3dArray& snapPoints) const
{
    std::optional<OdGeCircArc3d> arc;
    const auto reaches = [&](double angle)
    {
        if (!arc)
            arc = geArc(*this);
        return arc->containsAngle(angle, OdGeContext::gZeroTol);
    };
    if (circleOsnapPoints(CircleFrame(*this), osnapMode, snapPoints, reaches))
        return eOk;
    return OdDbCurve::getOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform,
                                     snapPoints);
}

OdResult OdDbArc::intersectWith(const OdDbEntity* pEntity, OdDb::Intersect intType,
                                OdGePoint3dArray& points, OdGsMarker, OdGsMarker) const
{
    return intersectEntities(this, pEntity, intType, points);
}

OdResult OdDbArc::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const
{
    planarity = OdDb::kPlanar;
    plane.set(center(), normal());
    return eOk;
}

bool OdDbArc::subWorldDraw(OdGiWorldDraw* pWd) const
{
    const CircleFrame frame(*this);
    double start = 0.0;
    double end = 0.0;
    arcSweepOf(*this, start, end);
    const OdGeVector3d startVector = frame.at(start) - frame.center;
    oddbgi::drawWithThickness(
        pWd, thickness(), frame.normal,
        [&](OdGiWorldGeometry& g)
        { g.circularArc(frame.center, frame.radius, frame.normal, startVector, end - start); });
    return true;
}
