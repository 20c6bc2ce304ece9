/*
 * Supplies the shared geometry of lines and segments as origin + vector * t, with t limited to
 * lower .. upper. The vector keeps its length, so t is a length only when the vector is a unit.
 * Nearest points go through paramOf, which clamps to the limits, while intersectWith solves on the
 * endless carriers and checks the limits afterwards.
 */
#include <OdGe/OdGeLinearEnt3d.h>

#include <algorithm>
#include <cmath>

OdGeLinearEnt3d::OdGeLinearEnt3d(const OdGePoint3d& origin, const OdGeVector3d& vector,
                                 double lower, double upper)
    : m_origin(origin), m_vector(vector), m_lower(lower), m_upper(upper)
{
}

void OdGeLinearEnt3d::setLine(const OdGePoint3d& origin, const OdGeVector3d& vector)
{
    m_origin = origin;
    m_vector = vector;
}

bool OdGeLinearEnt3d::isKindOf(OdGe::EntityId kind) const
{
    return kind == OdGe::kLinearEnt3d || OdGeCurve3d::isKindOf(kind);
}

bool OdGeLinearEnt3d::containsParam(double param, const OdGeTol& tol) const
{
    const double len = m_vector.length();
    // Turns a length tolerance into a parameter one: 0.01 on a vector of length 4 is 0.0025.
    const double slack = len > 0.0 ? tol.equalPoint() / len : 0.0;
    return param >= m_lower - slack && param <= m_upper + slack;
}

bool OdGeLinearEnt3d::isParallelTo(const OdGeLinearEnt3d& other, const OdGeTol& tol) const
{
    return m_vector.isParallelTo(other.m_vector, tol);
}

bool OdGeLinearEnt3d::isOn(const OdGePoint3d& point, const OdGeTol& tol) const
{
    return closestPointTo(point, tol).distanceTo(point) <= tol.equalPoint();
}

OdGePoint3d OdGeLinearEnt3d::evalPoint(double param) const
{
    return m_origin + m_vector * param;
}

double OdGeLinearEnt3d::paramOf(const OdGePoint3d& point) const
{
    const double lenSqrd = m_vector.lengthSqrd();
    // A zero vector has no direction to project on, so the origin's parameter is used.
    if (lenSqrd == 0.0)
        return 0.0;
    // Projects the point on the carrier; beyond a segment's end the clamp gives that end.
    return std::clamp((point - m_origin).dotProduct(m_vector) / lenSqrd, m_lower, m_upper);
}

OdGePoint3d OdGeLinearEnt3d::closestPointTo(const OdGePoint3d& point, const OdGeTol&) const
{
    return evalPoint(paramOf(point));
}

bool OdGeLinearEnt3d::intersectWith(const OdGeLinearEnt3d& other, OdGePoint3d& point,
                                    const OdGeTol& tol) const
{
    const OdGeVector3d& v1 = m_vector;
    const OdGeVector3d& v2 = other.m_vector;
    if (v1.isZeroLength(tol) || v2.isZeroLength(tol) || v1.isParallelTo(v2, tol))
        return false;
    // Feet of the common perpendicular of the two carrier lines.
    const OdGeVector3d w = m_origin - other.m_origin;
    const double a = v1.dotProduct(v1);
    const double b = v1.dotProduct(v2);
    const double c = v2.dotProduct(v2);
    const double d = v1.dotProduct(w);
    const double e = v2.dotProduct(w);
    // Zero only for parallel vectors, which were turned away above.
    const double den = a * c - b * b;
    // For (0, 0, 0) + s (2, 0, 0) and (1, -1, 0) + t (0, 4, 0), den is 64, s is 0.5 and t is 0.25,
    // both at (1, 0, 0).
    const double s = (b * e - c * d) / den;
    const double t = (a * e - b * d) / den;
    const OdGePoint3d p1 = evalPoint(s);
    const OdGePoint3d p2 = other.evalPoint(t);
    // Skew lines have separate feet and so do not meet; point is written only on success.
    if (p1.distanceTo(p2) > tol.equalPoint())
        return false;
    if (!containsParam(s, tol) || !other.containsParam(t, tol))
        return false;
    point = p1;
    return true;
}
