#pragma once
// Text-to-value converters of the CAD library's registry variables: a profile keeps
// them as text, and the host services' load turns each text into the variable's
// type with one of these before handing it to the variable's setter. None of them
// fails: text that does not read gives false, 0, 0.0 or an empty text, and the
// setter decides.

#include <Tq/CTqString.h>

#include <OdDb/OdDbEnums.h>
#include <OdRoot/OdString.h>

class CTqVariablesConversion
{
public:
    // "ON", "1" and "true" (any case) give true; every other text false.
    static bool ConvertToODTBOOL(const CTqString& text);
    static bool ConvertTobool(const CTqString& text);

    // A base-10 integer kept to the target's low bits.
    static signed char ConvertToOdInt8(const CTqString& text);
    static short ConvertToOdInt16(const CTqString& text);
    static unsigned int ConvertToOdUInt32(const CTqString& text);
    static OdDb::LineWeight ConvertToODTDB_LINEWEIGHT(const CTqString& text);
    static OdDb::ProxyImage ConvertToODTDB_PROXYIMAGE(const CTqString& text);

    // A decimal floating-point number.
    static double ConvertTodouble(const CTqString& text);
    static double ConvertToODTDIST(const CTqString& text);
    static double ConvertToODTUNITLESS4(const CTqString& text);

    static OdString ConvertToOdString(const CTqString& text);
};
