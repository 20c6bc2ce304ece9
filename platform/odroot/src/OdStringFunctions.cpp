/*
 * Small C-style text helpers: ASCII upper-casing in place, and wide printf and scanf calls whose
 * format first goes through odroot::wideFormat, so that a plain %s means wide text.
 */
#include <OdRoot/OdStringFunctions.h>

#include "StringUtf.h"

#include <cwchar>

char* Od_strupr(char* str)
{
    // A null str skips the loop and is returned as null.
    for (char* p = str; p && *p; ++p)
        if (*p >= 'a' && *p <= 'z')
            *p = char(*p - 'a' + 'A');
    return str;
}

int Od_vswprintfV(OdChar* buffer, std::size_t count, const OdChar* format, va_list args)
{
    if (!buffer || !format)
        return -1;
    return std::vswprintf(buffer, count, odroot::wideFormat(format).c_str(), args);
}

int Od_vswscanfV(const OdChar* buffer, const OdChar* format, va_list args)
{
    if (!buffer || !format)
        return -1;
    return std::vswscanf(buffer, odroot::wideFormat(format).c_str(), args);
}
