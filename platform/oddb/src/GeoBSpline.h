#pragma once
// Points of a clamped uniform B-spline over a control polygon, used to fit old-style
// polylines and to draw splines from their control points.

#include <OdGe/OdGePoint3d.h>

#include <vector>

namespace oddbgeo
{

// samplesPerSpan points per control-polygon span, first and last control points
// included. The degree drops to the number of points less one when there are few.
std::vector<OdGePoint3d> clampedBSpline(const std::vector<OdGePoint3d>& controls, int degree,
                                        int samplesPerSpan);

} // namespace oddbgeo
