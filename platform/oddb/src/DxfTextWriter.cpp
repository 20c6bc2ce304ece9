#include "DxfTextWriter.h"

#include <OdRoot/OdAnsiString.h>
#include <OdRoot/OdCharMapper.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>

namespace
{

const size_t kFlushSize = 1 << 16;
// The highest precision a save takes: every real is written to the last digit it needs.
constexpr int kFullPrecision = 16;
const char kEol[] = "\r\n";

// Half a surrogate pair or a value beyond Unicode stands for no character: it is
// written as the replacement character, never as bytes no reader can decode.
constexpr char32_t kReplacement = 0xFFFD;

bool isHighSurrogate(char32_t c)
{
    return c >= 0xD800 && c < 0xDC00;
}

bool isLowSurrogate(char32_t c)
{
    return c >= 0xDC00 && c < 0xE000;
}

// The character at chars[i], i moved past it. A text may hold a character beyond
// U+FFFF as one unit or, taken over from UTF-16, as a pair of two.
char32_t characterAt(const OdChar* chars, int length, int& i)
{
    const char32_t c = char32_t(chars[i++]);
    if (isHighSurrogate(c) && i < length && isLowSurrogate(char32_t(chars[i])))
        return 0x10000 + ((c - 0xD800) << 10) + (char32_t(chars[i++]) - 0xDC00);
    if ((c >= 0xD800 && c < 0xE000) || c > 0x10FFFF)
        return kReplacement;
    return c;
}

void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80)
        out += char(c);
    else if (c < 0x800)
    {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    }
    else if (c < 0x10000)
    {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
    else
    {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

void appendUnicodeEscape(std::string& out, char32_t c)
{
    char escape[16];
    std::snprintf(escape, sizeof(escape), "\\U+%04X", unsigned(c));
    out += escape;
}

using Wide = unsigned __int128;

// 10^n as a 128-bit integer, for n up to 38.
constexpr auto kPowersOfTen = []
{
    std::array<Wide, 39> powers{};
    powers[0] = 1;
    for (size_t i = 1; i < powers.size(); ++i)
        powers[i] = powers[i - 1] * 10;
    return powers;
}();

Wide powerOfTen(int n)
{
    return kPowersOfTen[size_t(n)];
}

int bitsOf(Wide value)
{
    const std::uint64_t high = std::uint64_t(value >> 64);
    return high != 0 ? 128 - std::countl_zero(high) : 64 - std::countl_zero(std::uint64_t(value));
}

// The first p significant digits of |value| = m 2^q, rounded half to even as printf
// rounds, with e the decimal exponent of the first: false where the integers it takes
// would not fit in 128 bits.
bool roundedDigits(std::uint64_t m, int q, int p, std::uint64_t& digits, int& e)
{
    // floor(log10 |value|), to within one: corrected below.
    const int binary = 63 - std::countl_zero(m) + q;
    e = int(std::floor(binary * 0.30102999566398120));
    const std::uint64_t low = std::uint64_t(powerOfTen(p - 1));
    const std::uint64_t high = low * 10;
    for (int attempt = 0; attempt < 3; ++attempt)
    {
        // digits = |value| 10^s = a / b, every part exact.
        const int s = p - 1 - e;
        const int tenUp = std::max(s, 0);
        const int tenDown = std::max(-s, 0);
        const int twoUp = std::max(q, 0);
        const int twoDown = std::max(-q, 0);
        if (tenUp > 38 || tenDown > 38)
            return false;
        const Wide upTens = powerOfTen(tenUp);
        const Wide downTens = powerOfTen(tenDown);
        if (bitsOf(Wide(m)) + bitsOf(upTens) + twoUp > 126 || bitsOf(downTens) + twoDown > 126)
            return false;
        const Wide a = (Wide(m) * upTens) << twoUp;
        std::uint64_t whole = 0;
        int rest = 0; // below, at or above half of the last digit: -1, 0, 1
        if (tenDown == 0)
        {
            const Wide below = twoDown == 0 ? 0 : a & ((Wide(1) << twoDown) - 1);
            const Wide quotient = a >> twoDown;
            if (quotient >= high || quotient < low)
            {
                e += quotient >= high ? 1 : -1;
                continue;
            }
            whole = std::uint64_t(quotient);
            const Wide half = twoDown == 0 ? 0 : Wide(1) << (twoDown - 1);
            rest = twoDown == 0 || below < half ? -1 : below == half ? 0 : 1;
        }
        else
        {
            const Wide b = downTens << twoDown;
            const Wide quotient = a / b;
            if (quotient >= high || quotient < low)
            {
                e += quotient >= high ? 1 : -1;
                continue;
            }
            whole = std::uint64_t(quotient);
            const Wide twice = (a - quotient * b) * 2;
            rest = twice < b ? -1 : twice == b ? 0 : 1;
        }
        if (rest > 0 || (rest == 0 && (whole & 1) != 0))
            ++whole;
        if (whole == high)
        {
            whole = low;
            ++e;
        }
        digits = whole;
        return true;
    }
    return false;
}

// The significant digits text[0..kept) (no zero at the end but a lone one), the first
// of them at decimal exponent e, laid out as "%.{p}g" lays them out.
void appendLaidOut(std::string& out, bool negative, const char* text, int kept, int e, int p)
{
    if (negative)
        out += '-';
    if (e < -4 || e >= p)
    {
        out += text[0];
        if (kept > 1)
        {
            out += '.';
            out.append(text + 1, size_t(kept - 1));
        }
        out += 'e';
        out += e < 0 ? '-' : '+';
        const int magnitude = std::abs(e);
        if (magnitude >= 100)
            out += char('0' + magnitude / 100);
        out += char('0' + magnitude / 10 % 10);
        out += char('0' + magnitude % 10);
    }
    else if (e >= 0)
    {
        out.append(text, size_t(std::min(kept, e + 1)));
        if (kept <= e)
            out.append(size_t(e + 1 - kept), '0');
        if (kept > e + 1)
        {
            out += '.';
            out.append(text + e + 1, size_t(kept - e - 1));
        }
    }
    else
    {
        out += "0.";
        out.append(size_t(-e - 1), '0');
        out.append(text, size_t(kept));
    }
}

// value as "%.{precision}g" writes it, appended to out; false (nothing appended) for
// values it leaves to the library: zeros, the infinite, the tiny and the huge.
bool appendGeneral(std::string& out, double value, int precision)
{
    const int p = std::max(precision, 1);
    if (p > 17 || value == 0.0 || !std::isfinite(value))
        return false;
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    const int biased = int((bits >> 52) & 0x7FF);
    if (biased == 0)
        return false;
    const std::uint64_t m = (bits & ((std::uint64_t(1) << 52) - 1)) | (std::uint64_t(1) << 52);
    std::uint64_t digits = 0;
    int e = 0;
    if (!roundedDigits(m, biased - 1075, p, digits, e))
        return false;
    char text[24];
    for (int i = p - 1; i >= 0; --i)
    {
        text[i] = char('0' + digits % 10);
        digits /= 10;
    }
    // The zeros at the end go, as %g drops them.
    int kept = p;
    while (kept > 1 && text[kept - 1] == '0')
        --kept;
    appendLaidOut(out, value < 0.0, text, kept, e, p);
    return true;
}

// The fewest digits that read back as exactly this finite value, laid out as "%.16g"
// would lay them out (as "%.17g" where all seventeen are needed): a drawing read and
// written again keeps every bit of its reals.
void appendShortest(std::string& out, double value)
{
    // The library's shortest form, as "d.ddde+XX".
    char scientific[40];
    const auto r = std::to_chars(scientific, scientific + sizeof(scientific), std::fabs(value),
                                 std::chars_format::scientific);
    const char* exponent = std::find(scientific, r.ptr, 'e');
    char text[24];
    int kept = 0;
    for (const char* c = scientific; c < exponent; ++c)
        if (*c != '.')
            text[kept++] = *c;
    int e = 0;
    std::from_chars(exponent + (exponent[1] == '+' ? 2 : 1), r.ptr, e);
    appendLaidOut(out, std::signbit(value), text, kept, e, std::max(kept, kFullPrecision));
}

} // namespace

DxfTextWriter::DxfTextWriter(OdStreamBuf* pStream, int version, OdCodePageId codepage,
                             int precision)
    : m_pStream(pStream), m_version(version), m_codepage(codepage),
      m_precision(std::clamp(precision, 0, kFullPrecision))
{
    m_buffer.reserve(kFlushSize + 4096);
}

DxfTextWriter::~DxfTextWriter()
{
    // The writer goes while an error of its stream unwinds the save: that error is the
    // one the caller hears of, and a destructor must raise no other.
    try
    {
        flush();
    }
    catch (...)
    {
    }
}

void DxfTextWriter::flush()
{
    if (m_buffer.empty())
        return;
    try
    {
        m_pStream->putBytes(m_buffer.data(), OdUInt32(m_buffer.size()));
    }
    catch (...)
    {
        // Not offered to the stream again: the file is given up as a whole.
        m_buffer.clear();
        throw;
    }
    m_buffer.clear();
}

void DxfTextWriter::writeCode(int code)
{
    // Right-aligned in three columns, as "%3d" would.
    char text[16];
    const auto r = std::to_chars(text, text + sizeof(text), code);
    const size_t length = size_t(r.ptr - text);
    if (length < 3)
        m_buffer.append(3 - length, ' ');
    m_buffer.append(text, length);
    m_buffer += kEol;
}

void DxfTextWriter::writeNumber(double value)
{
    // "inf" and "nan" are no numbers a reader takes: the file would not open again. A
    // value that came to be one is written as the nearest number a file holds.
    if (std::isnan(value))
        value = 0.0;
    else if (std::isinf(value))
        value = std::copysign(std::numeric_limits<double>::max(), value);
    // At the full precision every real keeps its value; below it, the text is that of
    // "%.{precision}g", without the cost of printf: most values are rounded in integers
    // here, the rest by the library's conversion.
    if (m_precision >= kFullPrecision)
    {
        appendShortest(m_buffer, value);
    }
    else
    {
        const size_t start = m_buffer.size();
        if (!appendGeneral(m_buffer, value, m_precision))
        {
            char text[64];
            const auto r = std::to_chars(text, text + sizeof(text), value,
                                         std::chars_format::general, m_precision);
            m_buffer.append(text, r.ptr);
        }
        if (std::fabs(value) > 1e308)
        {
            // Next to the largest number, fewer digits round up beyond it: such a value
            // is written in the digits that read back as itself.
            double back = 0.0;
            const auto r = std::from_chars(m_buffer.data() + start,
                                           m_buffer.data() + m_buffer.size(), back);
            if (r.ec != std::errc() || !std::isfinite(back))
            {
                m_buffer.resize(start);
                appendShortest(m_buffer, value);
            }
        }
    }
    m_buffer += kEol;
    if (m_buffer.size() >= kFlushSize)
        flush();
}

std::string DxfTextWriter::encode(const OdString& text) const
{
    std::string out;
    appendEncoded(out, text);
    return out;
}

void DxfTextWriter::appendEncoded(std::string& out, const OdString& text) const
{
    const int length = text.getLength();
    const OdChar* chars = text.c_str();
    out.reserve(out.size() + size_t(length));
    for (int i = 0; i < length;)
    {
        const char32_t ch = characterAt(chars, length, i);
        if (ch == '^')
        {
            // A caret starts a control character: one meant as itself is followed by a
            // blank.
            out += "^ ";
        }
        else if (ch < 0x20)
        {
            // A line end would end the value where it stands, so control characters
            // are written as a caret and the letter 0x40 above them (^J a line feed).
            // A null ends a text: it is no character to keep.
            if (ch != 0)
            {
                out += '^';
                out += char(ch + 0x40);
            }
        }
        else if (ch < 0x80)
            out += char(ch);
        else if (m_version >= 27)
            appendUtf8(out, ch);
        else
        {
            // Older files are 8-bit: a character the code page lacks becomes an
            // escape, never a question mark; one that stands for a byte the code page
            // left undefined when read goes back as that byte.
            OdAnsiString bytes;
            if (ch <= 0xFFFF)
            {
                const OdChar one[2] = {OdChar(ch), 0};
                bytes = OdCharMapper::fromUnicode(m_codepage, OdString(one), true);
            }
            if (!bytes.isEmpty() && !(bytes.getLength() == 1 && bytes[0] == '?'))
                out += bytes.c_str();
            else if (ch > 0xFFFF)
            {
                // An escape holds four digits: a character beyond them is written as
                // its UTF-16 pair.
                appendUnicodeEscape(out, 0xD800 + ((ch - 0x10000) >> 10));
                appendUnicodeEscape(out, 0xDC00 + ((ch - 0x10000) & 0x3FF));
            }
            else
                appendUnicodeEscape(out, ch);
        }
    }
}

void DxfTextWriter::writeString(int code, const OdString& text)
{
    writeCode(code);
    appendEncoded(m_buffer, text);
    m_buffer += kEol;
    if (m_buffer.size() >= kFlushSize)
        flush();
}

void DxfTextWriter::writeRaw(int code, const char* text)
{
    writeCode(code);
    m_buffer += text;
    m_buffer += kEol;
    if (m_buffer.size() >= kFlushSize)
        flush();
}

void DxfTextWriter::writeInt(int code, OdInt64 value)
{
    writeCode(code);
    char text[32];
    const auto r = std::to_chars(text, text + sizeof(text), value);
    m_buffer.append(text, r.ptr);
    m_buffer += kEol;
    if (m_buffer.size() >= kFlushSize)
        flush();
}

void DxfTextWriter::writeDouble(int code, double value)
{
    writeCode(code);
    writeNumber(value);
}

void DxfTextWriter::writePoint(int code, double x, double y, double z, int dims)
{
    writeCode(code);
    writeNumber(x);
    writeCode(code + 10);
    writeNumber(y);
    if (dims >= 3)
    {
        writeCode(code + 20);
        writeNumber(z);
    }
}

void DxfTextWriter::write(const DxfPair& pair)
{
    switch (pair.type)
    {
    case OdDxfCode::Point:
        writePoint(pair.code, pair.x, pair.y, pair.z, pair.dims);
        break;
    case OdDxfCode::Double:
    case OdDxfCode::Angle:
        writeDouble(pair.code, pair.x);
        break;
    case OdDxfCode::Bool:
    case OdDxfCode::Integer8:
    case OdDxfCode::Integer16:
    case OdDxfCode::Integer32:
    case OdDxfCode::Integer64:
        writeInt(pair.code, pair.integer);
        break;
    default:
        if (pair.hexOk)
            writeHandle(pair.code, OdUInt64(pair.integer));
        else
            writeString(pair.code, pair.text);
        break;
    }
}

void DxfTextWriter::writeHandle(int code, OdUInt64 handle)
{
    writeCode(code);
    char text[24];
    const auto r = std::to_chars(text, text + sizeof(text), handle, 16);
    for (char* c = text; c != r.ptr; ++c)
        *c = char(std::toupper(static_cast<unsigned char>(*c)));
    m_buffer.append(text, r.ptr);
    m_buffer += kEol;
    if (m_buffer.size() >= kFlushSize)
        flush();
}
