#pragma once
// Colour methods and the index values with a meaning of their own, shared by
// OdCmColor and the drawing code.

#include <OdRoot/OdPlatform.h>

class OdCmEntityColor
{
public:
    enum ColorMethod : OdUInt8
    {
        kByLayer = 0xC0,
        kByBlock = 0xC1,
        kByColor = 0xC2,
        kByACI = 0xC3,
        kForeground = 0xC5,
        kNone = 0xC8
    };
    // Index values with a meaning of their own.
    enum ACIcolorMethod
    {
        kACIbyBlock = 0,
        kACIforeground = 7,
        kACIbyLayer = 256,
        kACInone = 257
    };

    // The colour of an index of the standard table (dark background: 7 is white, 0
    // black) as a device colour value, red in the low byte.
    static OdUInt32 lookUpRGB(OdUInt8 colorIndex);
    // The index 1 to 255 of the standard table nearest to a colour.
    static OdUInt8 lookUpACI(OdUInt8 red, OdUInt8 green, OdUInt8 blue);
};
