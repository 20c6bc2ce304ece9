#pragma once
// Colour value of entities, layers and header variables: a colour method (by layer,
// by block, by true colour, by index) with the index or the RGB components. Plain
// value type, copied by everyone.

#include <OdDb/OdCmEntityColor.h>
#include <OdRoot/OdPlatform.h>

class OdCmColor
{
public:
    OdCmColor() = default;
    explicit OdCmColor(OdCmEntityColor::ColorMethod method) : m_method(method) {}

    OdCmEntityColor::ColorMethod colorMethod() const { return m_method; }
    void setColorMethod(OdCmEntityColor::ColorMethod method) { m_method = method; }
    bool isByLayer() const { return m_method == OdCmEntityColor::kByLayer; }
    bool isByBlock() const { return m_method == OdCmEntityColor::kByBlock; }
    bool isByColor() const { return m_method == OdCmEntityColor::kByColor; }
    bool isByACI() const { return m_method == OdCmEntityColor::kByACI; }

    // Index 0 = by block, 256 = by layer, 1..255 by index.
    OdInt16 colorIndex() const;
    void setColorIndex(OdInt16 index);
    void setRGB(OdUInt8 red, OdUInt8 green, OdUInt8 blue);
    // The components of a true colour, or of an index colour's entry in the standard
    // table (0 for by layer, by block and none).
    OdUInt8 red() const { return OdUInt8(shownRGB() >> 16); }
    OdUInt8 green() const { return OdUInt8(shownRGB() >> 8); }
    OdUInt8 blue() const { return OdUInt8(shownRGB()); }
    // 0x00RRGGBB (DXF group 420).
    OdUInt32 rgb() const { return m_rgb; }
    // The packed colour value: the method in the top byte, then the RGB value for a
    // true colour or the index for the others. A colour result buffer (5011) holds it.
    OdUInt32 color() const;
    void setColor(OdUInt32 packed);

    bool operator==(const OdCmColor& other) const;
    bool operator!=(const OdCmColor& other) const { return !(*this == other); }

private:
    // 0x00RRGGBB of what the colour shows.
    OdUInt32 shownRGB() const;

    OdCmEntityColor::ColorMethod m_method = OdCmEntityColor::kByLayer;
    OdInt16 m_index = 256;
    OdUInt32 m_rgb = 0;
};
