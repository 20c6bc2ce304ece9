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
};
