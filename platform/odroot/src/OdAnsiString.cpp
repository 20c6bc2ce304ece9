/*
 * Implements the 8-bit string over one std::string, m_text, with int positions and lengths at the
 * interface. Out-of-range positions give a NUL, -1 or a shortened cut instead of an error; left
 * and right rely on mid for that. Case changes and iCompare touch ASCII letters only, so the bytes
 * of other UTF-8 characters stay as they are.
 */
#include <OdRoot/OdAnsiString.h>
#include <OdRoot/OdString.h>

#include "StringUtf.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

namespace
{

char asciiUpper(char c)
{
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

char asciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

const char* const kAnsiStringWhiteSpace = " \t\r\n\v\f";

} // namespace

OdAnsiString::OdAnsiString(const char* text) : m_text(text ? text : "") {}

OdAnsiString::OdAnsiString(const char* text, int length)
{
    // Stops at a NUL or after length bytes, so text needs no terminator within length; null or a
    // length below 1 leaves the string empty.
    if (text && length > 0)
        m_text.assign(text, strnlen(text, std::size_t(length)));
}

// The code page is ignored: the result is UTF-8 whatever id is passed.
OdAnsiString::OdAnsiString(const OdString& text, OdCodePageId)
    : m_text(odroot::wideToUtf8(text.c_str()))
{
}

char OdAnsiString::operator[](int index) const
{
    return (index >= 0 && index < getLength()) ? m_text[std::size_t(index)] : '\0';
}

OdAnsiString& OdAnsiString::makeUpper()
{
    std::transform(m_text.begin(), m_text.end(), m_text.begin(), asciiUpper);
    return *this;
}

OdAnsiString& OdAnsiString::makeLower()
{
    std::transform(m_text.begin(), m_text.end(), m_text.begin(), asciiLower);
    return *this;
}

int OdAnsiString::compare(const char* other) const
{
    return std::strcmp(m_text.c_str(), other ? other : "");
}

int OdAnsiString::iCompare(const char* other) const
{
    const char* a = m_text.c_str();
    const char* b = other ? other : "";
    for (;; ++a, ++b)
    {
        // Compared unsigned, as strcmp does, so bytes from 128 up sort after ASCII.
        const unsigned char ca = static_cast<unsigned char>(asciiLower(*a));
        const unsigned char cb = static_cast<unsigned char>(asciiLower(*b));
        if (ca != cb)
            return ca < cb ? -1 : 1;
        // Both strings end here together; a shorter one has already differed, its NUL being below
        // the other's byte.
        if (ca == 0)
            return 0;
    }
}

int OdAnsiString::find(char ch, int start) const
{
    if (start < 0 || start >= getLength())
        return -1;
    const std::size_t at = m_text.find(ch, std::size_t(start));
    return at == std::string::npos ? -1 : int(at);
}

int OdAnsiString::find(const char* sub, int start) const
{
    // Unlike the search for a character, start may equal the length, where an empty sub is still
    // found.
    if (!sub || start < 0 || start > getLength())
        return -1;
    const std::size_t at = m_text.find(sub, std::size_t(start));
    return at == std::string::npos ? -1 : int(at);
}

OdAnsiString OdAnsiString::mid(int first) const
{
    return mid(first, getLength());
}

OdAnsiString OdAnsiString::mid(int first, int count) const
{
    first = std::clamp(first, 0, getLength());
    // Depends on first being clamped already: for "abcde", mid(3, 10) becomes count 2 and gives
    // "de".
    count = std::clamp(count, 0, getLength() - first);
    return OdAnsiString(m_text.c_str() + first, count);
}

OdAnsiString OdAnsiString::left(int count) const
{
    return mid(0, count);
}

OdAnsiString OdAnsiString::right(int count) const
{
    count = std::clamp(count, 0, getLength());
    return mid(getLength() - count, count);
}

OdAnsiString& OdAnsiString::trimLeft()
{
    // With nothing but white space the search gives npos, which min turns into the size, so
    // everything is erased.
    m_text.erase(0, std::min(m_text.find_first_not_of(kAnsiStringWhiteSpace), m_text.size()));
    return *this;
}

OdAnsiString& OdAnsiString::trimRight()
{
    const std::size_t at = m_text.find_last_not_of(kAnsiStringWhiteSpace);
    m_text.erase(at == std::string::npos ? 0 : at + 1);
    return *this;
}

OdAnsiString& OdAnsiString::format(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    // The measuring pass uses up its va_list, so it runs on a copy and args stays fresh for the
    // writing pass.
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, fmt ? fmt : "", copy);
    va_end(copy);
    if (length < 0)
        m_text.clear();
    else
    {
        // m_text stays untouched until the text is complete, so an argument may point into this
        // same string.
        std::vector<char> buffer(std::size_t(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), fmt ? fmt : "", args);
        m_text.assign(buffer.data(), std::size_t(length));
    }
    va_end(args);
    return *this;
}

OdAnsiString& OdAnsiString::operator+=(const OdAnsiString& other)
{
    m_text += other.m_text;
    return *this;
}

OdAnsiString& OdAnsiString::operator+=(const char* other)
{
    if (other)
        m_text += other;
    return *this;
}

OdAnsiString& OdAnsiString::operator+=(char ch)
{
    m_text.push_back(ch);
    return *this;
}

OdAnsiString operator+(const OdAnsiString& a, const OdAnsiString& b)
{
    return odroot::concatenate<OdAnsiString>(a, b);
}

OdAnsiString operator+(const OdAnsiString& a, const char* b)
{
    return odroot::concatenate<OdAnsiString>(a, b);
}

OdAnsiString operator+(const char* a, const OdAnsiString& b)
{
    return odroot::concatenate<OdAnsiString>(a, b);
}
