#pragma once
// Kind of font a text style asks for, passed to the host's font look-ups.

enum OdFontType
{
    kFontTypeUnknown = 0,
    kFontTypeShx = 1,
    kFontTypeTrueType = 2,
    kFontTypeShape = 3,
    kFontTypeBig = 4
};
