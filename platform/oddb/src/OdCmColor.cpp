#include <OdDb/OdCmColor.h>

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
