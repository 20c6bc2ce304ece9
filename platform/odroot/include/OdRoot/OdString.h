#pragma once
// Wide (32-bit wchar_t) copy-on-write string of the CAD library, the string type of
// every CAD-library interface. Copies share one buffer until one of them is changed.
// The buffer is one block (count, length, characters), as a drawing and a loaded
// script hold very many short strings. Conversion to QString belongs to the
// kernel's CTqString, not here.

#include <OdRoot/OdCodePageId.h>

#include <cstdarg>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

using OdChar = wchar_t;
class OdAnsiString;

class OdString
{
public:
    OdString() = default;
    OdString(const OdString& other) noexcept;
    // Moves and the end of an empty or moved-from string touch no buffer: done here,
    // without a call, as lists of items move their strings about in bulk.
    OdString(OdString&& other) noexcept : m_data(other.m_data) { other.m_data = nullptr; }
    OdString& operator=(const OdString& other) noexcept;
    OdString& operator=(OdString&& other) noexcept
    {
        if (this != &other)
        {
            Buffer* old = m_data;
            m_data = other.m_data;
            other.m_data = nullptr;
            if (old)
                dropData(old);
        }
        return *this;
    }
    ~OdString()
    {
        if (m_data)
            dropData(m_data);
    }
    OdString(const OdChar* text);
    OdString(const OdChar* text, int length);
    // 8-bit text is always decoded as UTF-8; the code page is only a label, so
    // non-ASCII paths survive whatever id the caller passes.
    OdString(const char* text, OdCodePageId codepage = CP_UNDEFINED);
    OdString(const OdAnsiString& text);
    // Every one of length characters, a NUL among them too (the constructor above
    // stops at one).
    static OdString fromChars(const OdChar* text, std::size_t length);

    const OdChar* c_str() const;
    operator const OdChar*() const { return c_str(); }

    int getLength() const;
    bool isEmpty() const;
    OdChar operator[](int index) const;

    OdString& makeUpper();
    OdString& makeLower();

    // <0, 0, >0 like wcscmp; iCompare ignores case.
    int compare(const OdChar* other) const;
    int iCompare(const OdChar* other) const;

    // Index of the first match at or after start, -1 when none.
    int find(OdChar ch, int start = 0) const;
    int find(const OdChar* sub, int start = 0) const;

    OdString mid(int first) const;
    OdString mid(int first, int count) const;
    OdString left(int count) const;
    OdString right(int count) const;

    // Without arguments white space is trimmed; otherwise the given characters.
    OdString& trimLeft();
    OdString& trimLeft(OdChar ch);
    OdString& trimLeft(const OdChar* chars);
    OdString& trimRight();
    OdString& trimRight(OdChar ch);
    OdString& trimRight(const OdChar* chars);

    // Room for at least minLength characters, of this string alone, to be written in
    // place; the text up to its length stays. releaseBuffer ends the writing with the
    // length given (cut to the room).
    OdChar* getBuffer(int minLength);
    void releaseBuffer(int newLength);

    // Removes count characters from index (cut to the string); returns the new length.
    // A string with a buffer of its own is changed where it lies.
    int deleteChars(int index, int count = 1);

    // Replace every occurrence; returns how many were replaced.
    int replace(OdChar oldChar, OdChar newChar);
    int replace(const OdChar* oldText, const OdChar* newText);

    // printf-style formatting into this string. "%s" and "%c" take wide arguments,
    // as "%ls" and "%lc" do.
    OdString& format(const OdChar* fmt, ...);
    OdString& formatV(const OdChar* fmt, va_list args);

    // Kept for callers that synchronise an 8-bit copy; the wide text is the only form.
    void syncUnicode() const {}

    OdString& operator+=(const OdString& other);
    OdString& operator+=(const OdChar* other);
    OdString& operator+=(OdChar ch);

    bool operator==(const OdString& other) const { return compare(other.c_str()) == 0; }
    bool operator==(const OdChar* other) const { return compare(other) == 0; }
    bool operator!=(const OdString& other) const { return compare(other.c_str()) != 0; }
    bool operator!=(const OdChar* other) const { return compare(other) != 0; }
    bool operator<(const OdString& other) const { return compare(other.c_str()) < 0; }
    bool operator<(const OdChar* other) const { return compare(other) < 0; }

    static const OdString kEmpty;

private:
    struct Buffer;

    static void dropData(Buffer* buffer) noexcept;

    explicit OdString(const std::wstring& text);
    bool isOwn() const;
    // Puts the text in a new buffer with room for at least room characters; returns the
    // buffer it was in, still held.
    Buffer* moveTo(std::size_t room);
    // Gives this string its own buffer, with room for at least capacity characters,
    // before a change; returns its characters.
    OdChar* writable(std::size_t capacity);
    void setLength(std::size_t length);
    void append(const OdChar* text, std::size_t length);
    void assign(const OdChar* text, std::size_t length);
    std::wstring_view view() const { return {c_str(), std::size_t(getLength())}; }

    Buffer* m_data = nullptr;
};

OdString operator+(const OdString& a, const OdString& b);
OdString operator+(const OdString& a, const OdChar* b);
OdString operator+(const OdChar* a, const OdString& b);
OdString operator+(const OdString& a, OdChar b);
bool operator==(const OdChar* a, const OdString& b);
bool operator!=(const OdChar* a, const OdString& b);
