#pragma once
// The CAD library's formatting of values as the user types them; here only colours,
// which the interface's variable setting turns into the text a colour variable takes.

#include <OdRoot/OdString.h>

class OdCmColor;

class OdDbUnitsFormatter
{
public:
    // "BYLAYER", "BYBLOCK", the index as digits, or "RGB:r,g,b" for a true colour.
    static OdString formatColor(const OdCmColor& color);
};
