#pragma once
// The strokes of one shape of a shape file, read from its definition bytes: vector
// lengths and directions, pen up and down, scale changes, a position stack,
// sub-shapes, displacements, octant, fractional and bulge arcs, and the vertical-only
// prefix (the next command is skipped for horizontal shapes). Coordinates are in
// the file's vector units, the shape's start at the origin. Used by OdDbShape.

#include <OdGe/OdGePoint2d.h>
#include <OdRoot/OdPlatform.h>

#include <functional>
#include <vector>

namespace oddbgeo
{

using ShapeStroke = std::vector<OdGePoint2d>;

// definitionOf gives the bytes of a shape by number (null for an unknown one), for
// sub-shapes. A malformed definition ends where its bytes stop making sense;
// sub-shapes nest at most a few levels deep.
std::vector<ShapeStroke> shapeStrokes(
    OdUInt16 code, const std::function<const std::vector<OdUInt8>*(OdUInt16)>& definitionOf);

} // namespace oddbgeo
