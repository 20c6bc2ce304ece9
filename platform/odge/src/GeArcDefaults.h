#pragma once
// The library's own answers for elliptical arcs: what the arc classes use without a
// geometry hook, and what the hook's base class gives when an override calls it.

#include <OdGe/OdGePoint2d.h>
#include <OdGe/OdGePoint3d.h>

class OdGeEllipArc2d;
class OdGeEllipArc3d;

namespace odge
{

double defaultEllipseLength(const OdGeEllipArc3d& arc);
OdGePoint3d defaultClosestPoint(const OdGeEllipArc3d& arc, const OdGePoint3d& point);
OdGePoint2d defaultClosestPoint(const OdGeEllipArc2d& arc, const OdGePoint2d& point);

} // namespace odge
