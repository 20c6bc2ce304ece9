/*
 * Makes a ray from a linear entity whose parameter runs from 0 to infinity. The two-point form
 * passes their difference as direction, and set replaces only point and direction through setLine.
 */
#include <OdGe/OdGeRay3d.h>

#include <limits>

namespace
{
constexpr double kGeRay3dInfinity = std::numeric_limits<double>::infinity();
}

OdGeRay3d::OdGeRay3d() : OdGeLinearEnt3d(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis, 0.0, kGeRay3dInfinity)
{
}

OdGeRay3d::OdGeRay3d(const OdGePoint3d& point, const OdGeVector3d& direction)
    : OdGeLinearEnt3d(point, direction, 0.0, kGeRay3dInfinity)
{
}

OdGeRay3d::OdGeRay3d(const OdGePoint3d& point1, const OdGePoint3d& point2)
    : OdGeLinearEnt3d(point1, point2 - point1, 0.0, kGeRay3dInfinity)
{
}

OdGeRay3d& OdGeRay3d::set(const OdGePoint3d& point, const OdGeVector3d& direction)
{
    setLine(point, direction);
    return *this;
}
