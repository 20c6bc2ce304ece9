#include <OdDb/OdCmColor.h>

#include <OdDb/OdCmAcadPalette.h>
#include <OdGi/OdColorRef.h>

namespace
{
const ODCOLORREF* cmStandardTable()
{
    return odcmAcadPalette(ODRGB(0, 0, 0));
}
} // namespace

OdUInt32 OdCmEntityColor::lookUpRGB(OdUInt8 colorIndex)
{
    return cmStandardTable()[colorIndex];
}

OdUInt8 OdCmEntityColor::lookUpACI(OdUInt8 red, OdUInt8 green, OdUInt8 blue)
{
    const ODCOLORREF* table = cmStandardTable();
    int best = 1;
    long bestDistance = -1;
    for (int index = 1; index < 256; ++index)
    {
        const long dr = long(ODGETRED(table[index])) - red;
        const long dg = long(ODGETGREEN(table[index])) - green;
        const long db = long(ODGETBLUE(table[index])) - blue;
        const long distance = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || distance < bestDistance)
        {
            best = index;
            bestDistance = distance;
        }
    }
    return OdUInt8(best);
}

OdUInt32 OdCmColor::shownRGB() const
{
    if (m_method == OdCmEntityColor::kByColor)
        return m_rgb;
    if (m_method != OdCmEntityColor::kByACI && m_method != OdCmEntityColor::kForeground)
        return 0;
    const OdInt16 index = colorIndex();
    if (index < 0 || index > 255)
        return 0;
    const ODCOLORREF value = OdCmEntityColor::lookUpRGB(OdUInt8(index));
    return (OdUInt32(ODGETRED(value)) << 16) | (OdUInt32(ODGETGREEN(value)) << 8) | ODGETBLUE(value);
}

OdInt16 OdCmColor::colorIndex() const
{
    switch (m_method)
    {
    case OdCmEntityColor::kByLayer:
        return OdCmEntityColor::kACIbyLayer;
    case OdCmEntityColor::kByBlock:
        return OdCmEntityColor::kACIbyBlock;
    case OdCmEntityColor::kForeground:
        return OdCmEntityColor::kACIforeground;
    case OdCmEntityColor::kNone:
        return OdCmEntityColor::kACInone;
    default:
        return m_index;
    }
}

void OdCmColor::setColorIndex(OdInt16 index)
{
    m_index = index;
    if (index == OdCmEntityColor::kACIbyLayer)
        m_method = OdCmEntityColor::kByLayer;
    else if (index == OdCmEntityColor::kACIbyBlock)
        m_method = OdCmEntityColor::kByBlock;
    else if (index == OdCmEntityColor::kACInone)
        m_method = OdCmEntityColor::kNone;
    else
        m_method = OdCmEntityColor::kByACI;
}

void OdCmColor::setRGB(OdUInt8 red, OdUInt8 green, OdUInt8 blue)
{
    m_method = OdCmEntityColor::kByColor;
    m_rgb = (OdUInt32(red) << 16) | (OdUInt32(green) << 8) | blue;
}

bool OdCmColor::operator==(const OdCmColor& other) const
{
    if (m_method != other.m_method)
        return false;
    if (m_method == OdCmEntityColor::kByColor)
        return m_rgb == other.m_rgb;
    if (m_method == OdCmEntityColor::kByACI)
        return m_index == other.m_index;
    return true;
}

OdUInt32 OdCmColor::color() const
{
    const OdUInt32 value =
        m_method == OdCmEntityColor::kByColor ? m_rgb : OdUInt32(OdUInt16(colorIndex()));
    return (OdUInt32(m_method) << 24) | (value & 0xFFFFFFu);
}

void OdCmColor::setColor(OdUInt32 packed)
{
    const auto method = static_cast<OdCmEntityColor::ColorMethod>(packed >> 24);
    if (method == OdCmEntityColor::kByColor)
    {
        m_method = method;
        m_rgb = packed & 0xFFFFFFu;
        return;
    }
    setColorIndex(OdInt16(packed & 0xFFFFu));
    m_method = method;
}
