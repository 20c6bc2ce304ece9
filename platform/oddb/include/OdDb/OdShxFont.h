#pragma once
// A shape font as the CAD library loads it for a shape-file text style: the shapes
// of an "AutoCAD-86 shapes 1.0" file, each with its 16-bit number and its name.
// Only the shape table and names are read; shapes are never drawn from it.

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

private:
    std::vector<OdUInt16> m_codes;
    std::vector<OdString> m_names;
};
