#include <OdRoot/OdAnsiString.h>
#include <OdRoot/OdString.h>
#include <OdRoot/OdStringFunctions.h>

#include "StringUtf.h"

#include <QChar>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <cwchar>
#include <limits>
#include <new>
#include <stdexcept>
#include <string_view>
#include <utility>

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

// Count, length and capacity, then the characters and a terminating NUL.
struct OdString::Buffer
{
    std::atomic<int> refs{1};
    int length = 0;
    int capacity = 0;

    OdChar* text() { return reinterpret_cast<OdChar*>(this + 1); }

    static Buffer* create(std::size_t capacity)
    {
        static_assert(sizeof(Buffer) % alignof(OdChar) == 0, "characters follow aligned");
        if (capacity > std::size_t(std::numeric_limits<int>::max()) / sizeof(OdChar) - 16)
            throw std::length_error("OdString: text too long");
        void* raw = ::operator new(sizeof(Buffer) + (capacity + 1) * sizeof(OdChar));
        Buffer* buffer = new (raw) Buffer;
        buffer->capacity = int(capacity);
        buffer->text()[0] = 0;
        return buffer;
    }
    static void addRef(Buffer* buffer)
    {
        if (buffer)
            buffer->refs.fetch_add(1, std::memory_order_relaxed);
    }
    static void release(Buffer* buffer)
    {
        if (buffer && buffer->refs.fetch_sub(1, std::memory_order_acq_rel) == 1)
        {
            buffer->~Buffer();
            ::operator delete(buffer);
        }
    }
};

OdString::OdString(const OdString& other) noexcept : m_data(other.m_data)
{
    Buffer::addRef(m_data);
}

OdString& OdString::operator=(const OdString& other) noexcept
{
    Buffer::addRef(other.m_data);
    Buffer::release(std::exchange(m_data, other.m_data));
    return *this;
}

void OdString::dropData(Buffer* buffer) noexcept
{
    Buffer::release(buffer);
}

void OdString::assign(const OdChar* text, std::size_t length)
{
    Buffer* buffer = nullptr;
    if (length > 0)
    {
        buffer = Buffer::create(length);
        std::memcpy(buffer->text(), text, length * sizeof(OdChar));
        buffer->text()[length] = 0;
        buffer->length = int(length);
    }
    Buffer::release(std::exchange(m_data, buffer));
}

bool OdString::isOwn() const
{
    return m_data && m_data->refs.load(std::memory_order_acquire) == 1;
}

OdString::Buffer* OdString::moveTo(std::size_t room)
{
    const std::size_t length = std::size_t(getLength());
    Buffer* buffer = Buffer::create(std::max(room, length));
    if (length > 0)
        std::memcpy(buffer->text(), m_data->text(), length * sizeof(OdChar));
    buffer->text()[length] = 0;
    buffer->length = int(length);
    return std::exchange(m_data, buffer);
}

OdChar* OdString::writable(std::size_t capacity)
{
    if (!isOwn() || std::size_t(m_data->capacity) < capacity)
        Buffer::release(moveTo(capacity));
    return m_data->text();
}

void OdString::setLength(std::size_t length)
{
    if (!m_data)
        return;
    m_data->length = int(length);
    m_data->text()[length] = 0;
}

void OdString::append(const OdChar* text, std::size_t length)
{
    if (length == 0)
        return;
    const std::size_t old = std::size_t(getLength());
    Buffer* previous = nullptr;
    if (!isOwn())
        previous = moveTo(old + length);
    else if (std::size_t(m_data->capacity) < old + length)
    {
        // Growing a string of its own by half again keeps appends one by one linear.
        const std::size_t capacity = std::size_t(m_data->capacity);
        previous = moveTo(std::max(old + length, capacity + capacity / 2));
    }
    // text may lie in the previous buffer, which goes only after the copy, or in this
    // one before its end, where it does not meet the new part.
    std::memmove(m_data->text() + old, text, length * sizeof(OdChar));
    setLength(old + length);
    Buffer::release(previous);
}

OdString::OdString(const OdChar* text)
{
    if (text && *text)
        assign(text, std::wcslen(text));
}

OdString::OdString(const OdChar* text, int length)
{
    // The buffer need not be terminated within length; stop at an earlier NUL.
    if (text && length > 0)
        assign(text, ::wcsnlen(text, std::size_t(length)));
}

OdString OdString::fromChars(const OdChar* text, std::size_t length)
{
    OdString result;
    if (text && length > 0)
        result.assign(text, length);
    return result;
}

OdString::OdString(const char* text, OdCodePageId)
{
    if (text && *text)
    {
        const std::wstring wide = odroot::utf8ToWide(text);
        assign(wide.data(), wide.size());
    }
}

OdString::OdString(const OdAnsiString& text) : OdString(text.c_str()) {}

OdString::OdString(const std::wstring& text)
{
    assign(text.data(), text.size());
}

const OdChar* OdString::c_str() const
{
    return m_data ? m_data->text() : L"";
}

int OdString::getLength() const
{
    return m_data ? m_data->length : 0;
}

bool OdString::isEmpty() const
{
    return getLength() == 0;
}

OdChar OdString::operator[](int index) const
{
    return (index >= 0 && index < getLength()) ? m_data->text()[index] : OdChar(0);
}

OdString& OdString::makeUpper()
{
    if (!isEmpty())
    {
        OdChar* text = writable(std::size_t(getLength()));
        for (int i = 0; i < getLength(); ++i)
            text[i] = upper(text[i]);
    }
    return *this;
}

OdString& OdString::makeLower()
{
    if (!isEmpty())
    {
        OdChar* text = writable(std::size_t(getLength()));
        for (int i = 0; i < getLength(); ++i)
            text[i] = lower(text[i]);
    }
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
    const std::size_t at = view().find(ch, std::size_t(start));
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
    OdString part;
    part.assign(c_str() + first, std::size_t(count));
    return part;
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
    const std::size_t at = view().find_first_not_of(chars);
    if (at == std::wstring::npos)
        assign(nullptr, 0);
    else if (at > 0)
    {
        const std::size_t rest = std::size_t(getLength()) - at;
        OdChar* text = writable(rest);
        std::memmove(text, text + at, rest * sizeof(OdChar));
        setLength(rest);
    }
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
    const std::size_t at = view().find_last_not_of(chars);
    if (at == std::wstring::npos)
        assign(nullptr, 0);
    else if (at + 1 < std::size_t(getLength()))
    {
        writable(at + 1);
        setLength(at + 1);
    }
    return *this;
}

OdChar* OdString::getBuffer(int minLength)
{
    return writable(std::max(std::size_t(std::max(minLength, 0)), std::size_t(getLength())));
}

void OdString::releaseBuffer(int newLength)
{
    if (!m_data)
        return;
    const std::size_t length =
        std::min(std::size_t(std::max(newLength, 0)), std::size_t(m_data->capacity));
    if (length == 0)
        assign(nullptr, 0);
    else
        setLength(length);
}

int OdString::deleteChars(int index, int count)
{
    const int length = getLength();
    index = std::clamp(index, 0, length);
    count = std::clamp(count, 0, length - index);
    if (count == 0)
        return length;
    const std::size_t rest = std::size_t(length - index - count);
    if (count == length)
        assign(nullptr, 0);
    else if (isOwn())
    {
        OdChar* text = m_data->text();
        std::memmove(text + index, text + index + count, rest * sizeof(OdChar));
        setLength(std::size_t(length - count));
    }
    else
    {
        // A shared buffer stays as it is; the parts kept go into a new one.
        Buffer* buffer = Buffer::create(std::size_t(length - count));
        std::memcpy(buffer->text(), c_str(), std::size_t(index) * sizeof(OdChar));
        std::memcpy(buffer->text() + index, c_str() + index + count, rest * sizeof(OdChar));
        buffer->length = length - count;
        buffer->text()[buffer->length] = 0;
        Buffer::release(std::exchange(m_data, buffer));
    }
    return getLength();
}

int OdString::replace(OdChar oldChar, OdChar newChar)
{
    const std::wstring_view all = view();
    const int count = int(std::count(all.begin(), all.end(), oldChar));
    if (count > 0 && oldChar != newChar)
    {
        OdChar* text = writable(std::size_t(getLength()));
        std::replace(text, text + getLength(), oldChar, newChar);
    }
    return count;
}

int OdString::replace(const OdChar* oldText, const OdChar* newText)
{
    if (isEmpty() || !oldText || !*oldText)
        return 0;
    const std::wstring from(oldText);
    const std::wstring to(orEmpty(newText));
    const std::wstring_view all = view();
    std::wstring result;
    int count = 0;
    std::size_t pos = 0;
    for (std::size_t at; (at = all.find(from, pos)) != std::wstring::npos; pos = at + from.size())
    {
        result.append(all.substr(pos, at - pos)).append(to);
        ++count;
    }
    if (count == 0)
        return 0;
    result.append(all.substr(pos));
    *this = OdString(result);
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
        *this = other;
    else
        append(other.c_str(), std::size_t(other.getLength()));
    return *this;
}

OdString& OdString::operator+=(const OdChar* other)
{
    if (other && *other)
        append(other, std::wcslen(other));
    return *this;
}

OdString& OdString::operator+=(OdChar ch)
{
    append(&ch, 1);
    return *this;
}

OdString operator+(const OdString& a, const OdString& b)
{
    return odroot::concatenate<OdString>(a, b);
}

OdString operator+(const OdString& a, const OdChar* b)
{
    return odroot::concatenate<OdString>(a, b);
}

OdString operator+(const OdChar* a, const OdString& b)
{
    return odroot::concatenate<OdString>(a, b);
}

OdString operator+(const OdString& a, OdChar b)
{
    return odroot::concatenate<OdString>(a, b);
}

bool operator==(const OdChar* a, const OdString& b)
{
    return b == a;
}

bool operator!=(const OdChar* a, const OdString& b)
{
    return b != a;
}
