/*
 * Implements a circular arc in the plane as a centre, a radius, a unit reference direction and an
 * angle range counted from that direction. The setters funnel into setAngles, which normalizes the
 * range, and the queries rely on that form. Nearest point and intersection first solve for the
 * full circle and then use containsAngle to keep what lies on the arc.
 */
#include <OdGe/OdGeCircArc2d.h>

#include <OdRoot/OdError.h>

#include "GeAngles.h"
#include "GeEllipseMath.h"

#include <algorithm>
#include <cmath>
#include <vector>

OdGeCircArc2d::OdGeCircArc2d()
    : m_radius(1.0), m_refVec(OdGeVector2d::kXAxis), m_startAng(0.0), m_endAng(odge::kTwoPi)
{
}

OdGeCircArc2d::OdGeCircArc2d(const OdGePoint2d& center, double radius)
{
    set(center, radius, 0.0, odge::kTwoPi);
}

OdGeCircArc2d::OdGeCircArc2d(const OdGePoint2d& center, double radius, double startAng,
                             double endAng, const OdGeVector2d& refVec)
{
    set(center, radius, startAng, endAng, refVec);
}

OdGeCircArc2d& OdGeCircArc2d::set(const OdGePoint2d& center, double radius, double startAng,
                                  double endAng, const OdGeVector2d& refVec)
{
    // Checked before the first assignment, so a throw leaves the arc as it was.
    if (refVec.isZeroLength())
        throw OdError(eInvalidInput);
    m_center = center;
    m_radius = radius;
    m_refVec = refVec.normal();
    return setAngles(startAng, endAng);
}

OdGeCircArc2d& OdGeCircArc2d::setAngles(double startAng, double endAng)
{
    odge::normalizeSweep(startAng, endAng);
    m_startAng = startAng;
    m_endAng = endAng;
    return *this;
}

bool OdGeCircArc2d::isClosed() const
{
    // Subtracting start from start + 2 pi can come out a rounding error short, hence the small
    // allowance.
    return m_endAng - m_startAng >= odge::kTwoPi - 1e-12;
}

OdGePoint2d OdGeCircArc2d::evalPoint(double angle) const
{
    const OdGeVector2d y(-m_refVec.y, m_refVec.x);
    return m_center + (m_refVec * std::cos(angle) + y * std::sin(angle)) * m_radius;
}

// Takes an angle as OdGeVector2d::angle() gives it, whereas evalPoint counts from m_refVec; the
// subtraction converts between the two. The length tolerance becomes radians through the radius:
// 0.01 on a radius of 2 is 0.005.
bool OdGeCircArc2d::containsAngle(double angle, const OdGeTol& tol) const
{
    const double angleTol = m_radius > 0.0 ? tol.equalPoint() / m_radius : 0.0;
    return odge::sweepContains(m_startAng, m_endAng, angle - m_refVec.angle(), angleTol);
}

OdGePoint2d OdGeCircArc2d::closestPointTo(const OdGePoint2d& point, const OdGeTol& tol) const
{
    const OdGeVector2d v = point - m_center;
    // Near the centre the direction of v means nothing, so the start point is returned.
    if (v.length() <= tol.equalPoint())
        return startPoint();
    const double angle = v.angle();
    // The zero tolerance sends a point just outside the sweep to an end point instead of a spot
    // slightly off the arc.
    if (containsAngle(angle, OdGeContext::gZeroTol))
        return m_center + v.normal() * m_radius;
    const OdGePoint2d start = startPoint();
    const OdGePoint2d end = endPoint();
    return point.distanceTo(start) <= point.distanceTo(end) ? start : end;
}

double OdGeCircArc2d::distanceTo(const OdGePoint2d& point, const OdGeTol& tol) const
{
    return closestPointTo(point, tol).distanceTo(point);
}

bool OdGeCircArc2d::intersectWith(const OdGeCircArc2d& arc, int& numInt, OdGePoint2d& p1,
                                  OdGePoint2d& p2, const OdGeTol& tol) const
{
    numInt = 0;
    const OdGeVector2d between = arc.m_center - m_center;
    const double d = between.length();
    const double r1 = m_radius;
    const double r2 = arc.m_radius;
    const double eps = tol.equalPoint();
    // Also rejects concentric circles, even equal ones, which have no separate crossing points.
    if (d <= eps || d > r1 + r2 + eps || d < std::fabs(r1 - r2) - eps)
        return false;
    const OdGeVector2d e = between / d;
    // Distance from this centre along e to the common chord. With both radii 5 and centres 6
    // apart, a is 3 and the half chord h is 4.
    const double a = (d * d + r1 * r1 - r2 * r2) / (2.0 * d);
    std::vector<OdGePoint2d> candidates;
    if (std::fabs(d - (r1 + r2)) <= eps || std::fabs(d - std::fabs(r1 - r2)) <= eps)
    {
        // The sign covers this circle lying inside the other: radii 3 and 5 with centres 2 apart
        // give a = -3, so the touching point is behind this centre.
        candidates.push_back(m_center + e * (a >= 0.0 ? r1 : -r1));
    }
    else
    {
        const double h = std::sqrt(std::max(0.0, r1 * r1 - a * a));
        const OdGeVector2d f(-e.y, e.x);
        candidates.push_back(m_center + e * a + f * h);
        candidates.push_back(m_center + e * a - f * h);
    }
    for (const OdGePoint2d& q : candidates)
    {
        // Each arc measures the candidate's direction from its own centre. Points are counted as
        // they pass, so a single survivor lands in p1 and p2 keeps its old value.
        if (!containsAngle((q - m_center).angle(), tol) ||
            !arc.containsAngle((q - arc.m_center).angle(), tol))
            continue;
        (numInt == 0 ? p1 : p2) = q;
        ++numInt;
    }
    return numInt > 0;
}
