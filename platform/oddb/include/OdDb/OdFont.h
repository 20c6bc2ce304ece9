#pragma once
// A loaded font as the text hooks receive it; the program only passes it on.

#include <OdDb/OdFontType.h>
#include <OdRoot/OdRxObject.h>

class OdFont : public OdRxObject
{
    ODRX_DECLARE_MEMBERS(OdFont);
};

using OdFontPtr = OdSmartPtr<OdFont>;
