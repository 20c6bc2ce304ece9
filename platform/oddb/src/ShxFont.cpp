/*
 * Reads a compiled shape file into three parallel vectors of codes, names and definition bytes,
 * which the lookups search from the front. After the header come six bytes, the last two holding
 * the shape count, then a table of codes and lengths, then the definitions in the same order. A
 * load that returns false leaves the font empty.
 */
#include <OdDb/OdShxFont.h>

#include <QByteArray>
#include <QFile>
#include <QString>

namespace
{
constexpr char kShxFontSignature[] = "AutoCAD-86 shapes 1.0";
constexpr int kShxFontHeaderSize = 24;

int shxFontWord(const QByteArray& data, int at)
{
    // Low byte first: 0x34 0x12 gives 0x1234. The casts keep bytes above 127 from turning
    // negative.
    return static_cast<unsigned char>(data[at]) | (static_cast<unsigned char>(data[at + 1]) << 8);
}
} // namespace

bool OdShxFont::load(const OdString& path)
{
    m_codes.clear();
    m_names.clear();
    m_bytes.clear();
    m_above = 0;
    QFile file(QString::fromWCharArray(path.c_str(), path.getLength()));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = file.readAll();
    if (!data.startsWith(kShxFontSignature) || data.size() < kShxFontHeaderSize + 6)
        return false;
    const int count = shxFontWord(data, kShxFontHeaderSize + 4);
    int table = kShxFontHeaderSize + 6;
    // With 10 shapes the table starts at 30 and the definitions at 70.
    int body = table + 4 * count;
    if (body > data.size())
        return false;
    for (int i = 0; i < count; ++i, table += 4)
    {
        const int code = shxFontWord(data, table);
        const int length = shxFontWord(data, table + 2);
        // In a file cut short, the shapes read whole so far are kept and load still returns true.
        if (body + length > data.size())
            break;
        const QByteArray definition = data.mid(body, length);
        const int end = definition.indexOf('\0');
        const QString name = QString::fromLatin1(end < 0 ? definition : definition.left(end));
        // Without a zero byte the whole definition is the name and no shape bytes remain.
        const int bytesAt = end < 0 ? length : end + 1;
        m_codes.push_back(static_cast<OdUInt16>(code));
        m_names.emplace_back(name.toStdWString().c_str());
        m_bytes.emplace_back(definition.begin() + bytesAt, definition.end());
        if (code == 0 && !m_bytes.back().empty())
            m_above = m_bytes.back().front();
        body += length;
    }
    return true;
}

bool OdShxFont::findShape(const OdString& name, OdUInt16& code) const
{
    for (std::size_t i = 0; i < m_codes.size(); ++i)
    {
        if (m_codes[i] != 0 && m_names[i].iCompare(name) == 0)
        {
            code = m_codes[i];
            return true;
        }
    }
    return false;
}

const std::vector<OdUInt8>* OdShxFont::shapeBytes(OdUInt16 code) const
{
    for (std::size_t i = 0; i < m_codes.size(); ++i)
    {
        if (m_codes[i] == code)
            return &m_bytes[i];
    }
    return nullptr;
}

OdString OdShxFont::getShapeName(OdUInt16 code) const
{
    for (std::size_t i = 0; i < m_codes.size(); ++i)
    {
        if (m_codes[i] == code)
            return m_names[i];
    }
    return OdString();
}
