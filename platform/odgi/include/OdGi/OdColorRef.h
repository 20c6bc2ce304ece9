#pragma once
// Device colour value: 0x00BBGGRR (red in the low byte), as palettes and
// background colours are passed to graphics devices.

#include <OdRoot/OdPlatform.h>

using ODCOLORREF = OdUInt32;

constexpr ODCOLORREF ODRGB(OdUInt8 r, OdUInt8 g, OdUInt8 b)
{
    return ODCOLORREF(r) | (ODCOLORREF(g) << 8) | (ODCOLORREF(b) << 16);
}
constexpr OdUInt8 ODGETRED(ODCOLORREF c)
{
    return OdUInt8(c & 0xFF);
}
constexpr OdUInt8 ODGETGREEN(ODCOLORREF c)
{
    return OdUInt8((c >> 8) & 0xFF);
}
constexpr OdUInt8 ODGETBLUE(ODCOLORREF c)
{
    return OdUInt8((c >> 16) & 0xFF);
}
