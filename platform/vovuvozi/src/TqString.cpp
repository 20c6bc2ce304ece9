/*
 * Holds wide text in an OdString buffer beside a null flag, and converts it to and from UTF-8,
 * UTF-16 and QString. set() and setUtf16() replace the text but leave the flag alone, so whoever
 * calls them settles it. Comparing, searching and splitting work on the view from text(), where a
 * null string looks the same as an empty one. Edits either write in place through getBuffer() and
 * deleteChars(), or build new text and hand it to set(). Buffers can be shared between strings, so
 * trimming and replacing first look whether there is anything to change.
 */
#include <Tq/CTqString.h>

#include <OdRoot/OdString.h>

#include <QChar>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <limits>
#include <stdexcept>
#include <vector>

namespace
{

// A size of -1 makes Qt read up to the terminating NUL, so the text must then be terminated.
std::wstring fromUtf8(const char* text, qsizetype size = -1)
{
    return QString::fromUtf8(text, size).toStdWString();
}

// Folding maps one character to one character, so a letter whose full folding is several letters
// does not match that longer spelling.
char32_t folded(wchar_t ch)
{
    return QChar::toCaseFolded(static_cast<char32_t>(ch));
}

// Compares character by character after folding; when one text is the start of the other, the
// shorter sorts first. "ab" against "ABC" agrees on two characters, then 2 < 3 gives -1.
int compareFolded(std::wstring_view a, std::wstring_view b)
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i)
    {
        const char32_t ca = folded(a[i]);
        const char32_t cb = folded(b[i]);
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

int compareExact(std::wstring_view a, std::wstring_view b)
{
    // The library promises only the sign of the result, so it is brought down to -1, 0 or 1, the
    // same values compareFolded() gives.
    const int r = a.compare(b);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

bool isTrimmed(wchar_t ch, const wchar_t* chars)
{
    if (chars == nullptr)
        return QChar::isSpace(static_cast<char32_t>(ch));
    // wcschr() also finds the terminator of the list, so without the second test a NUL inside the
    // text would be trimmed with any list.
    return std::wcschr(chars, ch) != nullptr && ch != L'\0';
}

// "%s" and "%c" without a length modifier become "%ls" and "%lc", so that text
// and character arguments are wide as on the platform the program was written
// for; "%S" is taken as "%ls" as well.
std::wstring widenFormat(const wchar_t* fmt)
{
    // For example, "%-5.2s" becomes "%-5.2ls", while "%hs" already has a length modifier and stays
    // narrow.
    std::wstring out;
    for (const wchar_t* p = fmt; *p != L'\0'; ++p)
    {
        out += *p;
        if (*p != L'%')
            continue;
        ++p;
        // "%%" is copied whole here, so that its second sign is not taken for the start of another
        // conversion.
        if (*p == L'%')
        {
            out += *p;
            continue;
        }
        // Flags, width, precision and "*" pass through unchanged. The NUL test comes first because
        // wcschr() would match the terminator and the loop would run past the end.
        while (*p != L'\0' && std::wcschr(L"-+ #0123456789.*'", *p) != nullptr)
            out += *p++;
        bool hasLength = false;
        while (*p != L'\0' && std::wcschr(L"hlLqjzt", *p) != nullptr)
        {
            hasLength = true;
            out += *p++;
        }
        // A format that ends inside a conversion stops here; going on would let the loop's own
        // step move past the terminator.
        if (*p == L'\0')
            break;
        if (*p == L'S' && !hasLength)
        {
            out += L"ls";
            continue;
        }
        if ((*p == L's' || *p == L'c') && !hasLength)
            out += L'l';
        out += *p;
    }
    return out;
}

} // namespace

CTqString::CTqString() = default;

CTqString::CTqString(const wchar_t* text) : m_text(text), m_null(text == nullptr) {}

// Takes length characters without looking for a terminator, so that many must be readable. A
// length of zero or less gives an empty string that is not null.
CTqString::CTqString(const wchar_t* text, int length) : m_null(text == nullptr)
{
    if (text != nullptr && length > 0)
        set({text, static_cast<std::size_t>(length)});
}

CTqString::CTqString(const std::wstring& text) : m_null(false)
{
    set(text);
}

// A null pointer gives a null string, "" an empty one that is not null; neither needs decoding.
CTqString::CTqString(const char* utf8Text) : m_null(utf8Text == nullptr)
{
    if (utf8Text != nullptr && *utf8Text != '\0')
        setUtf16(QString::fromUtf8(utf8Text));
}

CTqString::CTqString(const std::string& utf8Text) : m_null(false)
{
    setUtf16(QString::fromUtf8(utf8Text.data(), static_cast<qsizetype>(utf8Text.size())));
}

// The buffer is shared, not copied.
CTqString::CTqString(const OdString& text) : m_text(text), m_null(false) {}

// The null state of the QString is carried over, so null and empty stay distinct across the
// conversion.
CTqString::CTqString(const QString& text) : m_null(text.isNull())
{
    setUtf16(text);
}

void CTqString::setUtf16(const QString& text)
{
    // Decoded into the string's own buffer, with no wide copy on the way.
    if (text.isEmpty())
    {
        m_text = OdString();
        return;
    }
    const auto count = static_cast<std::size_t>(text.size());
    // The buffer calls take an int, so a larger count must be refused before the casts below.
    if (count > std::size_t(std::numeric_limits<int>::max()))
        throw std::length_error("CTqString: text too long");
    // The UTF-16 count is an upper bound for the characters, since a surrogate pair shrinks to
    // one. releaseBuffer() then gets the number really written: two units holding one pair leave a
    // length of 1.
    wchar_t* to = m_text.getBuffer(static_cast<int>(count));
    m_text.releaseBuffer(static_cast<int>(
        fromUtf16(reinterpret_cast<const char16_t*>(text.utf16()), count, to)));
}

// The target must have room for count characters; the result is how many were written, never more
// than count. No terminator is added here.
std::size_t CTqString::fromUtf16(const char16_t* units, std::size_t count, wchar_t* to)
{
    std::size_t written = 0;
    for (std::size_t i = 0; i < count; ++i)
    {
        const char16_t unit = units[i];
        char32_t code = unit;
        // A full pair becomes one character, and ++i consumes its second half: D83D DE00 gives
        // 1F600. A half without its partner becomes the replacement character.
        if (QChar::isHighSurrogate(unit) && i + 1 < count && QChar::isLowSurrogate(units[i + 1]))
            code = QChar::surrogateToUcs4(unit, units[++i]);
        else if (QChar::isSurrogate(unit))
            code = QChar::ReplacementCharacter;
        to[written++] = static_cast<wchar_t>(code);
    }
    return written;
}

CTqString::CTqString(wchar_t ch, int count) : m_null(false)
{
    if (count > 0)
        set(std::wstring(static_cast<std::size_t>(count), ch));
}

// Copies the characters and does not touch m_null. The view carries its own length, so no
// terminator is needed.
void CTqString::set(std::wstring_view text)
{
    m_text = OdString::fromChars(text.data(), text.size());
}

CTqString CTqString::from_ansi_str(const char* text)
{
    return CTqString(text);
}

// The bytes are UTF-8, not a local code page, matching what from_ansi_str() reads. A null string
// gives an empty result.
std::string CTqString::ansi_str() const
{
    return toQString().toStdString();
}

// Hands out the pointer held by m_text without a copy, so take it again after changing the string.
const wchar_t* CTqString::wide_str() const
{
    return m_text.c_str();
}

// Counts in UTF-16 units: a character above FFFF takes two, so the result can be longer than
// length().
std::u16string CTqString::wide_strU() const
{
    return toQString().toStdU16String();
}

CTqString::operator OdString() const
{
    return m_text;
}

CTqString::operator QString() const
{
    return toQString();
}

// A null string becomes a null QString, which the QString constructor of this class turns back
// into a null string.
QString CTqString::toQString() const
{
    if (m_null)
        return QString();
    return toQString(text());
}

// Qt's own conversion decodes UTF-32 byte by byte, many times slower than a copy,
// and drops a leading byte-order mark: this one keeps every character.
QString CTqString::toQString(std::wstring_view text)
{
    static_assert(sizeof(wchar_t) == 4, "wide text is UTF-32 here");
    // The first pass only counts units, one per character plus one for each that needs a pair. It
    // must agree with the writing pass below, because the result is allocated uninitialized at
    // exactly this size. Values above 10FFFF count once, as they turn into a single replacement
    // character.
    qsizetype units = qsizetype(text.size());
    for (const wchar_t ch : text)
    {
        const auto code = static_cast<std::uint32_t>(ch);
        if (code > 0xFFFF && code <= 0x10FFFF)
            ++units;
    }
    QString out(units, Qt::Uninitialized);
    char16_t* to = reinterpret_cast<char16_t*>(out.data());
    for (const wchar_t ch : text)
    {
        const auto code = static_cast<std::uint32_t>(ch);
        // Surrogate values are not characters in UTF-32; copied as they are, two neighbours could
        // read as a pair.
        if (code >= 0xD800 && code < 0xE000)
            *to++ = char16_t(QChar::ReplacementCharacter);
        else if (code <= 0xFFFF)
            *to++ = char16_t(code);
        else if (code <= 0x10FFFF)
        {
            *to++ = QChar::highSurrogate(code);
            *to++ = QChar::lowSurrogate(code);
        }
        else
            *to++ = char16_t(QChar::ReplacementCharacter);
    }
    return out;
}

// Orders by character value, with no locale rules. The null flag plays no part, so null equals
// empty.
int CTqString::compare(const CTqString& other) const
{
    return compareExact(text(), other.text());
}

int CTqString::compareA(const char* utf8Text) const
{
    // The decoded temporary lives until the end of the full expression, so the view made from it
    // stays valid during the comparison. A null pointer compares as empty text.
    return compareExact(text(), utf8Text != nullptr ? fromUtf8(utf8Text) : std::wstring());
}

int CTqString::compareNoCase(const CTqString& other) const
{
    return compareFolded(text(), other.text());
}

int CTqString::compareNoCaseA(const char* utf8Text) const
{
    return compareFolded(text(), utf8Text != nullptr ? fromUtf8(utf8Text) : std::wstring());
}

// Maps each character to exactly one other, so the length stays the same and the loop can write
// over the buffer.
CTqString& CTqString::makeUpper()
{
    if (empty())
        return *this;
    // Changed where it lies when the text is this string's alone.
    wchar_t* chars = m_text.getBuffer(length());
    for (int i = 0; i < length(); ++i)
        chars[i] = static_cast<wchar_t>(QChar::toUpper(static_cast<char32_t>(chars[i])));
    return *this;
}

CTqString& CTqString::makeLower()
{
    if (empty())
        return *this;
    wchar_t* chars = m_text.getBuffer(length());
    for (int i = 0; i < length(); ++i)
        chars[i] = static_cast<wchar_t>(QChar::toLower(static_cast<char32_t>(chars[i])));
    return *this;
}

// Without a list, Unicode white space is trimmed; with one, exactly the characters in it. The run
// is measured first and removed in one call, and a string with nothing to trim is left untouched.
CTqString& CTqString::trimLeft(const wchar_t* chars)
{
    const std::wstring_view current = text();
    std::size_t i = 0;
    while (i < current.size() && isTrimmed(current[i], chars))
        ++i;
    if (i > 0)
        m_text.deleteChars(0, static_cast<int>(i));
    return *this;
}

CTqString& CTqString::trimRight(const wchar_t* chars)
{
    const std::wstring_view current = text();
    // n ends as the length to keep: "ab" followed by two spaces goes from 4 to 2, and two
    // characters are deleted at index 2.
    std::size_t n = current.size();
    while (n > 0 && isTrimmed(current[n - 1], chars))
        --n;
    // In place when the text is this string's alone.
    if (n < current.size())
        m_text.deleteChars(static_cast<int>(n), static_cast<int>(current.size() - n));
    return *this;
}

// The count is raised to zero because mid() reads a negative count as "to the end".
CTqString CTqString::left(int count) const
{
    return mid(0, std::max(count, 0));
}

CTqString CTqString::right(int count) const
{
    const int n = std::clamp(count, 0, length());
    return mid(length() - n, n);
}

CTqString CTqString::mid(int start, int count) const
{
    CTqString result;
    result.m_null = m_null;
    // Out-of-range positions are clamped, not refused. With length 5, start 3 and count 10, two
    // characters are available and two are returned; start 9 gives an empty string.
    start = std::clamp(start, 0, length());
    const int available = length() - start;
    const int n = count < 0 ? available : std::min(count, available);
    if (n == length())
        result.m_text = m_text; // the whole text is shared, not copied
    else if (n > 0)
        result.set(text().substr(static_cast<std::size_t>(start), static_cast<std::size_t>(n)));
    return result;
}

// Returns the length left afterwards. A negative index is moved to 0 without shortening the count,
// so index -2 with count 3 removes the first three characters.
int CTqString::deleteChars(int index, int count)
{
    index = std::max(index, 0);
    count = std::max(count, 0);
    if (index < length() && count > 0)
        m_text.deleteChars(index, std::min(count, length() - index));
    return length();
}

int CTqString::find(const CTqString& what, int start) const
{
    start = std::max(start, 0);
    // A start equal to the length is allowed, because empty text is found there; the search for a
    // single character below can stop one earlier.
    if (start > length())
        return -1;
    const std::size_t pos = text().find(what.text(), static_cast<std::size_t>(start));
    return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

int CTqString::find(wchar_t ch, int start) const
{
    start = std::max(start, 0);
    if (start >= length())
        return -1;
    const std::size_t pos = text().find(ch, static_cast<std::size_t>(start));
    return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

int CTqString::reverseFind(wchar_t ch) const
{
    const std::size_t pos = text().rfind(ch);
    return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

int CTqString::replace(const CTqString& what, const CTqString& with)
{
    // An empty search text matches everywhere and could keep the loop below from ending, so it
    // counts as no match.
    if (what.empty() || text().find(what.text()) == std::wstring::npos)
        return 0;
    // Taken by value: the text put in may be this string's own.
    const std::wstring found(what.text());
    const std::wstring put(with.text());
    std::wstring changed(text());
    int count = 0;
    std::size_t pos = 0;
    while ((pos = changed.find(found, pos)) != std::wstring::npos)
    {
        changed.replace(pos, found.size(), put);
        // Goes on behind the inserted text, so it is not searched again: "a" to "aa" in "aba"
        // gives "aabaa" and a count of 2.
        pos += put.size();
        ++count;
    }
    set(changed);
    return count;
}

int CTqString::replace(wchar_t what, wchar_t with)
{
    // The search comes first so that a string without the character never asks for a writable
    // buffer.
    if (text().find(what) == std::wstring::npos)
        return 0;
    int count = 0;
    wchar_t* chars = m_text.getBuffer(length());
    for (int i = 0; i < length(); ++i)
    {
        if (chars[i] == what)
        {
            chars[i] = with;
            ++count;
        }
    }
    return count;
}

CTqString& CTqString::format(const wchar_t* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    vformat(fmt, args);
    va_end(args);
    return *this;
}

CTqString& CTqString::vformat(const wchar_t* fmt, va_list args)
{
    // The result is not null even when fmt is null or printing fails; it is then empty.
    m_null = false;
    m_text = OdString();
    if (fmt == nullptr)
        return *this;
    const std::wstring wideFmt = widenFormat(fmt);
    // vswprintf reports a too-small buffer only by failing: grow until it fits,
    // up to a bound beyond which the arguments are taken as unprintable.
    constexpr std::size_t kMaxSize = std::size_t(1) << 24;
    // The sizes run 256, 1024 and so on to 2^24, nine tries at most.
    for (std::size_t size = 256; size <= kMaxSize; size *= 4)
    {
        std::vector<wchar_t> buffer(size);
        va_list copy;
        // Printing uses up an argument list, so each try needs its own copy.
        va_copy(copy, args);
        const int written = std::vswprintf(buffer.data(), size, wideFmt.c_str(), copy);
        va_end(copy);
        if (written >= 0)
        {
            if (written > 0)
                set({buffer.data(), static_cast<std::size_t>(written)});
            return *this;
        }
    }
    return *this;
}

// Empty parts are dropped: "a,,b" split at "," gives "a" and "b". An empty separator gives the
// whole text as one part, or nothing for empty text.
std::vector<CTqString> CTqString::SplitW(const CTqString& separator) const
{
    std::vector<CTqString> parts;
    const std::wstring_view whole = text();
    const std::wstring_view between = separator.text();
    if (between.empty())
    {
        if (!whole.empty())
            parts.push_back(*this);
        return parts;
    }
    std::size_t begin = 0;
    while (begin <= whole.size())
    {
        std::size_t end = whole.find(between, begin);
        if (end == std::wstring::npos)
            end = whole.size();
        if (end > begin)
            parts.emplace_back(std::wstring(whole.substr(begin, end - begin)));
        // After the last part this moves past the end, which stops the loop. A separator at the
        // very end leaves begin equal to the size, and that round adds nothing.
        begin = end + between.size();
    }
    return parts;
}

// The separator is read as UTF-8 and the parts are returned as UTF-8; a null separator counts as
// an empty one.
std::vector<std::string> CTqString::SplitA(const char* separator) const
{
    std::vector<std::string> parts;
    for (const CTqString& part : SplitW(CTqString(separator != nullptr ? separator : "")))
        parts.push_back(part.ansi_str());
    return parts;
}

// Returns null for a character that needs no entity, which EncodeHTML() takes as "copy it as it
// is".
const wchar_t* CTqString::HtmlEntity(wchar_t ch)
{
    switch (ch)
    {
    case L'&': return L"&amp;";
    case L'<': return L"&lt;";
    case L'>': return L"&gt;";
    case L'"': return L"&quot;";
    case L'\'': return L"&#39;";
    default: return nullptr;
    }
}

// Works in one pass over the source, so the "&" of an inserted entity is not encoded again.
// Encoding a result a second time does change it: "&lt;" becomes "&amp;lt;".
CTqString CTqString::EncodeHTML() const
{
    std::wstring out;
    out.reserve(text().size());
    for (wchar_t ch : text())
    {
        if (const wchar_t* entity = HtmlEntity(ch))
            out += entity;
        else
            out += ch;
    }
    CTqString result;
    result.set(out);
    result.m_null = m_null;
    return result;
}

CTqString& CTqString::operator+=(const CTqString& other)
{
    if (empty())
        m_text = other.m_text; // shared until one of them changes
    else if (!other.empty())
        m_text += other.m_text; // every character, a NUL too
    // The sum is null only if both sides were; adding an empty string that is not null clears the
    // flag.
    m_null = m_null && other.m_null;
    return *this;
}

CTqString& CTqString::operator+=(wchar_t ch)
{
    m_text += ch;
    m_null = false;
    return *this;
}

CTqString operator+(const CTqString& a, const CTqString& b)
{
    CTqString result(a);
    result += b;
    return result;
}

// A null pointer equals empty text. The other side ends at its first NUL, so a string with a NUL
// inside is never equal to it.
bool CTqString::operator==(const wchar_t* other) const
{
    return text() == std::wstring_view(other != nullptr ? other : L"");
}
