#include "DxfTextReader.h"

#include "DxfErrorContext.h"

#include <OdRoot/OdAnsiString.h>
#include <OdRoot/OdCharMapper.h>
#include <OdRoot/OdError.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <limits>

namespace
{

struct VersionName
{
    const char* acadVer;
    int version;
};

// $ACADVER → version code, oldest first.
const VersionName kDxfTextReaderVersions[] = {
    {"AC1009", 16}, {"AC1012", 19}, {"AC1014", 21}, {"AC1015", 23}, {"AC1018", 25},
    {"AC1021", 27}, {"AC1024", 29}, {"AC1027", 31}, {"AC1032", 33},
};

const char kBinaryDxf[] = "AutoCAD Binary DXF";

// Bytes taken from the stream at a time: enough that reading costs few calls, small
// beside the drawing that the read builds.
constexpr size_t kDxfReadPiece = size_t(1) << 18;

// Slots of short texts kept for sharing, at first and at most (powers of two): a small
// file makes a small table, a large one grows it when many texts missed it.
constexpr size_t kDxfSharedTextsFirst = 64;
constexpr size_t kDxfSharedTexts = 4096;

size_t sharedTextHash(std::string_view bytes)
{
    // Up to 16 bytes are all taken whole, a word at a time; of a longer text its first,
    // middle and last eight bytes and its length. Texts alike there share a slot, which
    // costs sharing, not correctness: the bytes are compared in full.
    const char* data = bytes.data();
    const size_t n = bytes.size();
    std::uint64_t a = 0;
    std::uint64_t b = 0;
    std::uint64_t c = 0;
    if (n >= 8)
    {
        std::memcpy(&a, data, 8);
        std::memcpy(&b, data + n - 8, 8);
        if (n > 16)
            std::memcpy(&c, data + n / 2 - 4, 8);
    }
    else if (n >= 4)
    {
        std::uint32_t x = 0;
        std::uint32_t y = 0;
        std::memcpy(&x, data, 4);
        std::memcpy(&y, data + n - 4, 4);
        a = x;
        b = y;
    }
    else if (n > 0)
        a = std::uint64_t(static_cast<unsigned char>(data[0])) |
            std::uint64_t(static_cast<unsigned char>(data[n / 2])) << 8 |
            std::uint64_t(static_cast<unsigned char>(data[n - 1])) << 16;
    std::uint64_t hash = (a ^ 0x9E3779B97F4A7C15ull) * 0xBF58476D1CE4E5B9ull;
    hash = (hash ^ (hash >> 31) ^ b) * 0x94D049BB133111EBull;
    hash = (hash ^ (hash >> 29) ^ c ^ n) * 0x9E3779B97F4A7C15ull;
    return size_t(hash ^ (hash >> 32));
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

bool isBlank(std::string_view text)
{
    for (char c : text)
        if (c != ' ' && c != '\t')
            return false;
    return true;
}

bool isAscii(std::string_view bytes)
{
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// A group code or small integer as files write it: blanks, then up to nine digits with
// an optional minus. Anything else is left to the full parse.
inline bool parseSmallInteger(std::string_view text, OdInt64& out)
{
    size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    const bool negative = i < text.size() && text[i] == '-';
    if (negative)
        ++i;
    const size_t first = i;
    OdInt64 value = 0;
    for (; i < text.size(); ++i)
    {
        const unsigned d = unsigned(static_cast<unsigned char>(text[i]) - '0');
        // More than nine digits go to the full parse, which checks the range; going
        // on multiplying would overflow on a long line.
        if (d >= 10 || i - first == 9)
            return false;
        value = value * 10 + d;
    }
    if (i == first)
        return false;
    out = negative ? -value : value;
    return true;
}

bool parseInteger(std::string_view text, OdInt64& out)
{
    if (parseSmallInteger(text, out))
        return true;
    text = trimmed(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    if (result.ec == std::errc() && result.ptr == text.data() + text.size())
        return true;
    // Some writers put integers in real notation ("1.0"); the whole part is the value.
    // One outside the integer range, or no number at all, is no integer.
    double value = 0.0;
    const auto real = std::from_chars(text.data(), text.data() + text.size(), value);
    if (real.ec != std::errc() || real.ptr != text.data() + text.size() || !std::isfinite(value) ||
        value >= 9223372036854775808.0 || value < -9223372036854775808.0)
        return false;
    // 2^63 is exact in a double; a value beyond, infinity or NaN is no integer.
    constexpr double kLimit = 9223372036854775808.0;
    if (!(value >= -kLimit && value < kLimit))
        return false;
    out = static_cast<OdInt64>(value);
    return true;
}

// Powers of ten that a double holds exactly.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Plain decimals ("-12.375", "0.0"), the way nearly every coordinate is written, with
// at most 15 digits: the digits and the power of ten are both exact doubles, so one
// division rounds as a full conversion would. Anything else is left to the caller.
bool parsePlainDecimal(std::string_view text, double& out)
{
    const char* p = text.data();
    const char* const end = p + text.size();
    const bool negative = p != end && *p == '-';
    if (negative)
        ++p;
    std::uint64_t digits = 0;
    int count = 0;
    int fraction = 0;
    bool point = false;
    bool any = false;
    for (; p != end; ++p)
    {
        const unsigned d = unsigned(static_cast<unsigned char>(*p) - '0');
        if (d < 10)
        {
            any = true;
            if (digits != 0 || d != 0)
                ++count;
            if (count > 15)
                return false;
            digits = digits * 10 + d;
            if (point)
                ++fraction;
        }
        else if (*p == '.' && !point)
            point = true;
        else
            return false;
    }
    if (!any || fraction > 22)
        return false;
    const double value = double(digits) / kExactPowersOfTen[fraction];
    out = negative ? -value : value;
    return true;
}

// The largest number written in fewer digits than it takes reads as a little beyond
// it ("1.797693134862316e+308"): such a text is that number, while one further out
// ("1e400") is none.
bool nearLargest(std::string_view text, double& out)
{
    // Read 10^300 smaller, which brings it into range whatever the locale.
    const size_t e = text.find_first_of("eE");
    int exponent = 0;
    if (e == std::string_view::npos ||
        std::from_chars(text.data() + e + 1 + (text.substr(e + 1).starts_with('+') ? 1 : 0),
                        text.data() + text.size(), exponent)
                .ptr != text.data() + text.size() ||
        exponent < 300)
        return false;
    std::string scaled(text.substr(0, e));
    scaled += 'e';
    scaled += std::to_string(exponent - 300);
    double value = 0.0;
    const auto r = std::from_chars(scaled.data(), scaled.data() + scaled.size(), value);
    constexpr double kLargest = std::numeric_limits<double>::max() / 1e300;
    if (r.ec != std::errc() || !(std::fabs(value) <= kLargest * (1.0 + 1e-15)))
        return false;
    out = value < 0 ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
    return true;
}

bool parseDouble(std::string_view text, double& out)
{
    if (parsePlainDecimal(text, out))
        return true;
    text = trimmed(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    if (!text.empty() && result.ec == std::errc::result_out_of_range &&
        result.ptr == text.data() + text.size())
        return nearLargest(text, out);
    // "nan" and "inf" are no numbers a drawing can hold.
    return !text.empty() && result.ec == std::errc() && result.ptr == text.data() + text.size() &&
           std::isfinite(out);
}

// A handle as files write it: 1 to 16 hexadecimal digits and nothing else.
bool parseHexFast(std::string_view text, OdUInt64& out)
{
    if (text.empty() || text.size() > 16)
        return false;
    OdUInt64 value = 0;
    for (char c : text)
    {
        unsigned d = unsigned(static_cast<unsigned char>(c) - '0');
        if (d >= 10)
        {
            d = unsigned((static_cast<unsigned char>(c) | 0x20) - 'a');
            if (d >= 6)
                return false;
            d += 10;
        }
        value = value * 16 + d;
    }
    out = value;
    return true;
}

// The full parse of a group code line. A code beyond the range of int is no code: cut
// down to an int, it would read as another one.
inline bool parseCode(std::string_view line, OdInt64& out)
{
    if (parseSmallInteger(line, out))
        return true;
    const std::string_view text = trimmed(line);
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && parsed.ec == std::errc() && parsed.ptr == text.data() + text.size() &&
           out >= std::numeric_limits<int>::min() && out <= std::numeric_limits<int>::max();
}

// First coordinate of a point: codes 10–19, 110–119, 210–219, 1010–1019.
bool isXCode(int code, OdDxfCode::Type type)
{
    return type == OdDxfCode::Point && (code % 100) / 10 == 1;
}

// The value of n hexadecimal digits at text, or -1.
long escapeHex(const OdChar* text, int n)
{
    long value = 0;
    for (int i = 0; i < n; ++i)
    {
        const OdChar c = text[i];
        int d = -1;
        if (c >= L'0' && c <= L'9')
            d = int(c - L'0');
        else if (c >= L'A' && c <= L'F')
            d = int(c - L'A' + 10);
        else if (c >= L'a' && c <= L'f')
            d = int(c - L'a' + 10);
        if (d < 0)
            return -1;
        value = value * 16 + d;
    }
    return value;
}

// Code pages of the big-font escapes \M+nXXXX by their digit n.
OdCodePageId bigFontCodepage(OdChar digit)
{
    switch (digit)
    {
    case L'1':
        return CP_ANSI_932;
    case L'2':
        return CP_ANSI_950;
    case L'3':
        return CP_ANSI_949;
    case L'4':
        return CP_ANSI_1361;
    case L'5':
        return CP_ANSI_936;
    default:
        return CP_UNDEFINED;
    }
}

// The UTF-16 unit of a \U+XXXX escape at text[i], or -1 where none stands there.
long unicodeEscapeAt(const OdChar* text, int length, int i)
{
    if (text[i] == L'\\' && i + 7 <= length && text[i + 2] == L'+' &&
        (text[i + 1] == L'U' || text[i + 1] == L'u'))
        return escapeHex(text + i + 3, 4);
    return -1;
}

// Characters that an 8-bit file could not hold are written as \U+XXXX, those beyond
// four digits as the two escapes of their UTF-16 pair, and those of an East Asian
// code page as \M+nXXXX: the text holds the characters themselves. A big-font code
// whose code page has no table here stays as written. Control characters come as a
// caret and the letter 0x40 above them (^J a line feed), a caret itself as "^ "; a
// caret before anything else is read as written, as older files hold plain carets.
// Without carets, only the escapes of characters are decoded.
OdString decodeTextEscapes(const OdString& text, bool carets = true)
{
    const OdChar* chars = text.c_str();
    const int length = text.getLength();
    std::wstring out;
    out.reserve(size_t(length));
    int i = 0;
    while (i < length)
    {
        if (carets && chars[i] == L'^' && i + 1 < length &&
            (chars[i + 1] == L' ' || (chars[i + 1] >= L'A' && chars[i + 1] <= L'_')))
        {
            out.push_back(chars[i + 1] == L' ' ? L'^' : wchar_t(chars[i + 1] - 0x40));
            i += 2;
            continue;
        }
        const long code = unicodeEscapeAt(chars, length, i);
        if (code > 0)
        {
            i += 7;
            if (code >= 0xD800 && code < 0xE000)
            {
                // Half a pair alone is no character.
                const long low = i < length ? unicodeEscapeAt(chars, length, i) : -1;
                if (code < 0xDC00 && low >= 0xDC00 && low < 0xE000)
                {
                    out.push_back(wchar_t(0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00)));
                    i += 7;
                }
                else
                    out.push_back(wchar_t(0xFFFD));
                continue;
            }
            out.push_back(wchar_t(code));
            continue;
        }
        if (chars[i] == L'\\' && i + 8 <= length && chars[i + 2] == L'+' &&
            (chars[i + 1] == L'M' || chars[i + 1] == L'm'))
        {
            const OdCodePageId codepage = bigFontCodepage(chars[i + 3]);
            const long code = escapeHex(chars + i + 4, 4);
            if (codepage != CP_UNDEFINED && code > 0xFF)
            {
                const char bytes[2] = {char(code >> 8), char(code & 0xFF)};
                const OdString decoded = OdCharMapper::toUnicode(codepage, OdAnsiString(bytes, 2));
                if (decoded.getLength() == 1 && decoded[0] != L'?')
                {
                    out.push_back(wchar_t(decoded[0]));
                    i += 8;
                    continue;
                }
            }
        }
        out.push_back(wchar_t(chars[i]));
        ++i;
    }
    return OdString(out.c_str(), int(out.size()));
}

} // namespace

OdString dxfDecodeCharacterEscapes(const OdString& text)
{
    if (std::wcschr(text.c_str(), L'\\') == nullptr)
        return text;
    return decodeTextEscapes(text, false);
}

void dxfJoinSplitEscape(OdString& before, OdString& after)
{
    // The longest escape, \M+nXXXX, leaves at most seven characters before the split.
    const int length = before.getLength();
    const OdChar* chars = before.c_str();
    int start = -1;
    for (int i = length - 1; i >= 0 && i >= length - 7; --i)
        if (chars[i] == L'\\')
        {
            start = i;
            break;
        }
    if (start < 0)
        return;
    const OdString tail = before.mid(start);
    const OdChar letter = tail.getLength() > 1 ? tail[1] : (after.isEmpty() ? 0 : after[0]);
    const bool unicode = letter == L'U' || letter == L'u';
    if (!unicode && letter != L'M' && letter != L'm')
        return;
    // A piece read alone left an unfinished escape as written; a finished one (or any
    // other text) stays as it was read.
    const int whole = unicode ? 7 : 8;
    const int need = whole - tail.getLength();
    if (need <= 0 || after.getLength() < need)
        return;
    const OdString escape = tail + after.left(need);
    const long code = escapeHex(escape.c_str() + whole - 4, 4);
    // Half a UTF-16 pair needs the other escape, which after has read by itself.
    if (escape[2] != L'+' || code < 0 || (unicode && code >= 0xD800 && code < 0xE000))
        return;
    const OdString read = decodeTextEscapes(escape, false);
    if (read.getLength() != 1)
        return;
    before = before.left(start);
    after = read + after.mid(need);
}

DxfTextReader::DxfTextReader(OdStreamBuf* pStream) : m_pStream(pStream)
{
    const OdUInt64 start = pStream->tell();
    m_size = size_t(pStream->length() - start);
    m_unread = m_size;
    refill();
    checkSignature();
}

bool DxfTextReader::refill()
{
    if (m_unread == 0)
        return false;
    if (m_pairStart > 0)
    {
        m_data.erase(0, m_pairStart);
        m_base += m_pairStart;
        m_pos -= m_pairStart;
        m_pairStart = 0;
    }
    const size_t kept = m_data.size();
    // The buffer stays at one piece: what is kept of the last pair is a few bytes,
    // and a buffer grown past a piece would double at the reading's peak.
    const size_t room = kept < kDxfReadPiece / 2 ? kDxfReadPiece - kept : kDxfReadPiece;
    const size_t piece = std::min(m_unread, room);
    m_data.resize(kept + piece);
    m_pStream->getBytes(m_data.data() + kept, OdUInt32(piece));
    m_unread -= piece;
    return true;
}

bool DxfTextReader::atDataEnd()
{
    return m_pos >= m_data.size() && !refill();
}

void DxfTextReader::checkSignature()
{
    if (m_data.compare(0, sizeof(kBinaryDxf) - 1, kBinaryDxf) == 0)
        fail(eUnknownDxfFileFormat, 0, L"binary DXF files are not supported");
    // A DWG file starts with its version "AC1" and digits, then binary data.
    if (m_data.size() >= 6 && m_data.compare(0, 3, "AC1") == 0)
    {
        bool digits = true;
        for (int i = 3; i < 6; ++i)
            digits = digits && m_data[i] >= '0' && m_data[i] <= '9';
        bool binary = false;
        for (size_t i = 6; i < std::min<size_t>(m_data.size(), 32); ++i)
        {
            const unsigned char c = static_cast<unsigned char>(m_data[i]);
            binary = binary || (c < 0x20 && c != '\r' && c != '\n' && c != '\t');
        }
        if (digits && binary)
            fail(eNotImplementedYet, 0, DxfErrorContext::dwgText());
    }
    // Text files start with a group code: digits after optional blanks.
    const size_t first = m_data.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
    if (first != std::string::npos && !(m_data[first] >= '0' && m_data[first] <= '9') &&
        m_data[first] != '-')
        fail(eUnknownDxfFileFormat, 1, L"not a DXF file");
    if (m_data.compare(0, 3, "\xEF\xBB\xBF") == 0)
        m_pos = 3;
}

bool DxfTextReader::readLine(std::string_view& out)
{
    if (atDataEnd())
        return false;
    // Most lines are a few characters long: their first 16 bytes are looked through
    // eight at a time here, before a call.
    const char* start = m_data.data() + m_pos;
    const size_t left = m_data.size() - m_pos;
    const void* nl = nullptr;
    size_t looked = 0;
    constexpr bool kLittle = std::endian::native == std::endian::little;
    for (; kLittle && looked + 8 <= left && looked < 16; looked += 8)
    {
        std::uint64_t word;
        std::memcpy(&word, start + looked, sizeof(word));
        // A zero byte where the byte was a line feed; the lowest one marked is exact.
        const std::uint64_t x = word ^ 0x0A0A0A0A0A0A0A0Aull;
        const std::uint64_t found = (x - 0x0101010101010101ull) & ~x & 0x8080808080808080ull;
        if (found)
        {
            nl = start + looked + size_t(std::countr_zero(found) / 8);
            break;
        }
    }
    if (!nl && left > looked)
        nl = std::memchr(start + looked, '\n', left - looked);
    // A line that runs past the piece read goes on in the next one. The search goes on
    // where it stopped: looked through from its start after each piece, a long line
    // would take time that grows with its square.
    while (!nl)
    {
        const size_t searched = m_data.size() - m_pos;
        if (!refill())
            break;
        nl = std::memchr(m_data.data() + m_pos + searched, '\n', m_data.size() - m_pos - searched);
    }
    const char* begin = m_data.data() + m_pos;
    size_t length = nl ? size_t(static_cast<const char*>(nl) - begin) : m_data.size() - m_pos;
    m_pos += length + (nl ? 1 : 0);
    // CR before LF, and a lone CR of old Macintosh files at the end, are line ends.
    while (length > 0 && begin[length - 1] == '\r')
        --length;
    out = std::string_view(begin, length);
    ++m_line;
    return true;
}

OdString DxfTextReader::decode(std::string_view bytes)
{
    SharedText* shared = nullptr;
    if (bytes.size() <= 48)
    {
        if (m_texts.empty())
            m_texts.resize(kDxfSharedTextsFirst);
        shared = &m_texts[sharedTextHash(bytes) & (m_texts.size() - 1)];
        if (shared->used && shared->bytes == bytes)
        {
            shared->hot = true;
            return shared->text;
        }
        if (++m_textMisses >= 4 * m_texts.size() && m_texts.size() < kDxfSharedTexts)
        {
            growTexts();
            shared = &m_texts[sharedTextHash(bytes) & (m_texts.size() - 1)];
        }
    }
    OdString text;
    if (isAscii(bytes))
    {
        // Widened in place: no 8-bit copy, no decoder.
        m_wide.assign(bytes.begin(), bytes.end());
        text = OdString(m_wide.c_str(), int(m_wide.size()));
    }
    else if (m_version >= 27)
        text = OdString(std::string(bytes).c_str());
    else
    {
        // Bytes the code page leaves undefined (a name written in another code page) are
        // kept, so that a save writes them back and names still match.
        text = OdCharMapper::toUnicode(m_codepage, OdAnsiString(bytes.data(), int(bytes.size())),
                                       true);
    }
    if (shared && shared->hot)
    {
        // A text read again since it was kept keeps its slot once more: labels that
        // never repeat do not push out the layer name that every entity repeats.
        shared->hot = false;
    }
    else if (shared)
    {
        shared->bytes.assign(bytes);
        shared->text = text;
        shared->used = true;
    }
    return text;
}

void DxfTextReader::growTexts()
{
    // The texts kept move along: those that repeat stay shared.
    std::vector<SharedText> texts(m_texts.size() * 2);
    for (SharedText& old : m_texts)
        if (old.used)
            texts[sharedTextHash(old.bytes) & (texts.size() - 1)] = std::move(old);
    m_texts = std::move(texts);
    m_textMisses = 0;
}

void DxfTextReader::forgetTexts()
{
    for (SharedText& shared : m_texts)
    {
        shared.used = false;
        shared.hot = false;
        shared.text = OdString();
    }
}

void DxfTextReader::setVersion(int version)
{
    if (version != m_version)
        forgetTexts();
    m_version = version;
}

void DxfTextReader::setCodepage(OdCodePageId codepage)
{
    if (codepage != m_codepage)
        forgetTexts();
    m_codepage = codepage;
}

void DxfTextReader::fail(OdResult code, int line, const OdString& detail) const
{
    throw OdError(DxfErrorContext::create(code, line, detail).get());
}

bool DxfTextReader::next(DxfPair& pair)
{
    std::string_view codeLine;
    std::string_view value;
    m_pairStart = m_pos;
    if (!readLine(codeLine))
        return false;
    // A blank last line is the end of the data, not a damaged pair.
    if (isBlank(codeLine) && atDataEnd())
        return false;
    const int codeLineNo = m_line;
    OdInt64 code = 0;
    if (!parseCode(codeLine, code))
    {
        if (!m_tolerant)
            fail(eBadDxfFile, codeLineNo, L"group code expected");
        // A line lost or added puts values where codes belong: reading goes on at the
        // next object, and what lay between is skipped.
        if (!skipToObject(codeLineNo))
        {
            m_truncated = true;
            return false;
        }
        // The pair read now is that object's 0 group: no line is skipped a second time.
        return next(pair);
    }
    const size_t valuePos = m_base + m_pos;
    if (!readLine(value))
    {
        if (m_tolerant)
        {
            m_truncated = true;
            return false;
        }
        fail(eBadDxfFile, codeLineNo, L"the file ends after a group code");
    }
    OdInt64 number = 0;
    if (m_tolerant && code == 0 && parseCode(value, number))
    {
        // A value 0 read as a group code, with the code after it as its value: no
        // object is named by a number. The search for the next object starts there.
        m_pos = valuePos - m_base;
        m_line = codeLineNo;
        if (!skipToObject(codeLineNo))
        {
            m_truncated = true;
            return false;
        }
        return next(pair);
    }
    pair.code = int(code);
    pair.line = codeLineNo;
    // The entity handle (5) is text in the shared code table; in a file it is a handle,
    // but where the caller said it is text.
    const OdDxfCode::Type codeType = OdDxfCode::_getType(pair.code);
    pair.type = pair.code == 5 && !m_fiveIsText ? OdDxfCode::Handle : codeType;
    parseValue(pair, value);
    if (isXCode(pair.code, codeType))
    {
        // y and z follow as their own pairs: join them, leave anything else unread.
        for (int axis = 1; axis <= 2; ++axis)
        {
            // As an offset in the stream: reading on may move the bytes kept.
            const size_t pos = m_base + m_pos;
            const int line = m_line;
            std::string_view nextCode;
            std::string_view nextValue;
            OdInt64 c = 0;
            if (!readLine(nextCode))
                break;
            if (!parseCode(nextCode, c) || c != pair.code + 10 * axis || !readLine(nextValue))
            {
                m_pos = pos - m_base;
                m_line = line;
                break;
            }
            double coordinate = 0.0;
            if (!parseDouble(nextValue, coordinate))
            {
                if (!m_tolerant)
                    fail(eBadDxfFile, line + 2, L"number expected");
                // The damaged coordinate is read again as a pair of its own.
                m_pos = pos - m_base;
                m_line = line;
                break;
            }
            (axis == 1 ? pair.y : pair.z) = coordinate;
            pair.dims = axis + 1;
        }
        if (pair.dims < 2)
        {
            pair.type = OdDxfCode::Double;
            pair.dims = 0;
        }
    }
    if (pair.code == 9 || m_watch != 0)
        watchHeader(pair);
    return true;
}

bool DxfTextReader::skipToObject(int badLine)
{
    if (m_skipped == 0)
        m_skippedFrom = badLine;
    ++m_skipped;
    for (;;)
    {
        // Nothing before the line looked at is kept: the skipped part may be long.
        m_pairStart = m_pos;
        const int lineBefore = m_line;
        std::string_view line;
        if (!readLine(line))
            return false;
        OdInt64 code = 0;
        if (parseCode(line, code) && code == 0)
        {
            // A value 0 (a layer named 0, a flag) is followed by a group code, an
            // object's 0 group by its type name.
            const size_t namePos = m_base + m_pos;
            std::string_view name;
            if (!readLine(name))
            {
                ++m_skipped;
                return false;
            }
            OdInt64 number = 0;
            if (!isBlank(name) && !parseCode(name, number))
            {
                // Back to the 0 group, which the next pair reads.
                m_pos = m_pairStart;
                m_line = lineBefore;
                return true;
            }
            m_pos = namePos - m_base;
            m_line = lineBefore + 1;
        }
        ++m_skipped;
    }
}

int DxfTextReader::takeSkipped(int& firstLine)
{
    const int skipped = m_skipped;
    firstLine = m_skippedFrom;
    m_skipped = 0;
    m_skippedFrom = 0;
    return skipped;
}

void DxfTextReader::badValue(DxfPair& pair, std::string_view value, int line, const OdChar* what)
{
    if (!m_tolerant)
        fail(eBadDxfFile, line, what);
    // Kept as text, so that nothing of the file is lost; the caller reports it.
    pair.type = OdDxfCode::String;
    pair.dims = 0;
    pair.text = decode(value);
    pair.damaged = true;
}

void DxfTextReader::parseValue(DxfPair& pair, std::string_view value)
{
    pair.text = OdString();
    pair.hexOk = false;
    pair.damaged = false;
    pair.integer = 0;
    pair.x = pair.y = pair.z = 0.0;
    pair.dims = 0;
    switch (pair.type)
    {
    case OdDxfCode::Point:
        // A lone coordinate (y/z code without its x, elevation, thickness) is a real.
        pair.type = OdDxfCode::Double;
        if (!parseDouble(value, pair.x))
        {
            badValue(pair, value, m_line, L"number expected");
            break;
        }
        pair.dims = 1;
        if ((pair.code % 100) / 10 == 1)
            pair.type = OdDxfCode::Point;
        break;
    case OdDxfCode::Double:
    case OdDxfCode::Angle:
        if (!parseDouble(value, pair.x))
            badValue(pair, value, m_line, L"number expected");
        break;
    case OdDxfCode::Bool:
    case OdDxfCode::Integer8:
    case OdDxfCode::Integer16:
    case OdDxfCode::Integer32:
    case OdDxfCode::Integer64:
        if (!parseInteger(value, pair.integer))
            badValue(pair, value, m_line, L"integer expected");
        break;
    case OdDxfCode::Handle:
    case OdDxfCode::ObjectId:
    case OdDxfCode::SoftPointerId:
    case OdDxfCode::HardPointerId:
    case OdDxfCode::SoftOwnershipId:
    case OdDxfCode::HardOwnershipId:
    {
        // Handles come as numbers; text that is not one is kept as text.
        OdUInt64 handle = 0;
        if (parseHexFast(value, handle))
        {
            pair.integer = OdInt64(handle);
            pair.hexOk = true;
            break;
        }
        const std::string_view hex = trimmed(value);
        const auto r = std::from_chars(hex.data(), hex.data() + hex.size(), handle, 16);
        if (!hex.empty() && hex.size() <= 16 && r.ec == std::errc() &&
            r.ptr == hex.data() + hex.size())
            pair.integer = OdInt64(handle);
        else
            pair.text = decode(value);
        pair.hexOk = pair.text.isEmpty() && !hex.empty();
        break;
    }
    case OdDxfCode::BinaryChunk:
        pair.text = OdString(std::string(trimmed(value)).c_str());
        break;
    case OdDxfCode::Unknown:
        pair.type = OdDxfCode::String;
        pair.text = decode(value);
        break;
    default:
        pair.text = decode(value);
        // A line end inside a value (a lone CR) would end the line where it is written;
        // one meant as part of the text comes as "^M", read below.
        if (std::memchr(value.data(), '\r', value.size()) != nullptr)
            pair.text.replace(L"\r", L"");
        // Structure names (0) hold no escapes; a text without a backslash or a caret
        // has none.
        if (pair.code != 0 && (std::memchr(value.data(), '\\', value.size()) != nullptr ||
                               std::memchr(value.data(), '^', value.size()) != nullptr))
            pair.text = decodeTextEscapes(pair.text);
        break;
    }
}

void DxfTextReader::watchHeader(const DxfPair& pair)
{
    if (pair.code == 9)
    {
        m_watch = pair.text == L"$ACADVER" ? 1 : pair.text == L"$DWGCODEPAGE" ? 2 : 0;
        return;
    }
    // Only the variable's own value group counts: where damage took it, what follows
    // (another variable, a section's end) names no release or code page.
    if (m_watch == 1 && pair.code == 1 && pair.text.left(2) == L"AC")
        setVersion(versionFromAcadVer(pair.text));
    else if (m_watch == 2 && pair.code == 3 && pair.isText())
    {
        OdCodePageId id = CP_UNDEFINED;
        if (OdCharMapper::codepageDescToId(pair.text, id) == eOk)
            setCodepage(id);
    }
    m_watch = 0;
}

int DxfTextReader::versionFromAcadVer(const OdString& acadVer)
{
    const OdAnsiString name(acadVer);
    int version = 16;
    for (const VersionName& v : kDxfTextReaderVersions)
        if (std::strcmp(name.c_str(), v.acadVer) >= 0)
            version = v.version;
    return version;
}
