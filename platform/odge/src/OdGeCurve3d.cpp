/*
 * Measures distance through closestPointTo and adds the curve kind to the isKindOf chain.
 */
#include <OdGe/OdGeCurve3d.h>

bool OdGeCurve3d::isKindOf(OdGe::EntityId kind) const
{
    return kind == OdGe::kCurve3d || OdGeEntity3d::isKindOf(kind);
}

double OdGeCurve3d::distanceTo(const OdGePoint3d& point, const OdGeTol& tol) const
{
    return closestPointTo(point, tol).distanceTo(point);
}
