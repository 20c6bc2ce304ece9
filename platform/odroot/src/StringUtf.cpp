/*
 * Converts between UTF-8 and wide text through Qt, and formats wide text in the manner of printf.
 * formatWide sends its format through wideFormat, which puts an l before plain %s and %c, and then
 * prints into a buffer that grows on failure. The two conversions turn null into an empty string,
 * while both format functions need a non-null format.
 */
#include "StringUtf.h"

#include <QString>

#include <cstring>
#include <cwchar>
#include <cwctype>
#include <vector>

namespace odroot
{

std::wstring utf8ToWide(const char* text)
{
    return text ? QString::fromUtf8(text).toStdWString() : std::wstring();
}

std::string wideToUtf8(const wchar_t* text)
{
    return text ? QString::fromWCharArray(text).toStdString() : std::string();
}

std::wstring wideFormat(const wchar_t* fmt)
{
    // wcschr also finds the terminating null of these lists, so the loops below test *p before
    // they call it.
    static const wchar_t* const kFlags = L"-+ #0'I";
    static const wchar_t* const kLengths = L"hlLqjzt";
    std::wstring out;
    for (const wchar_t* p = fmt; *p;)
    {
        if (*p != L'%')
        {
            out.push_back(*p++);
            continue;
        }
        out.push_back(*p++);
        // %% is copied as a pair, or its second sign would be taken for the start of a conversion.
        if (*p == L'%')
        {
            out.push_back(*p++);
            continue;
        }
        while (*p && std::wcschr(kFlags, *p))
            out.push_back(*p++);
        // Width, precision and argument positions pass through unchanged, as in %-*.3f or %2$s.
        while (*p && (std::iswdigit(*p) || *p == L'*' || *p == L'.' || *p == L'$'))
            out.push_back(*p++);
        // Only a conversion without a length modifier is widened.
        bool wide = false;
        while (*p && std::wcschr(kLengths, *p))
        {
            wide = true;
            out.push_back(*p++);
        }
        if (!*p)
            break;
        const wchar_t conversion = *p++;
        switch (conversion)
        {
        case L's':
        case L'c':
            if (!wide)
                out.push_back(L'l');
            out.push_back(conversion);
            break;
        case L'[':
            // scanf set: stored as wide text, like %s
            if (!wide)
                out.push_back(L'l');
            out.push_back(conversion);
            // A ']' that comes first, even after '^', belongs to the set, so it is copied before
            // the search for the closing one: %[^]a] becomes %l[^]a].
            if (*p == L'^')
                out.push_back(*p++);
            if (*p == L']')
                out.push_back(*p++);
            while (*p && *p != L']')
                out.push_back(*p++);
            if (*p)
                out.push_back(*p++);
            break;
        case L'S':
            out.append(L"ls");
            break;
        case L'C':
            out.append(L"lc");
            break;
        default:
            out.push_back(conversion);
        }
    }
    return out;
}

std::wstring formatWide(const wchar_t* fmt, va_list args)
{
    // vswprintf reports a short buffer and a bad format alike with -1; the cap
    // stops a bad format from growing the buffer for ever.
    constexpr std::size_t kMaxLength = std::size_t(1) << 24;
    const std::wstring format = wideFormat(fmt);
    std::vector<wchar_t> buffer(256);
    for (;;)
    {
        // vswprintf uses up the list it is given, so each try needs a fresh copy of args.
        va_list copy;
        va_copy(copy, args);
        const int written = std::vswprintf(buffer.data(), buffer.size(), format.c_str(), copy);
        va_end(copy);
        if (written >= 0)
            return std::wstring(buffer.data(), std::size_t(written));
        // The size goes 256, 1024, 4096 and so on up to 16777216; a failure at that size gives an
        // empty string.
        if (buffer.size() >= kMaxLength)
            return std::wstring();
        buffer.resize(buffer.size() * 4);
    }
}

} // namespace odroot
