#include <OdDb/OdDbArc.h>

#include <OdGe/OdGeCircArc3d.h>

#include "GeoCircleFields.h"
#include "GeoExtentsHook.h"
#include "GiDrawUtil.h"

ODDB_DEFINE_MEMBERS(OdDbArc, OdDbCurve, L"ARC")

using namespace oddbgeo;

namespace
{
const OdDbFieldDef kStartAngle{OdDbArc::kMarker, 50, 0.0};
const OdDbFieldDef kEndAngle{OdDbArc::kMarker, 51, 0.0};
const OdDbFieldTable s_arcFields(OdDbArc::kMarker, {kStartAngle, kEndAngle});
} // namespace

OdDbArc::OdDbArc()
{
    appendSubclassMarker(kMarker);
}

void OdDbArc::getSweep(double& start, double& end) const
{
    start = normalizedAngle(startAngle());
    end = start + normalizedAngle(endAngle() - start);
    if (end <= start)
        end += kTwoPi;
}

bool OdDbArc::reachesAngle(double angle) const
{
    const CircleFrame frame(*this);
    double start = 0.0;
    double end = 0.0;
    getSweep(start, end);
    return OdGeCircArc3d(frame.center, frame.normal, frame.xAxis, frame.radius, start, end)
        .containsAngle(angle, OdGeContext::gZeroTol);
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

OdResult OdDbArc::getArea(double& area) const
{
    double start = 0.0;
    double end = 0.0;
    getSweep(start, end);
    const double sweep = end - start;
    area = 0.5 * radius() * radius() * (sweep - std::sin(sweep));
    return eOk;
}

OdResult OdDbArc::transformBy(const OdGeMatrix3d& xform)
{
    const CircleFrame frame(*this);
    OdGePoint3d start;
    OdGePoint3d end;
    getStartPoint(start);
    getEndPoint(end);
    const OdResult res = OdDbCircularCurve::transformBy(xform);
    if (res != eOk)
        return res;
    start.transformBy(xform);
    end.transformBy(xform);
    // A mirror turns the arc clockwise about the moved normal: the ends swap.
    const OdGeVector3d turned = (xform * frame.xAxis).crossProduct(xform * frame.yAxis);
    if (turned.dotProduct(normal()) < 0.0)
        std::swap(start, end);
    const CircleFrame moved(*this);
    setStartAngle(moved.angleOf(start));
    setEndAngle(moved.angleOf(end));
    return eOk;
}

OdResult OdDbArc::getGeomExtents(OdGeExtents3d& extents) const
{
    return oddbgeo::extentsThroughHook(this, extents,
                                       [this](OdGeExtents3d& box) { return sweepExtents(box); });
}

OdResult OdDbArc::getGripPoints(OdGePoint3dArray& gripPoints) const
{
    const CircleFrame frame(*this);
    double start = 0.0;
    double end = 0.0;
    getSweep(start, end);
    gripPoints.append(frame.at(start));
    gripPoints.append(frame.at(0.5 * (start + end)));
    gripPoints.append(frame.at(end));
    gripPoints.append(frame.center);
    return eOk;
}

bool OdDbArc::subWorldDraw(OdGiWorldDraw* pWd) const
{
    const CircleFrame frame(*this);
    double start = 0.0;
    double end = 0.0;
    getSweep(start, end);
    const OdGeVector3d startVector = frame.at(start) - frame.center;
    oddbgi::drawWithThickness(
        pWd, thickness(), frame.normal,
        [&](OdGiWorldGeometry& g)
        { g.circularArc(frame.center, frame.radius, frame.normal, startVector, end - start); });
    return true;
}
