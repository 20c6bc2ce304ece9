/*
 * Supplies the angle, coordinate system, box and scale arithmetic that entity code shares. The
 * conversions between object and world coordinates first pass the normal through safeNormal, so a
 * zero or unnormalised one still yields a usable system.
 */
#include "GeoEntityUtil.h"

#include <OdGi/OdGiEllipticExtents.h>

#include <algorithm>

namespace oddbgeo
{

// The remainder from fmod keeps the sign of its input, so negative results need one more turn:
// -pi/2 becomes 3 pi/2.
double normalizedAngle(double a)
{
    a = std::fmod(a, kTwoPi);
    if (a < 0.0)
        a += kTwoPi;
    // Adding a turn to a tiny negative remainder such as -1e-20 rounds to exactly 2 pi, which must
    // fold to 0 to keep the upper bound exclusive.
    return a >= kTwoPi ? 0.0 : a;
}

OdGeVector3d safeNormal(const OdGeVector3d& normal)
{
    // Most entities lie in the world's plane: its normal is already a unit vector.
    if (normal.x == 0.0 && normal.y == 0.0 && normal.z == 1.0)
        return OdGeVector3d::kZAxis;
    return normal.isZeroLength() ? OdGeVector3d::kZAxis : normal.normal();
}

OdGePoint3d ocsToWcs(const OdGeVector3d& normal, const OdGePoint3d& p)
{
    const OdGeVector3d n = safeNormal(normal);
    // For the Z axis both systems coincide, so the point is returned without building a matrix.
    if (n == OdGeVector3d::kZAxis)
        return p;
    return OdGeMatrix3d::planeToWorld(n) * p;
}

OdGePoint3d wcsToOcs(const OdGeVector3d& normal, const OdGePoint3d& p)
{
    const OdGeVector3d n = safeNormal(normal);
    if (n == OdGeVector3d::kZAxis)
        return p;
    return OdGeMatrix3d::worldToPlane(n) * p;
}

OdGeVector3d ocsXAxis(const OdGeVector3d& normal)
{
    const OdGeVector3d n = safeNormal(normal);
    // The world plane's own x axis, as its matrix gives it.
    if (n.x == 0.0 && n.y == 0.0 && n.z == 1.0)
        return OdGeVector3d::kXAxis;
    OdGePoint3d origin;
    OdGeVector3d x, y, z;
    OdGeMatrix3d::planeToWorld(n).getCoordSystem(origin, x, y, z);
    return x;
}

void addArcExtents(OdGeExtents3d& box, const OdGePoint3d& center, const OdGeVector3d& u,
                   const OdGeVector3d& v, double t0, double t1)
{
    if (t1 >= t0)
    {
        // The helper takes a start and a sweep, not two ends, hence t1 - t0.
        odgi::addEllipticExtents(box, OdGeMatrix3d(), center, u, v, t0, t1 - t0);
        return;
    }
    // A range that runs backwards holds its two ends only.
    box.addPoint(center + u * std::cos(t0) + v * std::sin(t0));
    box.addPoint(center + u * std::cos(t1) + v * std::sin(t1));
}

void addThickness(OdGeExtents3d& box, double thickness, const OdGeVector3d& normal)
{
    // An empty box has nothing to extrude. The normal is made unit length first, so thickness 3
    // along (0, 0, 2) moves by 3, not 6; a negative thickness grows the box the other way.
    if (thickness != 0.0 && box.isValidExtents())
        box.expandBy(safeNormal(normal) * thickness);
}

bool uniformScale(const OdGeMatrix3d& xform, double& scale)
{
    if (!xform.isUniScaledOrtho())
        return false;
    // Once the check above has passed, the axes are scaled alike, so the length of the first
    // column is the scale, positive even for a mirror.
    scale = OdGeVector3d(xform(0, 0), xform(1, 0), xform(2, 0)).length();
    return scale > 0.0;
}

} // namespace oddbgeo
