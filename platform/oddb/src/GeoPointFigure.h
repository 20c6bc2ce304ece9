#pragma once
// The figure a POINT is shown as, by the PDMODE header variable, as polylines around
// the origin: the low three bits choose the mark (0 dot, 1 none, 2 cross, 3 X,
// 4 tick up), 32 adds a circle and 64 a square. The dot itself is not a polyline here.

#include <OdGe/OdGePoint2d.h>

#include <vector>

namespace oddbgeo
{

std::vector<std::vector<OdGePoint2d>> pointFigure(int pdmode, double size);

} // namespace oddbgeo
