#pragma once
// Geometry of hatch drawing in the hatch's own plane: bulge arcs of polyline loops
// as points, and pattern lines clipped to the area that the loops bound (a point
// inside an odd number of loops is inside) and cut into their dashes.

#include <OdDb/OdHatchPatternLine.h>
#include <OdGe/OdGePoint2d.h>

#include <utility>
#include <vector>

namespace oddbgeo
{

using Loop2d = std::vector<OdGePoint2d>;
using Segment2d = std::pair<OdGePoint2d, OdGePoint2d>;

// Appends the points after from up to to along the arc of the bulge (tan of a
// quarter of the included angle, positive counter-clockwise); a zero bulge appends
// to alone.
void appendBulgeArc(Loop2d& points, const OdGePoint2d& from, const OdGePoint2d& to, double bulge);

// The pattern's dashes inside the loops; a dot is a segment with equal ends. False
// (and nothing added) when the pattern is too dense to draw: more lines or spans
// than a display can show.
bool clipPatternLines(const std::vector<Loop2d>& loops, const OdHatchPattern& pattern,
                      std::vector<Segment2d>& segments);

} // namespace oddbgeo
