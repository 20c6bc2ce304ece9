/*
 * Implements a circular arc in space as a centre, a unit normal, a unit reference direction in the
 * arc's plane, a radius and an angle range. The set overloads end in setAngles, so the stored
 * range is normalized. Intersections are found on full circles and carrier lines first, then cut
 * down with containsAngle and, for linear entities, isOn. Both intersectWith overloads report
 * through store, and angles are measured from the reference direction throughout.
 */
#include <OdGe/OdGeCircArc3d.h>

#include <OdGe/OdGeLine3d.h>
#include <OdGe/OdGeLinearEnt3d.h>
#include <OdGe/OdGeMatrix3d.h>

#include <OdRoot/OdError.h>

#include "GeAngles.h"
#include "GeEllipseMath.h"

#include <cmath>
#include <vector>

namespace
{

// Scales the normal to unit length and throws eInvalidInput for a zero vector, which defines no
// plane.
OdGeVector3d geCircArc3dUnitNormal(const OdGeVector3d& normal)
{
    if (normal.isZeroLength())
        throw OdError(eInvalidInput);
    return normal.normal();
}

// Points where the carrier line (origin o, unit direction u) meets the full circle.
std::vector<OdGePoint3d> lineCircle(const OdGePoint3d& center, const OdGeVector3d& normal,
                                    double radius, const OdGePoint3d& o, const OdGeVector3d& u,
                                    const OdGeTol& tol)
{
    // Rate at which the line leaves the plane per unit of length; within the vector tolerance of
    // zero the line counts as parallel to it.
    const double across = u.dotProduct(normal);
    const double height = (o - center).dotProduct(normal);
    if (std::fabs(across) > tol.equalVector())
    {
        // The line pierces the plane once; that point may lie on the circle.
        const OdGePoint3d q = o + u * (-height / across);
        // The point is already in the plane, so its distance from the centre alone decides whether
        // it is on the circle.
        if (std::fabs(q.distanceTo(center) - radius) <= tol.equalPoint())
            return {q};
        return {};
    }
    // A parallel line can meet the circle only if it lies in the circle's plane.
    if (std::fabs(height) > tol.equalPoint())
        return {};
    const OdGeVector3d w = o - center;
    // The foot of the perpendicular from the centre is o - u b, and Pythagoras gives its distance.
    // The max guards against a slightly negative difference from rounding.
    const double b = w.dotProduct(u);
    const double dist = std::sqrt(std::max(0.0, w.lengthSqrd() - b * b));
    if (dist > radius + tol.equalPoint())
        return {};
    // Within tolerance of tangency the foot is the one answer. Testing this before the square root
    // also keeps its argument positive, since dist is then below the radius.
    if (std::fabs(dist - radius) <= tol.equalPoint())
        return {o + u * -b};
    // For radius 5 and dist 3 the half chord is 4, so the points lie 4 either side of the foot, in
    // the order of u.
    const double half = std::sqrt(radius * radius - dist * dist);
    return {o + u * (-b - half), o + u * (-b + half)};
}

// Writes only the outputs that have a point: with none found p1 and p2 keep their old values, with
// one found p2 does.
int store(const std::vector<OdGePoint3d>& points, int& numInt, OdGePoint3d& p1, OdGePoint3d& p2)
{
    numInt = static_cast<int>(points.size());
    if (numInt > 0)
        p1 = points[0];
    if (numInt > 1)
        p2 = points[1];
    return numInt;
}

} // namespace

OdGeCircArc3d::OdGeCircArc3d()
    : m_normal(OdGeVector3d::kZAxis), m_refVec(OdGeVector3d::kXAxis), m_radius(1.0),
      m_startAng(0.0), m_endAng(odge::kTwoPi)
{
}

OdGeCircArc3d::OdGeCircArc3d(const OdGePoint3d& center, const OdGeVector3d& normal, double radius)
{
    set(center, normal, radius);
}

OdGeCircArc3d::OdGeCircArc3d(const OdGePoint3d& center, const OdGeVector3d& normal,
                             const OdGeVector3d& refVec, double radius, double startAng,
                             double endAng)
{
    set(center, normal, refVec, radius, startAng, endAng);
}

OdGeCircArc3d& OdGeCircArc3d::set(const OdGePoint3d& center, const OdGeVector3d& normal,
                                  double radius)
{
    // Only the x axis of the plane's coordinate system is used. It gives a full circle a definite
    // zero angle when the caller names none.
    const OdGeMatrix3d toWorld = OdGeMatrix3d::planeToWorld(normal);
    OdGePoint3d origin;
    OdGeVector3d xAxis, yAxis, zAxis;
    toWorld.getCoordSystem(origin, xAxis, yAxis, zAxis);
    return set(center, normal, xAxis, radius, 0.0, odge::kTwoPi);
}

OdGeCircArc3d& OdGeCircArc3d::set(const OdGePoint3d& center, const OdGeVector3d& normal,
                                  const OdGeVector3d& refVec, double radius, double startAng,
                                  double endAng)
{
    const OdGeVector3d n = geCircArc3dUnitNormal(normal);
    // Removes the part of refVec along the normal. With normal Z, (3, 0, 4) becomes (3, 0, 0) and
    // is stored as the X axis. A refVec parallel to the normal leaves nothing and is rejected,
    // before the first member changes.
    const OdGeVector3d inPlane = refVec - n * refVec.dotProduct(n);
    if (inPlane.isZeroLength())
        throw OdError(eInvalidInput);
    m_center = center;
    m_normal = n;
    m_refVec = inPlane.normal();
    m_radius = radius;
    return setAngles(startAng, endAng);
}

OdGeCircArc3d& OdGeCircArc3d::setCenter(const OdGePoint3d& center)
{
    m_center = center;
    return *this;
}

OdGeCircArc3d& OdGeCircArc3d::setRadius(double radius)
{
    m_radius = radius;
    return *this;
}

OdGeCircArc3d& OdGeCircArc3d::setAngles(double startAng, double endAng)
{
    odge::normalizeSweep(startAng, endAng);
    m_startAng = startAng;
    m_endAng = endAng;
    return *this;
}

bool OdGeCircArc3d::isClosed() const
{
    // Uses the same allowance as normalizeSweep, so a range it made a full turn still counts as
    // closed after rounding.
    return sweep() >= odge::kTwoPi - 1e-12;
}

OdGePoint3d OdGeCircArc3d::evalPoint(double angle) const
{
    return m_center + (m_refVec * std::cos(angle) + yAxis() * std::sin(angle)) * m_radius;
}

// Inverse of evalPoint for points on the circle, in 0 .. 2 pi. A point off the plane gets the
// angle of its projection, because the part along the normal drops out of both dot products.
double OdGeCircArc3d::angleOf(const OdGePoint3d& point) const
{
    const OdGeVector3d v = point - m_center;
    return odge::normalizedAngle(std::atan2(v.dotProduct(yAxis()), v.dotProduct(m_refVec)));
}

bool OdGeCircArc3d::containsAngle(double angle, const OdGeTol& tol) const
{
    // An allowed length along the circle divided by the radius is an angle: 0.01 on a radius of 2
    // allows 0.005 radians.
    const double angleTol = m_radius > 0.0 ? tol.equalPoint() / m_radius : 0.0;
    return odge::sweepContains(m_startAng, m_endAng, angle, angleTol);
}

OdGePoint3d OdGeCircArc3d::closestPointTo(const OdGePoint3d& point, const OdGeTol& tol) const
{
    const OdGeVector3d v = point - m_center;
    // Drops the height above the plane, which adds the same amount to the squared distance of
    // every point on the circle.
    const OdGeVector3d inPlane = v - m_normal * v.dotProduct(m_normal);
    // From the centre every point of the circle is equally near: the start answers.
    if (inPlane.length() <= tol.equalPoint())
        return startPoint();
    const double angle = angleOf(point);
    // With the zero tolerance, a projection just beyond an end gives that end itself, not a point
    // slightly past it.
    if (containsAngle(angle, OdGeContext::gZeroTol))
        return evalPoint(angle);
    const OdGePoint3d start = startPoint();
    const OdGePoint3d end = endPoint();
    // A tie goes to the start point.
    return point.distanceTo(start) <= point.distanceTo(end) ? start : end;
}

bool OdGeCircArc3d::intersectWith(const OdGeLinearEnt3d& line, int& numInt, OdGePoint3d& p1,
                                  OdGePoint3d& p2, const OdGeTol& tol) const
{
    std::vector<OdGePoint3d> found;
    const OdGeVector3d u = line.direction();
    if (!u.isZeroLength())
    {
        for (const OdGePoint3d& q :
             lineCircle(m_center, m_normal, m_radius, line.pointOnLine(), u, tol))
        {
            // The solver treated the line as endless and the arc as a full circle; these two tests
            // bring back the limits of both.
            if (line.isOn(q, tol) && containsAngle(angleOf(q), tol))
                found.push_back(q);
        }
    }
    return store(found, numInt, p1, p2) > 0;
}

bool OdGeCircArc3d::intersectWith(const OdGeCircArc3d& arc, int& numInt, OdGePoint3d& p1,
                                  OdGePoint3d& p2, const OdGeTol& tol) const
{
    std::vector<OdGePoint3d> candidates;
    const OdGeVector3d& n1 = m_normal;
    const OdGeVector3d& n2 = arc.m_normal;
    const bool parallelPlanes = n1.isParallelTo(n2, tol);
    if (parallelPlanes)
    {
        // Circles in parallel planes can meet only if the planes coincide within tolerance.
        if (std::fabs((arc.m_center - m_center).dotProduct(n1)) <= tol.equalPoint())
        {
            const OdGeVector3d between = arc.m_center - m_center;
            const double d = between.length();
            const double r1 = m_radius;
            const double r2 = arc.m_radius;
            const double sum = r1 + r2;
            const double diff = std::fabs(r1 - r2);
            // Leaves out circles that are too far apart, nested without touching, or concentric.
            // Equal concentric circles therefore give no points, and the division by d is never by
            // zero.
            if (d > tol.equalPoint() && d <= sum + tol.equalPoint() && d >= diff - tol.equalPoint())
            {
                const OdGeVector3d e = between / d;
                // Signed distance from this centre to the common chord: radii 5 and 5 with centres
                // 6 apart give 3, and a half chord of 4 below.
                const double a = (d * d + r1 * r1 - r2 * r2) / (2.0 * d);
                const OdGePoint3d base = m_center + e * a;
                const bool tangent = std::fabs(d - sum) <= tol.equalPoint() ||
                                     std::fabs(d - diff) <= tol.equalPoint();
                if (tangent)
                {
                    // Put the touching point exactly on the first circle.
                    candidates.push_back(m_center + e * (a >= 0.0 ? r1 : -r1));
                }
                else
                {
                    const double h = std::sqrt(std::max(0.0, r1 * r1 - a * a));
                    // Unit vector in the plane and perpendicular to e, so the two crossings lie on
                    // opposite sides of the line of centres.
                    const OdGeVector3d f = n1.crossProduct(e);
                    candidates.push_back(base + f * h);
                    candidates.push_back(base - f * h);
                }
            }
        }
    }
    else
    {
        // Both circles meet only on the line where their planes cross.
        const double d1 = n1.dotProduct(m_center.asVector());
        const double d2 = n2.dotProduct(arc.m_center.asVector());
        const double k = n1.dotProduct(n2);
        // Squared sine of the angle between the planes; the parallel case is handled above, so it
        // is not zero here.
        const double den = 1.0 - k * k;
        // The point of the common line that is a combination of both normals. With normals Z and X
        // and plane offsets 2 and 3, k is 0 and the point is (3, 0, 2).
        const OdGePoint3d p0 =
            OdGePoint3d::kOrigin + n1 * ((d1 - d2 * k) / den) + n2 * ((d2 - d1 * k) / den);
        const OdGeVector3d dir = n1.crossProduct(n2).normal();
        for (const OdGePoint3d& q : lineCircle(m_center, n1, m_radius, p0, dir, tol))
        {
            // These points lie in both planes and on this circle, so the distance to the other
            // centre is the last condition.
            if (std::fabs(q.distanceTo(arc.m_center) - arc.m_radius) <= tol.equalPoint())
                candidates.push_back(q);
        }
    }
    std::vector<OdGePoint3d> found;
    for (const OdGePoint3d& q : candidates)
    {
        // Each arc needs its own angleOf, since the angle depends on its centre and reference
        // direction.
        if (containsAngle(angleOf(q), tol) && arc.containsAngle(arc.angleOf(q), tol))
            found.push_back(q);
    }
    return store(found, numInt, p1, p2) > 0;
}
