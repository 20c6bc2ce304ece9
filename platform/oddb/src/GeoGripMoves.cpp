// Grip moves of the entity kinds that show grips: each grip does what its place
// promises (an insertion or centre grip moves the object, a vertex or corner grip
// that point, an arc's or circle's rim grips reshape it). A move the shape cannot
// take (three points in a line for an arc, a zero radius) gives eInvalidInput and
// changes nothing.

#include <OdDb/OdDbArc.h>
#include <OdDb/OdDbBlockReference.h>
#include <OdDb/OdDbCircle.h>
#include <OdDb/OdDbEllipse.h>
#include <OdDb/OdDbFace.h>
#include <OdDb/OdDbInfiniteLine.h>
#include <OdDb/OdDbLine.h>
#include <OdDb/OdDbMText.h>
#include <OdDb/OdDbPoint.h>
#include <OdDb/OdDbPolyline.h>
#include <OdDb/OdDbShape.h>
#include <OdDb/OdDbText.h>
#include <OdDb/OdDbTraceShape.h>
#include <OdDb/OdDbViewport.h>
#include <OdGe/OdGeMatrix3d.h>

#include "GeoCircleFields.h"
#include "GeoCorners.h"
#include "GeoEntityUtil.h"

#include <cmath>

using namespace oddbgeo;

namespace
{
// Lengths below this share of the object's size count as none.
constexpr double kRelativeTolerance = 1e-9;

OdResult moveWhole(OdDbEntity& entity, const OdGeVector3d& offset)
{
    OdGeMatrix3d move;
    move.setToTranslation(offset);
    return entity.transformBy(move);
}

// The single grip of indices below count, or -1 when none of them is.
int firstGrip(const OdDbIntArray& indices, int count)
{
    for (unsigned i = 0; i < indices.size(); ++i)
        if (indices[i] >= 0 && indices[i] < count)
            return indices[i];
    return -1;
}

// The part of v in the plane of the unit normal n.
OdGeVector3d inPlane(const OdGeVector3d& v, const OdGeVector3d& n)
{
    return v - n * v.dotProduct(n);
}

// Corners of a face, solid or trace: a grip is a distinct corner, and every corner at
// that place (a triangle repeats its third) moves with it.
OdResult moveCorners(OdDbEntity& entity, const OdChar* marker, const OdGeVector3d* pNormal,
                     const OdDbIntArray& indices, const OdGeVector3d& offset)
{
    const OdGePoint3dArray distinct = distinctCorners(entity, marker, pNormal);
    OdGePoint3d corners[4];
    for (int i = 0; i < 4; ++i)
        corners[i] = cornerAt(entity, marker, i, pNormal);
    bool any = false;
    OdGePoint3d moved[4];
    for (int i = 0; i < 4; ++i)
        moved[i] = corners[i];
    for (unsigned k = 0; k < indices.size(); ++k)
    {
        const int grip = indices[k];
        if (grip < 0 || grip >= int(distinct.size()))
            continue;
        for (int i = 0; i < 4; ++i)
            if (corners[i] == distinct[grip])
            {
                moved[i] = corners[i] + offset;
                any = true;
            }
    }
    if (!any)
        return eInvalidIndex;
    for (int i = 0; i < 4; ++i)
        setCornerAt(entity, marker, i, moved[i], pNormal);
    return eOk;
}
} // namespace

OdResult OdDbLine::moveGripPointsAt(const OdDbIntArray& indices, const OdGeVector3d& offset)
{
    // The middle grip moves the line; each end grip its end.
    if (indices.contains(1))
        return moveWhole(*this, offset);
    const bool start = indices.contains(0);
    const bool end = indices.contains(2);
    if (!start && !end)
        return eInvalidIndex;
    if (start)
        setStartPoint(startPoint() + offset);
    if (end)
        setEndPoint(endPoint() + offset);
    return eOk;
}

OdResult OdDbCircle::moveGripPointsAt(const OdDbIntArray& indices, const OdGeVector3d& offset)
{
    // The centre moves the circle; a quadrant sets the radius to where it is taken.
    if (indices.contains(0))
        return moveWhole(*this, offset);
    OdGePoint3dArray grips;
    getGripPoints(grips);
    const int grip = firstGrip(indices, int(grips.size()));
    if (grip < 0)
        return eInvalidIndex;
    const CircleFrame frame(*this);
    const double r = inPlane(grips[grip] + offset - frame.center, frame.normal).length();
    if (r <= frame.radius * kRelativeTolerance)
        return eInvalidInput;
    setRadius(r);
    return eOk;
}

OdResult OdDbArc::moveGripPointsAt(const OdDbIntArray& indices, const OdGeVector3d& offset)
{
    // Grips: start, middle, end, centre. The centre moves the arc; the others make it
    // the arc through the three points as they are after the move.
    if (indices.contains(3))
        return moveWhole(*this, offset);
    OdGePoint3dArray grips;
    getGripPoints(grips);
    if (firstGrip(indices, 3) < 0)
        return eInvalidIndex;
    for (int i = 0; i < 3; ++i)
        if (indices.contains(i))
            grips[i] += offset;
    const CircleFrame frame(*this);
    const auto local = [&frame](const OdGePoint3d& p)
    {
        const OdGeVector3d v = p - frame.center;
        return OdGePoint2d(v.dotProduct(frame.xAxis), v.dotProduct(frame.yAxis));
    };
    const OdGePoint2d a = local(grips[0]);
    const OdGePoint2d b = local(grips[1]);
    const OdGePoint2d c = local(grips[2]);
    const double d = 2.0 * (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y));
    const double size = std::max({std::fabs(a.x), std::fabs(a.y), std::fabs(b.x), std::fabs(b.y),
                                  std::fabs(c.x), std::fabs(c.y), frame.radius});
    if (std::fabs(d) <= size * size * kRelativeTolerance)
        return eInvalidInput;
    const double a2 = a.x * a.x + a.y * a.y;
    const double b2 = b.x * b.x + b.y * b.y;
    const double c2 = c.x * c.x + c.y * c.y;
    const OdGePoint2d u((a2 * (b.y - c.y) + b2 * (c.y - a.y) + c2 * (a.y - b.y)) / d,
                        (a2 * (c.x - b.x) + b2 * (a.x - c.x) + c2 * (b.x - a.x)) / d);
    const double r = std::hypot(a.x - u.x, a.y - u.y);
    // The arc runs counter-clockwise from its start: through the middle point, that is
    // from the first point or from the last.
    const bool counterClockwise = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x) > 0.0;
    const double angleA = std::atan2(a.y - u.y, a.x - u.x);
    const double angleC = std::atan2(c.y - u.y, c.x - u.x);
    setCenter(frame.center + frame.xAxis * u.x + frame.yAxis * u.y);
    setRadius(r);
    setStartAngle(counterClockwise ? angleA : angleC);
    setEndAngle(counterClockwise ? angleC : angleA);
    return eOk;
}

OdResult OdDbEllipse::moveGripPointsAt(const OdDbIntArray& indices, const OdGeVector3d& offset)
{
    // Grips: centre, then the ends of the major, minor, major and minor axes. The
    // centre moves the ellipse; an axis end sets that axis's length to where it is
    // taken. A whole ellipse whose minor axis outgrows the major one turns them round.
    if (indices.contains(0))
        return moveWhole(*this, offset);
    OdGePoint3dArray grips;
    getGripPoints(grips);
    const int grip = firstGrip(indices, int(grips.size()));
    if (grip < 1)
        return eInvalidIndex;
    const OdGePoint3d c = center();
    const OdGeVector3d n = normal();
    const OdGeVector3d major = majorAxis();
    const double majorLength = major.length();
    const double minorLength = majorLength * radiusRatio();
    const double taken = inPlane(grips[grip] + offset - c, n).length();
    if (taken <= majorLength * kRelativeTolerance)
        return eInvalidInput;
    const bool onMajor = grip == 1 || grip == 3;
    double newMajor = onMajor ? taken : majorLength;
    double newMinor = onMajor ? minorLength : taken;
    OdGeVector3d majorDirection = major / majorLength;
    if (newMinor > newMajor)
    {
        if (!isClosed())
            return eInvalidInput;
        majorDirection = n.crossProduct(majorDirection);
        std::swap(newMajor, newMinor);
    }
    // An elliptical arc keeps the stretch of its parameters.
    const double startAt = startParam();
    const double endAt = endParam();
    const bool whole = isClosed();
    const OdResult res = set(c, n, majorDirection * newMajor, newMinor / newMajor);
    if (res == eOk && !whole)
    {
        setStartParam(startAt);
        setEndParam(endAt);
    }
    return res;
}

OdResult OdDbPolyline::moveGripPointsAt(const OdDbIntArray& indices, const OdGeVector3d& offset)
{
    // Each grip is a vertex: it moves in the polyline's plane.
    const OdGeVector3d n = normal();
    bool any = false;
    for (unsigned k = 0; k < indices.size(); ++k)
    {
        const int index = indices[k];
        if (index < 0 || index >= int(numVerts()))
            continue;
        OdGePoint3d p;
        getPointAt(unsigned(index), p);
        const OdGePoint3d local = wcsToOcs(n, p + offset);
        setPointAt(unsigned(index), OdGePoint2d(local.x, local.y));
        any = true;
    }
    return any ? eOk : eInvalidIndex;
}

OdResult OdDbText::moveGripPointsAt(const OdDbIntArray& indices, const OdGeVector3d& offset)
{
    // Text set between two points (aligned, fitted) has a grip at each end of its
    // base line, and each moves that end; any other text moves as a whole.
    const OdDb::TextHorzMode mode = horizontalMode();
    const bool twoPoints =
        (mode == OdDb::kTextAlign || mode == OdDb::kTextFit) && !isDefaultAlignment();
    if (firstGrip(indices, isDefaultAlignment() ? 1 : 2) < 0)
        return eInvalidIndex;
    if (!twoPoints)
        return moveWhole(*this, offset);
    const OdGePoint3d first = indices.contains(0) ? position() + offset : position();
    const OdGePoint3d second = indices.contains(1) ? alignmentPoint() + offset : alignmentPoint();
    if (first.isEqualTo(second))
        return eInvalidInput;
    setPosition(first);
    setAlignmentPoint(second);
    return eOk;
}

OdResult OdDbMText::getGripPoints(OdGePoint3dArray& gripPoints) const
{
    gripPoints.append(location());
    return eOk;
}

OdResult OdDbMText::moveGripPointsAt(const OdDbIntArray& indices, const OdGeVector3d& offset)
{
    return indices.contains(0) ? moveWhole(*this, offset) : eInvalidIndex;
}

OdResult OdDbBlockReference::moveGripPointsAt(const OdDbIntArray& indices,
                                              const OdGeVector3d& offset)
{
    return indices.contains(0) ? moveWhole(*this, offset) : eInvalidIndex;
}

OdResult OdDbShape::moveGripPointsAt(const OdDbIntArray& indices, const OdGeVector3d& offset)
{
    return indices.contains(0) ? moveWhole(*this, offset) : eInvalidIndex;
}

OdResult OdDbPoint::moveGripPointsAt(const OdDbIntArray& indices, const OdGeVector3d& offset)
{
    return indices.contains(0) ? moveWhole(*this, offset) : eInvalidIndex;
}

OdResult OdDbInfiniteLine::moveGripPointsAt(const OdDbIntArray& indices,
                                            const OdGeVector3d& offset)
{
    // The base point moves the line; the second grip turns it about the base point.
    if (indices.contains(0))
        return moveWhole(*this, offset);
    if (!indices.contains(1))
        return eInvalidIndex;
    const OdGePoint3d to = secondPoint() + offset;
    if (to.isEqualTo(basePoint()))
        return eInvalidInput;
    setSecondPoint(to);
    return eOk;
}

OdResult OdDbTraceShape::moveGripPointsAt(const OdDbIntArray& indices, const OdGeVector3d& offset)
{
    const OdGeVector3d n = normal();
    return moveCorners(*this, kMarker, &n, indices, offset);
}

OdResult OdDbFace::moveGripPointsAt(const OdDbIntArray& indices, const OdGeVector3d& offset)
{
    return moveCorners(*this, kMarker, nullptr, indices, offset);
}

OdResult OdDbViewport::moveGripPointsAt(const OdDbIntArray& indices, const OdGeVector3d& offset)
{
    // A corner grip stretches the frame about the opposite corner; the view keeps its
    // scale and what it shows stays where it was on the sheet.
    const int grip = firstGrip(indices, 4);
    if (grip < 0 || isOverallViewport())
        return eInvalidIndex;
    OdGePoint3dArray corners;
    getGripPoints(corners);
    const OdGePoint3d moved = corners[grip] + offset;
    const OdGePoint3d fixed = corners[(grip + 2) % 4];
    const double newWidth = std::fabs(moved.x - fixed.x);
    const double newHeight = std::fabs(moved.y - fixed.y);
    const double size = std::max(width(), height());
    if (newWidth <= size * kRelativeTolerance || newHeight <= size * kRelativeTolerance)
        return eInvalidInput;
    const OdGePoint3d oldCenter = centerPoint();
    const OdGePoint3d newCenter((moved.x + fixed.x) / 2.0, (moved.y + fixed.y) / 2.0, oldCenter.z);
    const double oldHeight = height();
    const double shownHeight = viewHeight();
    if (shownHeight > 0.0 && oldHeight > 0.0)
    {
        const double sheetPerModel = oldHeight / shownHeight;
        // The frame's shift on the sheet, in the view's turned axes.
        const OdGeVector3d shift = (newCenter - oldCenter) / sheetPerModel;
        const double t = twistAngle();
        const OdGePoint2d view = viewCenter();
        setViewCenter(OdGePoint2d(view.x + shift.x * std::cos(t) + shift.y * std::sin(t),
                                  view.y - shift.x * std::sin(t) + shift.y * std::cos(t)));
        setViewHeight(newHeight / sheetPerModel);
    }
    setCenterPoint(newCenter);
    setWidth(newWidth);
    setHeight(newHeight);
    return eOk;
}
