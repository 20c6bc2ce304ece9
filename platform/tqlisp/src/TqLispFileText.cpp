#include "TqLispFileText.h"

#include <Tq/CTqString.h>

#include <OdRoot/OdAnsiString.h>
#include <OdRoot/OdCharMapper.h>
#include <OdRoot/OdInitialize.h>
#include <OdRoot/OdRxSystemServices.h>
#include <OdRoot/OdString.h>

namespace
{
OdCodePageId lispFileTextCodePage()
{
    OdCodePageId page = CP_UNDEFINED;
    if (OdRxSystemServices* services = odSystemServices())
        page = services->systemCodePage();
    // No code page known: the one of Western Windows systems.
    return page == CP_UNDEFINED || page == CP_ASCII ? CP_ANSI_1252 : page;
}
} // namespace

bool TqLispIsUtf8(const char* bytes, std::size_t count)
{
    const auto* at = reinterpret_cast<const unsigned char*>(bytes);
    std::size_t i = 0;
    while (i < count)
    {
        const unsigned char lead = at[i];
        if (lead < 0x80)
        {
            ++i;
            continue;
        }
        std::size_t length = 0;
        char32_t code = 0;
        if (lead >= 0xC2 && lead <= 0xDF)
        {
            length = 2;
            code = lead & 0x1F;
        }
        else if (lead >= 0xE0 && lead <= 0xEF)
        {
            length = 3;
            code = lead & 0x0F;
        }
        else if (lead >= 0xF0 && lead <= 0xF4)
        {
            length = 4;
            code = lead & 0x07;
        }
        else
            return false;
        if (count - i < length)
            return false;
        for (std::size_t k = 1; k < length; ++k)
        {
            if ((at[i + k] & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (at[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and codes past Unicode are not UTF-8.
        if ((length == 3 && code < 0x800) || (length == 4 && (code < 0x10000 || code > 0x10FFFF)) ||
            (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

std::wstring TqLispFromCodePage(const std::string& bytes)
{
    const OdString text =
        OdCharMapper::toUnicode(lispFileTextCodePage(), OdAnsiString(bytes.data(), int(bytes.size())));
    return std::wstring(text.c_str(), std::size_t(text.getLength()));
}

std::string TqLispToCodePage(const std::wstring& text)
{
    const OdAnsiString bytes = OdCharMapper::fromUnicode(lispFileTextCodePage(), OdString(text.c_str(), int(text.size())));
    return std::string(bytes.c_str(), std::size_t(bytes.getLength()));
}

std::wstring TqLispFileText(const std::string& bytes)
{
    if (TqLispIsUtf8(bytes.data(), bytes.size()))
        return CTqString(bytes).std_wstr();
    return TqLispFromCodePage(bytes);
}
