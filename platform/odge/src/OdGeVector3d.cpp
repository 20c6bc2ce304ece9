/*
 * Provides 3D vector arithmetic, angles and tolerance tests. Normalizing and the direction tests
 * build on the same length, and very short vectors get special treatment because they have no
 * usable direction.
 */
#include <OdGe/OdGeVector3d.h>

#include <OdGe/OdGeMatrix3d.h>

#include "GeAngles.h"

#include <cmath>

const OdGeVector3d OdGeVector3d::kIdentity(0.0, 0.0, 0.0);
const OdGeVector3d OdGeVector3d::kXAxis(1.0, 0.0, 0.0);
const OdGeVector3d OdGeVector3d::kYAxis(0.0, 1.0, 0.0);
const OdGeVector3d OdGeVector3d::kZAxis(0.0, 0.0, 1.0);

OdGeVector3d& OdGeVector3d::set(double xx, double yy, double zz)
{
    x = xx;
    y = yy;
    z = zz;
    return *this;
}

double OdGeVector3d::length() const
{
    return std::sqrt(lengthSqrd());
}

bool OdGeVector3d::isZeroLength(const OdGeTol& tol) const
{
    return length() <= tol.equalVector();
}

OdGeVector3d OdGeVector3d::normal(const OdGeTol& tol) const
{
    OdGeVector3d v(*this);
    return v.normalize(tol);
}

// Divides only above the tolerance: (0,3,4) becomes (0,0.6,0.8), while a zero vector stays zero
// instead of turning into NaN.
OdGeVector3d& OdGeVector3d::normalize(const OdGeTol& tol)
{
    const double len = length();
    if (len > tol.equalVector())
        *this /= len;
    return *this;
}

OdGeVector3d OdGeVector3d::crossProduct(const OdGeVector3d& v) const
{
    return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x};
}

// atan2 of the cross length and the dot product gives 0 to pi without needing unit vectors. The
// reference picks the side: X to Y is pi/2 seen along +Z, but 2 pi - pi/2 = 3 pi/2 with reference
// -Z. A cross product at right angles to the reference keeps the unsigned angle.
double OdGeVector3d::angleTo(const OdGeVector3d& v, const OdGeVector3d& reference) const
{
    const OdGeVector3d cross = crossProduct(v);
    const double unsignedAngle = std::atan2(cross.length(), dotProduct(v));
    if (cross.dotProduct(reference) < 0.0)
        return odge::normalizedAngle(odge::kTwoPi - unsignedAngle);
    return unsignedAngle;
}

bool OdGeVector3d::isEqualTo(const OdGeVector3d& v, const OdGeTol& tol) const
{
    return (*this - v).length() <= tol.equalVector();
}

// Opposite vectors count as parallel, since only the length of the cross product is tested. Zero
// vectors are refused first, as their zero cross product would pass.
bool OdGeVector3d::isParallelTo(const OdGeVector3d& v, const OdGeTol& tol) const
{
    if (isZeroLength(tol) || v.isZeroLength(tol))
        return false;
    return normal().crossProduct(v.normal()).length() <= tol.equalVector();
}

bool OdGeVector3d::isPerpendicularTo(const OdGeVector3d& v, const OdGeTol& tol) const
{
    if (isZeroLength(tol) || v.isZeroLength(tol))
        return false;
    return std::fabs(normal().dotProduct(v.normal())) <= tol.equalVector();
}

// Uses the vector product, so the translation column of m has no effect.
OdGeVector3d& OdGeVector3d::transformBy(const OdGeMatrix3d& m)
{
    *this = m * *this;
    return *this;
}

OdGeVector3d& OdGeVector3d::operator+=(const OdGeVector3d& v)
{
    x += v.x;
    y += v.y;
    z += v.z;
    return *this;
}

OdGeVector3d& OdGeVector3d::operator-=(const OdGeVector3d& v)
{
    x -= v.x;
    y -= v.y;
    z -= v.z;
    return *this;
}

OdGeVector3d& OdGeVector3d::operator*=(double s)
{
    x *= s;
    y *= s;
    z *= s;
    return *this;
}

OdGeVector3d& OdGeVector3d::operator/=(double s)
{
    x /= s;
    y /= s;
    z /= s;
    return *this;
}
