#pragma once
// A shape font as the CAD library loads it for a shape-file text style: the shapes
// of an "AutoCAD-86 shapes 1.0" file, each with its 16-bit number, its name and its
// definition bytes (the SHAPE entity draws them).

#include <OdRoot/OdPlatform.h>
#include <OdRoot/OdString.h>

#include <vector>

class OdShxFont
{
public:
    // Reads the file's shape table; false (and no shapes) for a missing file or one
    // of another format.
    bool load(const OdString& path);
    // The shape numbers in the file's order.
    const std::vector<OdUInt16>& getAvailableChars() const { return m_codes; }
    // The name of the shape with that number; empty for an unknown number.
    OdString getShapeName(OdUInt16 code) const;
    // The number of the shape of that name (any case); false when there is none.
    bool findShape(const OdString& name, OdUInt16& code) const;
    // The definition bytes after the shape's name; null for an unknown number.
    const std::vector<OdUInt8>* shapeBytes(OdUInt16 code) const;
    // A font's height above the baseline in vector units (its shape 0); 0 for a
    // file of plain shapes.
    int above() const { return m_above; }

private:
    std::vector<OdUInt16> m_codes;
    std::vector<OdString> m_names;
    std::vector<std::vector<OdUInt8>> m_bytes;
    int m_above = 0;
};
