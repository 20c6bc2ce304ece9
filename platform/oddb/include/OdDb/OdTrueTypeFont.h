#pragma once
// A loaded TrueType font as the fallback-font hook receives it.

#include <OdDb/OdFont.h>

class OdTrueTypeFont : public OdFont
{
    ODRX_DECLARE_MEMBERS(OdTrueTypeFont);
};

using OdTrueTypeFontPtr = OdSmartPtr<OdTrueTypeFont>;
