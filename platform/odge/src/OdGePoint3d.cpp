/*
 * Moves, transforms and compares 3D points, measuring distance as the length of the difference
 * vector.
 */
#include <OdGe/OdGePoint3d.h>

#include <OdGe/OdGeMatrix3d.h>

#include <cmath>

const OdGePoint3d OdGePoint3d::kOrigin(0.0, 0.0, 0.0);

OdGePoint3d& OdGePoint3d::set(double xx, double yy, double zz)
{
    x = xx;
    y = yy;
    z = zz;
    return *this;
}

double OdGePoint3d::distanceTo(const OdGePoint3d& p) const
{
    return (*this - p).length();
}

bool OdGePoint3d::isEqualTo(const OdGePoint3d& p, const OdGeTol& tol) const
{
    return distanceTo(p) <= tol.equalPoint();
}

// Uses the point product, so translation and homogeneous divide apply, unlike for a vector. The
// product is complete before the assignment overwrites the coordinates it reads.
OdGePoint3d& OdGePoint3d::transformBy(const OdGeMatrix3d& m)
{
    *this = m * *this;
    return *this;
}

OdGePoint3d& OdGePoint3d::operator+=(const OdGeVector3d& v)
{
    x += v.x;
    y += v.y;
    z += v.z;
    return *this;
}

OdGePoint3d& OdGePoint3d::operator-=(const OdGeVector3d& v)
{
    x -= v.x;
    y -= v.y;
    z -= v.z;
    return *this;
}
