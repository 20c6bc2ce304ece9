#include <OdRoot/OdAnsiString.h>
#include <OdRoot/OdString.h>
#include <OdRoot/OdStringFunctions.h>

#include "StringUtf.h"

#include <QChar>

#include <algorithm>
#include <cwchar>

const OdString OdString::kEmpty;

namespace
{

const OdChar* const kStringWhiteSpace = L" \t\r\n\v\f";

OdChar upper(OdChar c)
{
    return static_cast<OdChar>(QChar::toUpper(static_cast<char32_t>(c)));
}

OdChar lower(OdChar c)
{
    // Names are mostly ASCII; Unicode tables only for the rest.
    if (c < 0x80)
        return (c >= L'A' && c <= L'Z') ? OdChar(c + (L'a' - L'A')) : c;
    return static_cast<OdChar>(QChar::toLower(static_cast<char32_t>(c)));
}

const OdChar* orEmpty(const OdChar* text)
{
    return text ? text : L"";
}

} // namespace

OdString::OdString(const OdChar* text)
{
    if (text && *text)
        m_data = std::make_shared<std::wstring>(text);
}

OdString::OdString(const OdChar* text, int length)
{
    // The buffer need not be terminated within length; stop at an earlier NUL.
    if (text && length > 0)
        m_data = std::make_shared<std::wstring>(text, ::wcsnlen(text, std::size_t(length)));
    if (m_data && m_data->empty())
        m_data.reset();
}

OdString::OdString(const char* text, OdCodePageId)
{
    if (text && *text)
        m_data = std::make_shared<std::wstring>(odroot::utf8ToWide(text));
}

OdString::OdString(const OdAnsiString& text) : OdString(text.c_str()) {}

OdString::OdString(std::wstring text)
{
    if (!text.empty())
        m_data = std::make_shared<std::wstring>(std::move(text));
}

std::wstring& OdString::writable()
{
    if (!m_data)
        m_data = std::make_shared<std::wstring>();
    else if (m_data.use_count() > 1)
        m_data = std::make_shared<std::wstring>(*m_data);
    return *m_data;
}

const OdChar* OdString::c_str() const
{
    return m_data ? m_data->c_str() : L"";
}

int OdString::getLength() const
{
    return m_data ? int(m_data->size()) : 0;
}

bool OdString::isEmpty() const
{
    return getLength() == 0;
}

OdChar OdString::operator[](int index) const
{
    return (index >= 0 && index < getLength()) ? (*m_data)[std::size_t(index)] : OdChar(0);
}

OdString& OdString::makeUpper()
{
    if (!isEmpty())
        for (OdChar& c : writable())
            c = upper(c);
    return *this;
}

OdString& OdString::makeLower()
{
    if (!isEmpty())
        for (OdChar& c : writable())
            c = lower(c);
    return *this;
}

int OdString::compare(const OdChar* other) const
{
    return std::wcscmp(c_str(), orEmpty(other));
}

int OdString::iCompare(const OdChar* other) const
{
    const OdChar* a = c_str();
    const OdChar* b = orEmpty(other);
    for (;; ++a, ++b)
    {
        if (*a == *b)
        {
            if (*a == 0)
                return 0;
            continue;
        }
        const OdChar ca = lower(*a);
        const OdChar cb = lower(*b);
        if (ca != cb)
            return ca < cb ? -1 : 1;
        if (ca == 0)
            return 0;
    }
}

int OdString::find(OdChar ch, int start) const
{
    if (start < 0 || start >= getLength())
        return -1;
    const std::size_t at = m_data->find(ch, std::size_t(start));
    return at == std::wstring::npos ? -1 : int(at);
}

int OdString::find(const OdChar* sub, int start) const
{
    if (!sub || start < 0 || start > getLength())
        return -1;
    const std::size_t at = std::wstring_view(c_str()).find(sub, std::size_t(start));
    return at == std::wstring::npos ? -1 : int(at);
}

OdString OdString::mid(int first) const
{
    return mid(first, getLength());
}

OdString OdString::mid(int first, int count) const
{
    first = std::clamp(first, 0, getLength());
    count = std::clamp(count, 0, getLength() - first);
    if (first == 0 && count == getLength())
        return *this;
    return OdString(m_data->substr(std::size_t(first), std::size_t(count)));
}

OdString OdString::left(int count) const
{
    return mid(0, count);
}

OdString OdString::right(int count) const
{
    count = std::clamp(count, 0, getLength());
    return mid(getLength() - count, count);
}

OdString& OdString::trimLeft()
{
    return trimLeft(kStringWhiteSpace);
}

OdString& OdString::trimLeft(OdChar ch)
{
    const OdChar chars[2] = {ch, 0};
    return trimLeft(chars);
}

OdString& OdString::trimLeft(const OdChar* chars)
{
    if (isEmpty() || !chars)
        return *this;
    const std::size_t at = m_data->find_first_not_of(chars);
    if (at == std::wstring::npos)
        m_data.reset();
    else if (at > 0)
        writable().erase(0, at);
    return *this;
}

OdString& OdString::trimRight()
{
    return trimRight(kStringWhiteSpace);
}

OdString& OdString::trimRight(OdChar ch)
{
    const OdChar chars[2] = {ch, 0};
    return trimRight(chars);
}

OdString& OdString::trimRight(const OdChar* chars)
{
    if (isEmpty() || !chars)
        return *this;
    const std::size_t at = m_data->find_last_not_of(chars);
    if (at == std::wstring::npos)
        m_data.reset();
    else if (at + 1 < m_data->size())
        writable().erase(at + 1);
    return *this;
}

int OdString::replace(OdChar oldChar, OdChar newChar)
{
    const int count = isEmpty() ? 0 : int(std::count(m_data->begin(), m_data->end(), oldChar));
    if (count > 0 && oldChar != newChar)
    {
        std::wstring& text = writable();
        std::replace(text.begin(), text.end(), oldChar, newChar);
    }
    return count;
}

int OdString::replace(const OdChar* oldText, const OdChar* newText)
{
    if (isEmpty() || !oldText || !*oldText)
        return 0;
    const std::wstring from(oldText);
    const std::wstring to(orEmpty(newText));
    std::wstring result;
    int count = 0;
    std::size_t pos = 0;
    for (std::size_t at; (at = m_data->find(from, pos)) != std::wstring::npos;
         pos = at + from.size())
    {
        result.append(*m_data, pos, at - pos).append(to);
        ++count;
    }
    if (count == 0)
        return 0;
    result.append(*m_data, pos, std::wstring::npos);
    *this = OdString(std::move(result));
    return count;
}

OdString& OdString::format(const OdChar* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    formatV(fmt, args);
    va_end(args);
    return *this;
}

OdString& OdString::formatV(const OdChar* fmt, va_list args)
{
    *this = OdString(odroot::formatWide(orEmpty(fmt), args));
    return *this;
}

OdString& OdString::operator+=(const OdString& other)
{
    if (isEmpty())
        m_data = other.m_data;
    else if (!other.isEmpty())
        writable().append(other.c_str());
    return *this;
}

OdString& OdString::operator+=(const OdChar* other)
{
    if (other && *other)
        writable().append(other);
    return *this;
}

OdString& OdString::operator+=(OdChar ch)
{
    writable().push_back(ch);
    return *this;
}

OdString operator+(const OdString& a, const OdString& b)
{
    OdString r(a);
    r += b;
    return r;
}

OdString operator+(const OdString& a, const OdChar* b)
{
    OdString r(a);
    r += b;
    return r;
}

OdString operator+(const OdChar* a, const OdString& b)
{
    OdString r(a);
    r += b;
    return r;
}

OdString operator+(const OdString& a, OdChar b)
{
    OdString r(a);
    r += b;
    return r;
}

bool operator==(const OdChar* a, const OdString& b)
{
    return b == a;
}

bool operator!=(const OdChar* a, const OdString& b)
{
    return b != a;
}
