#include "DxfTextWriter.h"

#include <OdRoot/OdAnsiString.h>
#include <OdRoot/OdCharMapper.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>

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
    flush();
}

void DxfTextWriter::flush()
{
    if (!m_buffer.empty())
        m_pStream->putBytes(m_buffer.data(), OdUInt32(m_buffer.size()));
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
    // The same text as "%.{precision}g", without the cost of printf.
    char text[64];
    const auto r =
        std::to_chars(text, text + sizeof(text), value, std::chars_format::general, m_precision);
    m_buffer.append(text, r.ptr);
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
