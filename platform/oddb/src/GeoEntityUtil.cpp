#include "GeoEntityUtil.h"

#include <algorithm>

namespace oddbgeo
{

double normalizedAngle(double a)
{
    a = std::fmod(a, kTwoPi);
    if (a < 0.0)
        a += kTwoPi;
    return a >= kTwoPi ? 0.0 : a;
}

OdGeVector3d safeNormal(const OdGeVector3d& normal)
{
    return normal.isZeroLength() ? OdGeVector3d::kZAxis : normal.normal();
}

OdGePoint3d ocsToWcs(const OdGeVector3d& normal, const OdGePoint3d& p)
{
    if (safeNormal(normal) == OdGeVector3d::kZAxis)
        return p;
    return OdGeMatrix3d::planeToWorld(safeNormal(normal)) * p;
}

OdGePoint3d wcsToOcs(const OdGeVector3d& normal, const OdGePoint3d& p)
{
    if (safeNormal(normal) == OdGeVector3d::kZAxis)
        return p;
    return OdGeMatrix3d::worldToPlane(safeNormal(normal)) * p;
}

OdGeVector3d ocsXAxis(const OdGeVector3d& normal)
{
    OdGePoint3d origin;
    OdGeVector3d x, y, z;
    OdGeMatrix3d::planeToWorld(safeNormal(normal)).getCoordSystem(origin, x, y, z);
    return x;
}

void addArcExtents(OdGeExtents3d& box, const OdGePoint3d& center, const OdGeVector3d& u,
                   const OdGeVector3d& v, double t0, double t1)
{
    const auto at = [&](double t) { return center + u * std::cos(t) + v * std::sin(t); };
    box.addPoint(at(t0));
    box.addPoint(at(t1));
    for (unsigned axis = 0; axis < 3; ++axis)
    {
        // Coordinate c(t) = u[axis] cos t + v[axis] sin t is extreme where tan t = v/u.
        const double base = std::atan2(v[axis], u[axis]);
        for (double t : {base, base + kPi})
        {
            const double offset = normalizedAngle(t - t0);
            if (offset <= t1 - t0)
                box.addPoint(at(t0 + offset));
        }
    }
}

void addThickness(OdGeExtents3d& box, double thickness, const OdGeVector3d& normal)
{
    if (thickness != 0.0 && box.isValidExtents())
        box.expandBy(safeNormal(normal) * thickness);
}

bool uniformScale(const OdGeMatrix3d& xform, double& scale)
{
    if (!xform.isUniScaledOrtho())
        return false;
    scale = OdGeVector3d(xform(0, 0), xform(1, 0), xform(2, 0)).length();
    return scale > 0.0;
}

} // namespace oddbgeo
