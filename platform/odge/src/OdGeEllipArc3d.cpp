/*
 * Lets a registered hook answer for perimeters and nearest points.
 */
#include <OdGe/OdGeEllipArc3d.h>

#include "GeArcDefaults.h"

OdGeEllipArc3d& OdGeEllipArc3d::setAngles(double startAng, double endAng)
{
    assignAngles(startAng, endAng);
    return *this;
}

double OdGeEllipArc3d::length() const
{
    // The hook's perimeter is returned as it is, with no fallback; open arcs use the library's
    // quadrature.
    if (isClosed())
    {
        if (CTqGeExtension* hook = GetTqGeExtension())
            return hook->ellipsePerimeter(*this);
    }
    return odge::defaultEllipseLength(*this);
}

OdGePoint3d OdGeEllipArc3d::closestPointTo(const OdGePoint3d& point, const OdGeTol& tol) const
{
    return odge::closestPointThroughHook(*this, point, tol);
}
