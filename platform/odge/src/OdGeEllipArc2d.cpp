/*
 * Computes length with the library's numerics, while the nearest point consults a registered hook
 * first.
 */
#include <OdGe/OdGeEllipArc2d.h>

#include "GeArcDefaults.h"

double OdGeEllipArc2d::length() const
{
    return odge::defaultEllipseLength(*this);
}

OdGePoint2d OdGeEllipArc2d::closestPointTo(const OdGePoint2d& point, const OdGeTol& tol) const
{
    return odge::closestPointThroughHook(*this, point, tol);
}
