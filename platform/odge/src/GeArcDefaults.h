#pragma once
// The library's own answers for elliptical arcs: what the arc classes use without a
// geometry hook, and what the hook's base class gives when an override calls it.

#include <OdGe/CTqGeExtension.h>
#include <OdGe/OdGeEllipArcFrame.h>

#include "GeEllipseMath.h"

namespace odge
{

template <class Arc, class Point, class Vector>
double defaultEllipseLength(const OdGeEllipArcFrame<Arc, Point, Vector>& arc)
{
    if (arc.isClosed())
        return ellipsePerimeter(arc.majorRadius(), arc.minorRadius());
    return ellipseArcLength(arc.majorRadius(), arc.minorRadius(), arc.startAng(), arc.endAng());
}

template <class Arc, class Point, class Vector>
Point defaultClosestPoint(const OdGeEllipArcFrame<Arc, Point, Vector>& arc, const Point& point)
{
    // The nearest point of a planar curve is that of the point's projection on its plane.
    const Vector v = point - arc.center();
    const double t =
        ellipseClosestParam(arc.majorRadius(), arc.minorRadius(), arc.startAng(), arc.endAng(),
                            v.dotProduct(arc.majorAxis()), v.dotProduct(arc.minorAxis()));
    return arc.evalPoint(t);
}

// The registered hook's nearest point when it gives one, else the library's own.
template <class Arc, class Point>
Point closestPointThroughHook(const Arc& arc, const Point& point, const OdGeTol& tol)
{
    if (const CTqGeExtension* hook = GetTqGeExtension())
    {
        Point closest;
        if (hook->getClosestPointTo(arc, point, closest, tol))
            return closest;
    }
    return defaultClosestPoint(arc, point);
}

} // namespace odge
