#pragma once
// The kernel's curve functions as the program's geometry hook uses them: the closest
// point of an elliptical arc to a point. Called by the geometry hook for the CAD
// library's geometry; plain functions, no state.

#include <Tq/TqExport.h>

#include <OdGe/OdGePoint2d.h>
#include <OdGe/OdGePoint3d.h>

class OdGeEllipArc2d;
class OdGeEllipArc3d;

namespace TqIntersect
{
// How far a curve counts beyond its ends: ExtendPoint keeps it to its own length.
enum Extend
{
    ExtendPoint = 0,
    ExtendBoth = 3
};
} // namespace TqIntersect

namespace TqCurvesHelper
{
// The point of the arc (of the whole ellipse with ExtendBoth) closest to point,
// measured in the arc's plane; pEnd, when given, receives -1 when that point is the
// arc's start, 1 when it is its end, else 0. False for a degenerate arc (a radius of
// 0 or not a number).
VOVUVOZI_EXPORT bool GetClosestPointTo(const OdGeEllipArc3d& arc, int extend,
                                       const OdGePoint3d& point, OdGePoint3d& closest,
                                       const OdGeTol& tol, int* pEnd);
VOVUVOZI_EXPORT bool GetClosestPointTo(const OdGeEllipArc2d& arc, int extend,
                                       const OdGePoint2d& point, OdGePoint2d& closest,
                                       const OdGeTol& tol, int* pEnd);
} // namespace TqCurvesHelper
