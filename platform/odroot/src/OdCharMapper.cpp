#include <OdRoot/OdCharMapper.h>

#include <StandIn/Reset.h>

#include <QFile>
#include <QtGlobal>

#include <algorithm>
#include <mutex>
#include <array>
#include <vector>

namespace
{

const char kMarker[] = "CHARMAP_BEGIN";
constexpr int kMarkerLength = 13;
constexpr int kLowHalf = 128;

// One code page: the low half by byte value, then sorted codes with their values.
struct CodeTable
{
    std::array<char16_t, kLowHalf> low{};
    std::vector<OdUInt16> codes;
    std::vector<char16_t> values;
    bool doubleByte = false;
    // Unicode → code, sorted by Unicode; where codes share one, the low half's and
    // then the lowest code come first. Made when the code page is first written to:
    // the start of the program reads all tables, and most are never written to.
    std::vector<std::pair<char16_t, OdUInt16>> reverse;
    bool reverseMade = false;

    // Unicode of a code from 0x80 up, or 0 when the code page has none.
    char16_t lookUp(OdUInt16 code) const
    {
        const auto it = std::lower_bound(codes.begin(), codes.end(), code);
        return (it != codes.end() && *it == code) ? values[std::size_t(it - codes.begin())] : 0;
    }

    // The code of a Unicode character, or -1 when the code page has none.
    int codeOf(char16_t c) const
    {
        const auto it =
            std::lower_bound(reverse.begin(), reverse.end(), c,
                             [](const auto& entry, char16_t v) { return entry.first < v; });
        return (it != reverse.end() && it->first == c) ? int(it->second) : -1;
    }

    void makeReverse()
    {
        if (reverseMade)
            return;
        reverse.reserve(kLowHalf + codes.size());
        for (int i = 0; i < kLowHalf; ++i)
            reverse.emplace_back(low[std::size_t(i)], OdUInt16(i));
        for (std::size_t i = 0; i < codes.size(); ++i)
            reverse.emplace_back(values[i], codes[i]);
        std::stable_sort(reverse.begin(), reverse.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        reverseMade = true;
    }
};

std::vector<CodeTable> g_tables;
// Guards the making of the reverse tables.
std::mutex g_charMapperReverseLock;

const bool charMapperG_resetRegistered = standin::registerReset([] { g_tables.clear(); });

struct CodePageInfo
{
    OdCodePageId id;
    const OdChar* desc;
    int ansi;
    int table;
};

// Identifier, description, Windows code page (0 = none) and table index (-1 = none).
const CodePageInfo kCodePages[] = {
    {CP_UNDEFINED, L"UNDEFINED", 0, 0},
    {CP_ASCII, L"ASCII", 0, 1},
    {CP_8859_1, L"8859_1", 0, 2},
    {CP_8859_2, L"8859_2", 0, 3},
    {CP_8859_3, L"8859_3", 0, 4},
    {CP_8859_4, L"8859_4", 0, 5},
    {CP_8859_5, L"8859_5", 0, 6},
    {CP_8859_6, L"8859_6", 0, 7},
    {CP_8859_7, L"8859_7", 0, 8},
    {CP_8859_8, L"8859_8", 0, 9},
    {CP_8859_9, L"8859_9", 0, 10},
    {CP_DOS437, L"DOS437", 0, 11},
    {CP_DOS850, L"DOS850", 0, 12},
    {CP_DOS852, L"DOS852", 0, 13},
    {CP_DOS855, L"DOS855", 0, 14},
    {CP_DOS857, L"DOS857", 0, 15},
    {CP_DOS860, L"DOS860", 0, 16},
    {CP_DOS861, L"DOS861", 0, 17},
    {CP_DOS863, L"DOS863", 0, 18},
    {CP_DOS864, L"DOS864", 0, 19},
    {CP_DOS865, L"DOS865", 0, 20},
    {CP_DOS869, L"DOS869", 0, 21},
    {CP_DOS932, L"DOS932", 0, 34},
    {CP_MACINTOSH, L"MACINTOSH", 0, 22},
    {CP_BIG5, L"BIG5", 0, 37},
    {CP_KSC5601, L"KSC5601", 0, 36},
    {CP_JOHAB, L"JOHAB", 0, 23},
    {CP_DOS866, L"DOS866", 0, 24},
    {CP_ANSI_1250, L"ANSI_1250", 1250, 25},
    {CP_ANSI_1251, L"ANSI_1251", 1251, 26},
    {CP_ANSI_1252, L"ANSI_1252", 1252, 27},
    {CP_GB2312, L"GB2312", 0, 35},
    {CP_ANSI_1253, L"ANSI_1253", 1253, 28},
    {CP_ANSI_1254, L"ANSI_1254", 1254, 29},
    {CP_ANSI_1255, L"ANSI_1255", 1255, 30},
    {CP_ANSI_1256, L"ANSI_1256", 1256, 31},
    {CP_ANSI_1257, L"ANSI_1257", 1257, 32},
    {CP_ANSI_874, L"ANSI_874", 874, 33},
    {CP_ANSI_932, L"ANSI_932", 932, 34},
    {CP_ANSI_936, L"ANSI_936", 936, 35},
    {CP_ANSI_949, L"ANSI_949", 949, 36},
    {CP_ANSI_950, L"ANSI_950", 950, 37},
    {CP_ANSI_1361, L"ANSI_1361", 1361, 23},
    {CP_ANSI_1200, L"ANSI_1200", 0, -1},
    {CP_ANSI_1258, L"ANSI_1258", 1258, -1},
};

const CodePageInfo* info(OdCodePageId id)
{
    for (const CodePageInfo& cp : kCodePages)
        if (cp.id == id)
            return &cp;
    return nullptr;
}

bool passesThrough(OdCodePageId id)
{
    return id == CP_ANSI_1200 || id == CP_ANSI_1258;
}

CodeTable* tableFor(OdCodePageId id)
{
    const CodePageInfo* cp = info(id);
    if (!cp || cp->table < 0 || std::size_t(cp->table) >= g_tables.size())
        return nullptr;
    return &g_tables[std::size_t(cp->table)];
}

OdUInt16 word(const QByteArray& data, qsizetype at)
{
    return OdUInt16(OdUInt8(data[at]) | (OdUInt8(data[at + 1]) << 8));
}

OdUInt32 dword(const QByteArray& data, qsizetype at)
{
    return OdUInt32(word(data, at)) | (OdUInt32(word(data, at + 2)) << 16);
}

// Reads the block whose marker is at markerPos; false when it does not hold together
// (the marker text may also occur elsewhere in a binary).
bool readBlock(const QByteArray& data, qsizetype markerPos, std::vector<CodeTable>& tables)
{
    const qsizetype base = markerPos + kMarkerLength;
    if (base + 4 > data.size())
        return false;
    const OdUInt32 firstOffset = dword(data, base);
    if (firstOffset == 0 || firstOffset % 4 != 0 || base + qsizetype(firstOffset) > data.size())
        return false;
    const int count = int(firstOffset / 4);
    std::vector<qsizetype> starts;
    for (int k = 0; k < count; ++k)
        starts.push_back(base + qsizetype(dword(data, base + 4 * k)));

    tables.assign(std::size_t(count), CodeTable());
    for (int k = 0; k < count; ++k)
    {
        const qsizetype start = starts[std::size_t(k)];
        const qsizetype limit = k + 1 < count ? starts[std::size_t(k) + 1] : data.size();
        if (start < base || start + 2 * (kLowHalf + 1) > limit)
            return false;
        CodeTable& table = tables[std::size_t(k)];
        for (int i = 0; i < kLowHalf; ++i)
            table.low[std::size_t(i)] = char16_t(word(data, start + 2 * i));
        const int pairs = word(data, start + 2 * kLowHalf);
        const qsizetype codesAt = start + 2 * (kLowHalf + 1);
        const qsizetype valuesAt = codesAt + 2 * pairs;
        if (valuesAt + 2 * pairs > limit)
            return false;
        table.codes.reserve(std::size_t(pairs));
        table.values.reserve(std::size_t(pairs));
        for (int i = 0; i < pairs; ++i)
        {
            const OdUInt16 code = word(data, codesAt + 2 * i);
            if (!table.codes.empty() && code < table.codes.back())
                return false;
            table.codes.push_back(code);
            table.values.push_back(char16_t(word(data, valuesAt + 2 * i)));
            table.doubleByte = table.doubleByte || code > 0xFF;
        }
    }
    return true;
}

// Where a byte that starts no code is kept: the C1 controls hold 0x80 to 0x9F, as
// many decoders give them; the bytes above, which as Latin-1 would pass for letters a
// person may type, go to a private-use range.
constexpr OdChar kKeptHighBase = 0xF700;

OdChar keptByte(unsigned char byte)
{
    return byte < 0xA0 ? OdChar(byte) : OdChar(kKeptHighBase + byte);
}

// The byte a kept character stands for, or -1.
int byteKept(OdChar c)
{
    if (c >= 0x80 && c < 0xA0)
        return int(c);
    if (c >= kKeptHighBase + 0xA0 && c <= kKeptHighBase + 0xFF)
        return int(c - kKeptHighBase);
    return -1;
}

} // namespace

OdResult OdCharMapper::initialize(const OdString& path)
{
    g_tables.clear();
    const QString fileName = QString::fromWCharArray(path.c_str());
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
    {
        qWarning("OdCharMapper: cannot read code-page tables from \"%s\"", qPrintable(fileName));
        return eCantOpenFile;
    }
    // The tables are read straight from the mapped file: it is a module of some hundred
    // kilobytes, read at every start.
    const qint64 size = file.size();
    uchar* mapped = size > 0 ? file.map(0, size) : nullptr;
    const QByteArray data =
        mapped ? QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), qsizetype(size))
               : file.readAll();
    for (qsizetype at = data.indexOf(kMarker); at >= 0; at = data.indexOf(kMarker, at + 1))
    {
        std::vector<CodeTable> tables;
        if (readBlock(data, at, tables))
        {
            g_tables = std::move(tables);
            return eOk;
        }
    }
    qWarning("OdCharMapper: no code-page tables in \"%s\"", qPrintable(fileName));
    return eInvalidInput;
}

int OdCharMapper::acadCpToAnsiCp(OdCodePageId id)
{
    const CodePageInfo* cp = info(id);
    return cp ? cp->ansi : 0;
}

OdCodePageId OdCharMapper::ansiCpToAcadCp(int ansiCp)
{
    if (ansiCp == 0)
        return CP_ASCII;
    for (const CodePageInfo& cp : kCodePages)
        if (cp.ansi == ansiCp)
            return cp.id;
    return CP_UNDEFINED;
}

OdResult OdCharMapper::codepageIdToDesc(OdCodePageId id, OdString& desc)
{
    const CodePageInfo* cp = info(id);
    if (!cp)
        return eCodepageNotFound;
    desc = cp->desc;
    return eOk;
}

OdResult OdCharMapper::codepageDescToId(const OdString& desc, OdCodePageId& id)
{
    for (const CodePageInfo& cp : kCodePages)
        if (desc.iCompare(cp.desc) == 0)
        {
            id = cp.id;
            return eOk;
        }
    return eCodepageNotFound;
}

OdString OdCharMapper::toUnicode(OdCodePageId codepage, const OdAnsiString& bytes,
                                 bool keepUnmapped)
{
    if (passesThrough(codepage))
        return OdString(bytes);
    const CodeTable* table = tableFor(codepage);
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.c_str());
    const auto* end = p + bytes.getLength();
    std::wstring out;
    while (p < end)
    {
        const unsigned char byte = *p++;
        const OdChar unmapped = keepUnmapped ? keptByte(byte) : OdChar(L'?');
        if (!table)
            out.push_back(byte < 0x80 ? OdChar(byte) : unmapped);
        else if (byte < 0x80)
            out.push_back(OdChar(table->low[byte]));
        else if (const char16_t single = table->lookUp(byte))
            out.push_back(OdChar(single));
        else if (table->doubleByte && p < end)
        {
            const char16_t pair = table->lookUp(OdUInt16((byte << 8) | *p));
            if (pair)
                ++p;
            out.push_back(pair ? OdChar(pair) : unmapped);
        }
        else
            out.push_back(unmapped);
    }
    return OdString(out.c_str());
}

OdAnsiString OdCharMapper::fromUnicode(OdCodePageId codepage, const OdString& text,
                                       bool keepUnmapped)
{
    if (passesThrough(codepage))
        return OdAnsiString(text);
    CodeTable* table = tableFor(codepage);
    if (table)
    {
        const std::lock_guard<std::mutex> guard(g_charMapperReverseLock);
        table->makeReverse();
    }
    std::string out;
    for (const OdChar* p = text.c_str(); *p; ++p)
    {
        const OdChar c = *p;
        // A kept byte goes back only where it cannot be taken for a character of the
        // code page when read again.
        const int kept = keepUnmapped ? byteKept(c) : -1;
        const bool keptFree = kept >= 0 && (!table || table->lookUp(OdUInt16(kept)) == 0);
        if (!table)
        {
            out.push_back(c < 0x80 ? char(c) : keptFree ? char(kept) : '?');
            continue;
        }
        const int code = c <= 0xFFFF ? table->codeOf(char16_t(c)) : -1;
        if (code < 0)
            out.push_back(keptFree ? char(kept) : '?');
        else if (code > 0xFF)
        {
            out.push_back(char(code >> 8));
            out.push_back(char(code & 0xFF));
        }
        else
            out.push_back(char(code));
    }
    return OdAnsiString(out.c_str(), int(out.size()));
}
