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

namespace
{

const size_t kFlushSize = 1 << 16;
const char kEol[] = "\r\n";

void appendUtf8(std::string& out, OdChar ch)
{
    const char32_t c = char32_t(ch);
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
    if (value < 0.0)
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
        out.append(text, size_t(e + 1));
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
    return true;
}

} // namespace

DxfTextWriter::DxfTextWriter(OdStreamBuf* pStream, int version, OdCodePageId codepage,
                             int precision)
    : m_pStream(pStream), m_version(version), m_codepage(codepage),
      m_precision(std::clamp(precision, 0, 16))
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
    // The same text as "%.{precision}g", without the cost of printf: most values are
    // rounded in integers here, the rest by the library's conversion.
    if (!appendGeneral(m_buffer, value, m_precision))
    {
        char text[64];
        const auto r = std::to_chars(text, text + sizeof(text), value, std::chars_format::general,
                                     m_precision);
        m_buffer.append(text, r.ptr);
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
    for (int i = 0; i < length; ++i)
    {
        const OdChar ch = chars[i];
        if (ch < 0x80)
            out += char(ch);
        else if (m_version >= 27)
            appendUtf8(out, ch);
        else
        {
            // Older files are 8-bit: a character the code page lacks becomes an
            // escape, never a question mark.
            const OdChar one[2] = {ch, 0};
            const OdAnsiString bytes = OdCharMapper::fromUnicode(m_codepage, OdString(one));
            if (!bytes.isEmpty() && !(bytes.getLength() == 1 && bytes[0] == '?'))
                out += bytes.c_str();
            else
            {
                char escape[16];
                std::snprintf(escape, sizeof(escape), "\\U+%04X", unsigned(ch));
                out += escape;
            }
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
