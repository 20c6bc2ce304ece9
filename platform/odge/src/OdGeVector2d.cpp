/*
 * Provides 2D vector arithmetic, angles and tolerance tests. Lengths come from one place, and the
 * direction tests compare unit vectors, so they do not depend on the lengths of the operands.
 */
#include <OdGe/OdGeVector2d.h>

#include "GeAngles.h"

#include <cmath>

// Neutral for addition, hence the zero vector.
const OdGeVector2d OdGeVector2d::kIdentity(0.0, 0.0);
const OdGeVector2d OdGeVector2d::kXAxis(1.0, 0.0);
const OdGeVector2d OdGeVector2d::kYAxis(0.0, 1.0);

OdGeVector2d& OdGeVector2d::set(double xx, double yy)
{
    x = xx;
    y = yy;
    return *this;
}

double OdGeVector2d::length() const
{
    return std::hypot(x, y);
}

bool OdGeVector2d::isZeroLength(const OdGeTol& tol) const
{
    return length() <= tol.equalVector();
}

OdGeVector2d OdGeVector2d::normal(const OdGeTol& tol) const
{
    OdGeVector2d v(*this);
    return v.normalize(tol);
}

// A vector no longer than the tolerance stays unchanged, which avoids dividing by zero. Callers
// can therefore get back a vector that is not of unit length.
OdGeVector2d& OdGeVector2d::normalize(const OdGeTol& tol)
{
    const double len = length();
    if (len > tol.equalVector())
        *this /= len;
    return *this;
}

double OdGeVector2d::angle() const
{
    return odge::normalizedAngle(std::atan2(y, x));
}

// Signed turn from this vector to v: X to Y gives atan2(1, 0), a quarter turn, and Y to X gives
// atan2(-1, 0), its negative, before normalizedAngle.
double OdGeVector2d::angleTo(const OdGeVector2d& v) const
{
    return odge::normalizedAngle(std::atan2(crossProduct(v), dotProduct(v)));
}

bool OdGeVector2d::isEqualTo(const OdGeVector2d& v, const OdGeTol& tol) const
{
    return (*this - v).length() <= tol.equalVector();
}

// The cross product of unit vectors is the sine of their angle, so opposite directions count as
// parallel. A zero vector is parallel to nothing.
bool OdGeVector2d::isParallelTo(const OdGeVector2d& v, const OdGeTol& tol) const
{
    if (isZeroLength(tol) || v.isZeroLength(tol))
        return false;
    return std::fabs(normal().crossProduct(v.normal())) <= tol.equalVector();
}

bool OdGeVector2d::isPerpendicularTo(const OdGeVector2d& v, const OdGeTol& tol) const
{
    if (isZeroLength(tol) || v.isZeroLength(tol))
        return false;
    return std::fabs(normal().dotProduct(v.normal())) <= tol.equalVector();
}

OdGeVector2d& OdGeVector2d::operator+=(const OdGeVector2d& v)
{
    x += v.x;
    y += v.y;
    return *this;
}

OdGeVector2d& OdGeVector2d::operator-=(const OdGeVector2d& v)
{
    x -= v.x;
    y -= v.y;
    return *this;
}

OdGeVector2d& OdGeVector2d::operator*=(double s)
{
    x *= s;
    y *= s;
    return *this;
}

OdGeVector2d& OdGeVector2d::operator/=(double s)
{
    x /= s;
    y /= s;
    return *this;
}
