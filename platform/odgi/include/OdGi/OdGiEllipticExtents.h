#pragma once
// Exact box of an elliptic arc, and the half axes that circles and circular arcs are
// drawn and measured by, for the graphics system and the render-base library.

#include <OdGe/OdGeExtents3d.h>
#include <OdGe/OdGeMatrix3d.h>

namespace odgi
{
// Widens extents by center + cos t u + sin t v, for t from start over sweep (either
// sign, at most a whole turn), mapped by toWorld: the arc's ends, and where inside the
// sweep a world coordinate turns back.
void addEllipticExtents(OdGeExtents3d& extents, const OdGeMatrix3d& toWorld,
                        const OdGePoint3d& center, const OdGeVector3d& u, const OdGeVector3d& v,
                        double start, double sweep);

// The half axes, of length radius, of a circle about normal: the plane's x and y axes.
void circleAxes(const OdGeVector3d& normal, double radius, OdGeVector3d& u, OdGeVector3d& v);

// The half axes, of length radius, of a circular arc about normal (a zero normal is the
// z axis): u along startVector laid into the plane (the plane's x axis where startVector
// has no part in it), v a quarter turn on.
void circularArcAxes(const OdGeVector3d& normal, const OdGeVector3d& startVector, double radius,
                     OdGeVector3d& u, OdGeVector3d& v);
} // namespace odgi
