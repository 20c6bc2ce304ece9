/*
 * Moves 2D points by vectors and compares them by distance.
 */
#include <OdGe/OdGePoint2d.h>

#include <cmath>

const OdGePoint2d OdGePoint2d::kOrigin(0.0, 0.0);

OdGePoint2d& OdGePoint2d::set(double xx, double yy)
{
    x = xx;
    y = yy;
    return *this;
}

double OdGePoint2d::distanceTo(const OdGePoint2d& p) const
{
    return std::hypot(x - p.x, y - p.y);
}

// Tests the distance and not each coordinate: (0,0) and (3,4) are equal from tolerance 5 upwards,
// the limit itself included.
bool OdGePoint2d::isEqualTo(const OdGePoint2d& p, const OdGeTol& tol) const
{
    return distanceTo(p) <= tol.equalPoint();
}

OdGePoint2d& OdGePoint2d::operator+=(const OdGeVector2d& v)
{
    x += v.x;
    y += v.y;
    return *this;
}

OdGePoint2d& OdGePoint2d::operator-=(const OdGeVector2d& v)
{
    x -= v.x;
    y -= v.y;
    return *this;
}
