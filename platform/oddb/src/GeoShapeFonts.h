#pragma once
// Finds the shape a SHAPE entity names among the shape files of its drawing's
// shape-file text styles (in table order) and gives its strokes in the entity's own
// plane. Loaded shape files are kept per path until the file changes on disk.

#include "GeoShapeStrokes.h"

#include <OdGe/OdGePoint3d.h>
#include <OdRoot/OdString.h>

#include <memory>
#include <string>
#include <vector>

class OdDbDatabase;
class OdDbShape;
class OdShxFont;

namespace oddbgeo
{

// The shape's strokes in world coordinates: scaled so that a font's height above
// the baseline (a plain shape file: one vector unit) becomes the entity's size,
// widened by its width factor, slanted by its oblique angle, turned by its rotation
// and placed at its position. Empty when no shape file of the drawing holds the name.
std::vector<std::vector<OdGePoint3d>> shapeWorldStrokes(const OdDbShape& shape);

// The shape file at path; null when it is missing or not a shape file.
std::shared_ptr<OdShxFont> shapeFontAt(const OdString& path);

// A font file named in text ("romans", "romans.shx"), found through the drawing's
// host services as a font; null when it is not found or not a shape font.
std::shared_ptr<OdShxFont> shapeFontNamed(OdDbDatabase* database, const std::wstring& name);

// A line of text drawn with the font's character shapes, each in its own cell of
// width advance from the origin along x, height the font's height above the
// baseline, widened by widthFactor and slanted by oblique (radians). Characters the
// font lacks leave their cell empty.
std::vector<ShapeStroke> shapeTextStrokes(const OdShxFont& font, const std::wstring& text,
                                          double height, double widthFactor, double oblique,
                                          double advance);

} // namespace oddbgeo
