#pragma once
// Wide-character string of the kernel library (32-bit wchar_t), the text type of
// every kernel and program interface. Converts to and from OdString, QString,
// wide text and 8-bit text (UTF-8, the locale's encoding on this platform).
// A default-constructed string is null, which differs from an empty one.
// Copies share one text until one of them is changed, and a string made from an
// OdString shares its buffer (and the other way round): a line of megabytes handed
// along the command road is held once.

#include <Tq/TqExport.h>

#include <OdRoot/OdString.h>

#include <cstdarg>
#include <string>
#include <string_view>
#include <vector>

class QString;

class VOVUVOZI_EXPORT CTqString
{
public:
    CTqString();                    // null
    CTqString(const wchar_t* text); // null pointer gives a null string
    CTqString(const wchar_t* text, int length);
    CTqString(const std::wstring& text);
    CTqString(const char* utf8Text); // 8-bit text read as UTF-8; null pointer gives null
    CTqString(const std::string& utf8Text);
    CTqString(const OdString& text);
    CTqString(const QString& text); // a null QString gives a null string
    CTqString(wchar_t ch, int count);

    // 8-bit text in the locale's encoding (UTF-8 here).
    static CTqString from_ansi_str(const char* text);

    std::string ansi_str() const;     // UTF-8 bytes
    const wchar_t* wide_str() const;  // never null; "" for a null string
    std::u16string wide_strU() const; // UTF-16 code units
    operator OdString() const;
    operator QString() const;
    QString toQString() const;
    // Wide text as a QString: a code point past Unicode becomes U+FFFD.
    static QString toQString(std::wstring_view text);
    // The code points of count UTF-16 units written to to, which has room for count;
    // a lone surrogate becomes U+FFFD. How many were written.
    static std::size_t fromUtf16(const char16_t* units, std::size_t count, wchar_t* to);
    // A copy of the text; view() gives it without one.
    std::wstring std_wstr() const { return std::wstring(text()); }
    // The text where it lies, valid while this string is unchanged.
    std::wstring_view view() const { return text(); }

    bool isNull() const { return m_null; }
    bool empty() const { return text().empty(); }
    int length() const { return static_cast<int>(text().size()); }
    wchar_t operator[](int index) const { return m_text.c_str()[index]; }

    // 0 when equal, negative when this sorts first, positive otherwise (code points).
    int compare(const CTqString& other) const;
    int compareA(const char* utf8Text) const;
    int compareNoCase(const CTqString& other) const;
    int compareNoCaseA(const char* utf8Text) const;
    bool equalNoCase(const CTqString& other) const { return compareNoCase(other) == 0; }

    CTqString& makeUpper();
    CTqString& makeLower();
    // Without an argument removes white space; otherwise the characters of chars.
    CTqString& trimLeft(const wchar_t* chars = nullptr);
    CTqString& trimRight(const wchar_t* chars = nullptr);
    CTqString& trim(const wchar_t* chars = nullptr) { return trimLeft(chars).trimRight(chars); }

    CTqString left(int count) const;
    CTqString right(int count) const;
    CTqString mid(int start, int count = -1) const;

    // Removes count characters from index; negative values count as 0 and the
    // range is cut to the string. Returns the new length.
    int deleteChars(int index, int count = 1);

    // Index of the first occurrence at or after start, -1 when none.
    int find(const CTqString& what, int start = 0) const;
    int find(wchar_t ch, int start = 0) const;
    int reverseFind(wchar_t ch) const;

    // Replaces every occurrence of what (not empty) by with; returns the count.
    int replace(const CTqString& what, const CTqString& with);
    int replace(wchar_t what, wchar_t with);

    // printf-style wide formatting; "%s" and "%c" take wide arguments, as "%ls"/"%lc".
    CTqString& format(const wchar_t* fmt, ...);
    CTqString& vformat(const wchar_t* fmt, va_list args);

    // Non-empty parts between separators, in order ("a;;b;" gives "a", "b";
    // "" and ";" give no part).
    std::vector<CTqString> SplitW(const CTqString& separator) const;
    std::vector<std::string> SplitA(const char* separator) const; // parts as UTF-8

    // The text with & < > " ' as HTML character references.
    CTqString EncodeHTML() const;
    // The HTML reference EncodeHTML writes for ch; null when ch stays as it is.
    static const wchar_t* HtmlEntity(wchar_t ch);

    CTqString& operator+=(const CTqString& other);
    CTqString& operator+=(wchar_t ch);
    friend VOVUVOZI_EXPORT CTqString operator+(const CTqString& a, const CTqString& b);

    // Exact comparisons (map keys); null and empty compare equal.
    bool operator==(const CTqString& other) const { return text() == other.text(); }
    bool operator!=(const CTqString& other) const { return text() != other.text(); }
    bool operator<(const CTqString& other) const { return text() < other.text(); }
    bool operator==(const wchar_t* other) const;
    bool operator!=(const wchar_t* other) const { return !(*this == other); }

private:
    std::wstring_view text() const
    {
        return {m_text.c_str(), static_cast<std::size_t>(m_text.getLength())};
    }
    // Puts text in place of this string's, every character kept.
    void set(std::wstring_view text);
    // Puts the code points of text in place of this string's, decoded where they go.
    void setUtf16(const QString& text);

    OdString m_text;
    bool m_null = true;
};
