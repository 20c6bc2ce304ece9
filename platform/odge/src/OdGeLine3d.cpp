/*
 * Builds an endless line on the linear entity base by giving it an infinite parameter range, so
 * clamping there has no effect. The set overloads replace only origin and vector and leave that
 * range alone.
 */
#include <OdGe/OdGeLine3d.h>

#include <limits>

namespace
{
constexpr double kGeLine3dInfinity = std::numeric_limits<double>::infinity();
}

OdGeLine3d::OdGeLine3d()
    : OdGeLinearEnt3d(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis, -kGeLine3dInfinity, kGeLine3dInfinity)
{
}

OdGeLine3d::OdGeLine3d(const OdGePoint3d& point, const OdGeVector3d& direction)
    : OdGeLinearEnt3d(point, direction, -kGeLine3dInfinity, kGeLine3dInfinity)
{
}

// Parameter 0 is point1 and parameter 1 is point2.
OdGeLine3d::OdGeLine3d(const OdGePoint3d& point1, const OdGePoint3d& point2)
    : OdGeLinearEnt3d(point1, point2 - point1, -kGeLine3dInfinity, kGeLine3dInfinity)
{
}

OdGeLine3d& OdGeLine3d::set(const OdGePoint3d& point, const OdGeVector3d& direction)
{
    setLine(point, direction);
    return *this;
}

OdGeLine3d& OdGeLine3d::set(const OdGePoint3d& point1, const OdGePoint3d& point2)
{
    setLine(point1, point2 - point1);
    return *this;
}
