// Pair level of DXF text: reading, typing, joining of points, code pages, damaged
// input, and writing back without loss.
#include "../src/DxfErrorContext.h"
#include "../src/DxfTextReader.h"
#include "../src/DxfTextWriter.h"
#include "DxfTestData.h"

#include <OdDb/OdDbDxfItem.h>

#include <OdRoot/OdAnsiString.h>
#include <OdRoot/OdCharMapper.h>
#include <OdRoot/OdError.h>

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using namespace dxftest;

namespace
{

const char* const kDxfTextFixtures[] = {
    "r12_nohandles.dxf", "r12_handles.dxf",  "r2000_xdata.dxf", "r2004_cp1251.dxf",
    "r2007_utf8.dxf",    "r2010_custom.dxf", "r2013_mixed.dxf", "r2018_mixed.dxf",
};

std::vector<DxfPair> readAll(OdStreamBuf* stream, int* version = nullptr,
                             OdCodePageId* codepage = nullptr)
{
    DxfTextReader reader(stream);
    std::vector<DxfPair> pairs;
    DxfPair pair;
    while (reader.next(pair))
        pairs.push_back(pair);
    if (version)
        *version = reader.version();
    if (codepage)
        *codepage = reader.codepage();
    return pairs;
}

std::string writeAll(const std::vector<DxfPair>& pairs, int version, OdCodePageId codepage,
                     int precision = 16)
{
    OdMemoryStreamPtr out = OdMemoryStream::createNew();
    {
        DxfTextWriter writer(out.get(), version, codepage, precision);
        for (const DxfPair& pair : pairs)
            writer.write(pair);
    }
    return streamBytes(out.get());
}

// The reals written by the writer at a precision, and what "%.{precision}g" makes of
// them, pair by pair: first the writer's text, then printf's.
std::pair<std::string, std::string> realsWrittenAndPrinted(const std::vector<double>& values,
                                                           int precision)
{
    OdMemoryStreamPtr out = OdMemoryStream::createNew();
    std::string printed;
    {
        DxfTextWriter writer(out.get(), 33, CP_ANSI_1252, precision);
        for (double value : values)
        {
            writer.writeDouble(40, value);
            char text[64];
            std::snprintf(text, sizeof(text), "%.*g", precision, value);
            // Rounded up next to the largest number, printf's text would read beyond it
            // and the file would not open: there the writer writes the digits that
            // read back as the value.
            double back = 0.0;
            if (std::from_chars(text, text + std::strlen(text), back).ec != std::errc())
                *std::to_chars(text, text + sizeof(text) - 1, value).ptr = '\0';
            printed += std::string(" 40\r\n") + text + "\r\n";
        }
    }
    return {streamBytes(out.get()), printed};
}

bool sameReal(double a, double b)
{
    return a == b || std::fabs(a - b) <= 1e-15 * std::max(std::fabs(a), std::fabs(b));
}

// Pairs equal in code, type and value (reals to the written precision).
::testing::AssertionResult samePairs(const std::vector<DxfPair>& a, const std::vector<DxfPair>& b)
{
    if (a.size() != b.size())
        return ::testing::AssertionFailure() << a.size() << " pairs vs " << b.size();
    for (size_t i = 0; i < a.size(); ++i)
    {
        const DxfPair& p = a[i];
        const DxfPair& q = b[i];
        const bool same = p.code == q.code && p.type == q.type && p.dims == q.dims &&
                          p.text == q.text && p.integer == q.integer && p.hexOk == q.hexOk &&
                          sameReal(p.x, q.x) && sameReal(p.y, q.y) && sameReal(p.z, q.z);
        if (!same)
            return ::testing::AssertionFailure()
                   << "pair " << i << " (line " << p.line << ", code " << p.code << ") differs";
    }
    return ::testing::AssertionSuccess();
}

int dxfTextErrorLine(const OdError& error)
{
    auto* context = dynamic_cast<DxfErrorContext*>(error.context());
    return context ? context->line() : -1;
}

struct CharMapScope
{
    CharMapScope() { OdCharMapper::initialize(OdString(fixturePath("charmap_1251.bin").c_str())); }
    ~CharMapScope() { OdCharMapper::initialize(OdString(L"")); }
};

} // namespace

TEST(DxfText, EveryFixtureRoundTripsAtPairLevel)
{
    CharMapScope charmap;
    for (const char* name : kDxfTextFixtures)
    {
        SCOPED_TRACE(name);
        int version = 0;
        OdCodePageId codepage = CP_UNDEFINED;
        const std::vector<DxfPair> first = readAll(fixtureStream(name).get(), &version, &codepage);
        ASSERT_GT(first.size(), 10u);
        EXPECT_EQ(first.back().text, OdString(L"EOF"));
        const std::string written = writeAll(first, version, codepage);
        EXPECT_TRUE(samePairs(first, readAll(streamOf(written).get())));
    }
}

TEST(DxfText, VersionsFromAcadVer)
{
    const struct
    {
        const OdChar* acadVer;
        int version;
    } cases[] = {{L"AC1006", 16}, {L"AC1009", 16}, {L"AC1012", 19}, {L"AC1014", 21},
                 {L"AC1015", 23}, {L"AC1018", 25}, {L"AC1021", 27}, {L"AC1024", 29},
                 {L"AC1027", 31}, {L"AC1032", 33}, {L"AC1040", 33}};
    for (const auto& c : cases)
        EXPECT_EQ(DxfTextReader::versionFromAcadVer(c.acadVer), c.version) << c.acadVer;

    const struct
    {
        const char* file;
        int version;
    } files[] = {{"r12_nohandles.dxf", 16}, {"r2000_xdata.dxf", 23}, {"r2004_cp1251.dxf", 25},
                 {"r2007_utf8.dxf", 27},    {"r2013_mixed.dxf", 31}, {"r2018_mixed.dxf", 33}};
    for (const auto& f : files)
    {
        int version = 0;
        readAll(fixtureStream(f.file).get(), &version);
        EXPECT_EQ(version, f.version) << f.file;
    }
}

TEST(DxfText, PointsJoinAndLoneCoordinatesStayReals)
{
    const std::string text = "  0\r\nLWPOLYLINE\r\n 10\r\n1.5\r\n 20\r\n-2\r\n 10\r\n3\r\n"
                             " 20\r\n4\r\n 38\r\n7.25\r\n 39\r\n0.5\r\n 10\r\n1\r\n 20\r\n2\r\n"
                             " 30\r\n3\r\n1010\r\n1\r\n1020\r\n2\r\n1030\r\n3\r\n 10\r\n9\r\n";
    const std::vector<DxfPair> pairs = readAll(streamOf(text).get());
    ASSERT_EQ(pairs.size(), 8u);
    EXPECT_EQ(pairs[1].type, OdDxfCode::Point);
    EXPECT_EQ(pairs[1].dims, 2);
    EXPECT_EQ(pairs[1].x, 1.5);
    EXPECT_EQ(pairs[1].y, -2.0);
    EXPECT_EQ(pairs[2].dims, 2);
    EXPECT_EQ(pairs[3].code, 38);
    EXPECT_EQ(pairs[3].type, OdDxfCode::Double);
    EXPECT_EQ(pairs[3].x, 7.25);
    EXPECT_EQ(pairs[4].type, OdDxfCode::Double);
    EXPECT_EQ(pairs[5].dims, 3);
    EXPECT_EQ(pairs[5].z, 3.0);
    EXPECT_EQ(pairs[6].code, 1010);
    EXPECT_EQ(pairs[6].dims, 3);
    // An x line without its y is kept as a real of that code.
    EXPECT_EQ(pairs[7].type, OdDxfCode::Double);
    EXPECT_EQ(pairs[7].x, 9.0);
    EXPECT_TRUE(samePairs(pairs, readAll(streamOf(writeAll(pairs, 33, CP_ANSI_1252)).get())));
}

TEST(DxfText, ValuesAreTypedByTheirCode)
{
    const std::string text = "  9\n$HANDSEED\n  5\n  2A \n 70\n    12\n 40\n1e-3\n290\n1\n"
                             "  1\n  padded text  \n330\n1F\n310\n00FFAB\n 62\n 1.0\n";
    const std::vector<DxfPair> pairs = readAll(streamOf(text).get());
    ASSERT_EQ(pairs.size(), 9u);
    EXPECT_EQ(pairs[0].type, OdDxfCode::String);
    EXPECT_EQ(pairs[1].type, OdDxfCode::Handle);
    EXPECT_TRUE(pairs[1].hexOk);
    EXPECT_EQ(pairs[1].integer, 0x2A);
    EXPECT_EQ(pairs[2].integer, 12);
    EXPECT_EQ(pairs[3].x, 1e-3);
    EXPECT_EQ(pairs[4].type, OdDxfCode::Bool);
    // Text values keep their blanks; only the line end goes.
    EXPECT_EQ(pairs[5].text, OdString(L"  padded text  "));
    EXPECT_EQ(pairs[6].type, OdDxfCode::SoftPointerId);
    EXPECT_EQ(pairs[7].text, OdString(L"00FFAB"));
    EXPECT_EQ(pairs[8].integer, 1);
}

// However a number is spelled, it reads as the full conversion of its text would:
// bit for bit for reals, the sign of a zero included.
TEST(DxfText, NumbersReadAsTheirFullConversion)
{
    const char* const reals[] = {
        "0.0",  "-0.0", "10.0", "5.", ".5", "-.5", "0.1", "0.3", "-1234.5678", "3.14159265358979",
        "123456789012345", "1234567890123456", "99999999999999.9", "0.30000000000000004",
        "0.000000000000000000001", "0.0000000000000000000001", "000000000000000000012.5",
        "1e-3", "-2.5E+4", " 2.5", "+2.5", "2.5 ", "\t7.25", "0000.0000"};
    for (const char* spelling : reals)
    {
        for (int code : {40, 10})
        {
            SCOPED_TRACE(std::string(spelling) + " as group " + std::to_string(code));
            const std::string text = std::to_string(code) + "\n" + spelling + "\n";
            const std::vector<DxfPair> pairs = readAll(streamOf(text).get());
            ASSERT_EQ(pairs.size(), 1u);
            std::string_view plain(spelling);
            while (!plain.empty() && (plain.front() == ' ' || plain.front() == '\t'))
                plain.remove_prefix(1);
            while (!plain.empty() && plain.back() == ' ')
                plain.remove_suffix(1);
            if (!plain.empty() && plain.front() == '+')
                plain.remove_prefix(1);
            double expected = 0.0;
            std::from_chars(plain.data(), plain.data() + plain.size(), expected);
            EXPECT_EQ(std::memcmp(&pairs[0].x, &expected, sizeof expected), 0)
                << pairs[0].x << " against " << expected;
        }
    }

    const struct
    {
        const char* spelling;
        OdInt64 value;
    } integers[] = {{"0", 0},           {"-5", -5},   {"  12", 12},   {"123456789", 123456789},
                    {"1234567890", 1234567890},       {"+7", 7},      {"12 ", 12},
                    {"-2147483649", -2147483649LL},   {"1.0", 1},     {"000000000042", 42},
                    {"9223372036854775807", 9223372036854775807LL},
                    {"-9223372036854775807", -9223372036854775807LL}};
    for (const auto& integer : integers)
    {
        SCOPED_TRACE(integer.spelling);
        const std::vector<DxfPair> pairs =
            readAll(streamOf(std::string("90\n") + integer.spelling + "\n").get());
        ASSERT_EQ(pairs.size(), 1u);
        EXPECT_EQ(pairs[0].integer, integer.value);
        EXPECT_FALSE(pairs[0].damaged);
    }

    const struct
    {
        const char* spelling;
        bool hex;
        OdInt64 value;
    } handles[] = {{"2A", true, 0x2A},
                   {"2a", true, 0x2A},
                   {"0", true, 0},
                   {"FFFFFFFFFFFFFFFF", true, -1},
                   {" 1F", true, 0x1F},
                   {"1F ", true, 0x1F},
                   {"00000000000000001", false, 0},
                   {"G1", false, 0},
                   {"1:", false, 0},
                   {"@", false, 0}};
    for (const auto& handle : handles)
    {
        SCOPED_TRACE(handle.spelling);
        const std::vector<DxfPair> pairs =
            readAll(streamOf(std::string("330\n") + handle.spelling + "\n").get());
        ASSERT_EQ(pairs.size(), 1u);
        EXPECT_EQ(pairs[0].hexOk, handle.hex);
        EXPECT_EQ(pairs[0].integer, handle.value);
        if (!handle.hex)
            EXPECT_EQ(pairs[0].text, OdString(handle.spelling));
    }
}

TEST(DxfText, CodePageTextBeforeAC1021AndUtf8After)
{
    CharMapScope charmap;
    std::vector<DxfPair> pairs = readAll(fixtureStream("r2004_cp1251.dxf").get());
    bool layer = false;
    bool greeting = false;
    bool escape = false;
    for (const DxfPair& p : pairs)
    {
        layer = layer || (p.code == 2 && p.text == OdString(L"Стены"));
        greeting = greeting || (p.code == 1 && p.text == OdString(L"Привет, мир"));
        // Escapes of characters outside the code page are read as the characters.
        escape = escape || (p.code == 1 && p.text == OdString(L"\u4e2d\u6587 ok"));
    }
    EXPECT_TRUE(layer);
    EXPECT_TRUE(greeting);
    EXPECT_TRUE(escape);
    // Written back in the same code page, the file's bytes come back.
    const std::string written = writeAll(pairs, 25, CP_ANSI_1251);
    EXPECT_NE(written.find("\xD1\xF2\xE5\xED\xFB"), std::string::npos);
    EXPECT_NE(written.find("\\U+4E2D\\U+6587 ok"), std::string::npos);

    pairs = readAll(fixtureStream("r2007_utf8.dxf").get());
    bool utf8 = false;
    for (const DxfPair& p : pairs)
        utf8 = utf8 || (p.code == 1 && p.text == OdString(L"Ünïcödé – 中文 – ελληνικά"));
    EXPECT_TRUE(utf8);
}

TEST(DxfText, CharactersOutsideTheCodePageAreWrittenAsEscapes)
{
    CharMapScope charmap;
    OdMemoryStreamPtr out = OdMemoryStream::createNew();
    DxfTextWriter writer(out.get(), 25, CP_ANSI_1251, 16);
    EXPECT_EQ(writer.encode(OdString(L"Дом 中")), std::string("\xC4\xEE\xEC \\U+4E2D"));
    DxfTextWriter utf8(out.get(), 27, CP_ANSI_1251, 16);
    EXPECT_EQ(utf8.encode(OdString(L"Дом 中")), std::string("Дом 中"));
}

TEST(DxfText, WriterFormatsCodesAndReals)
{
    const struct
    {
        int precision;
        double value;
        const char* text;
    } cases[] = {{16, 1.0 / 3.0, "0.3333333333333333"},
                 {6, 1.0 / 3.0, "0.333333"},
                 {16, 0.0, "0"},
                 {16, -2.5, "-2.5"},
                 {16, 1e-5, "1e-05"},
                 {40, 0.1, "0.1"},
                 {-3, 123.0, "1e+02"}};
    for (const auto& c : cases)
    {
        OdMemoryStreamPtr out = OdMemoryStream::createNew();
        {
            DxfTextWriter writer(out.get(), 33, CP_ANSI_1252, c.precision);
            writer.writeDouble(40, c.value);
        }
        EXPECT_EQ(streamBytes(out.get()), std::string(" 40\r\n") + c.text + "\r\n") << c.precision;
    }
    OdMemoryStreamPtr out = OdMemoryStream::createNew();
    {
        DxfTextWriter writer(out.get(), 33, CP_ANSI_1252);
        writer.writeRaw(0, "LINE");
        writer.writeInt(1071, -7);
        writer.writePoint(10, 1, 2, 3, 2);
    }
    EXPECT_EQ(streamBytes(out.get()), "  0\r\nLINE\r\n1071\r\n-7\r\n 10\r\n1\r\n 20\r\n2\r\n");
}

TEST(DxfText, DamagedInputNamesTheLine)
{
    const struct
    {
        const char* text;
        OdResult code;
        int line;
    } cases[] = {
        {"  0\nSECTION\n  2\nENTITIES\n 1O\n0.0\n", eBadDxfFile, 5},
        {"  0\nLINE\n  8\n", eBadDxfFile, 3},
        {"  0\nLINE\n 40\nabc\n", eBadDxfFile, 4},
        {"  0\nLINE\n 70\n1x\n", eBadDxfFile, 4},
        {"  0\nLINE\n 10\n1\n 20\nnope\n", eBadDxfFile, 6},
        // Codes beyond an int, the last one 2^32 + 40, which cut down would read as 40.
        {"  0\nLINE\n2222222222222222222\n0.0\n", eBadDxfFile, 3},
        {"  0\nLINE\n22222222222222222222222222\n0.0\n", eBadDxfFile, 3},
        {"  0\nLINE\n-2147483649\n0.0\n", eBadDxfFile, 3},
        {"  0\nLINE\n4294967336\n0.0\n", eBadDxfFile, 3},
        {"hello world\n", eUnknownDxfFileFormat, 1},
        {"AutoCAD Binary DXF\r\n\x1a", eUnknownDxfFileFormat, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        try
        {
            readAll(streamOf(c.text).get());
            ADD_FAILURE() << "no error";
        }
        catch (const OdError& e)
        {
            EXPECT_EQ(e.code(), c.code);
            EXPECT_EQ(dxfTextErrorLine(e), c.line);
        }
    }
    try
    {
        readAll(fixtureStream("damaged_badcode.dxf").get());
        ADD_FAILURE() << "no error";
    }
    catch (const OdError& e)
    {
        EXPECT_EQ(e.code(), eBadDxfFile);
        EXPECT_NE(e.description().find(L"line 19"), -1);
    }
}

TEST(DxfText, DwgSignatureIsRefused)
{
    const std::string dwg("AC1032\0\0\0\0\0\x1f\x8c\x01\0\0", 16);
    try
    {
        DxfTextReader reader(streamOf(dwg).get());
        ADD_FAILURE() << "no error";
    }
    catch (const OdError& e)
    {
        EXPECT_EQ(e.code(), eNotImplementedYet);
        EXPECT_NE(e.description().find(L"DWG"), -1);
    }
}

TEST(DxfText, TolerantReadingStopsAtADamagedEnd)
{
    DxfTextReader reader(streamOf("  0\nLINE\n  8\n0\n 10\n").get());
    reader.setTolerant(true);
    DxfPair pair;
    int count = 0;
    while (reader.next(pair))
        ++count;
    EXPECT_EQ(count, 2);
    EXPECT_TRUE(reader.truncated());

    // A value that does not fit its code is kept as text and marked.
    DxfTextReader values(streamOf("  0\nLINE\n 40\nabc\n 10\n1\n 20\nnope\n 62\n3\n").get());
    values.setTolerant(true);
    std::vector<DxfPair> pairs;
    while (values.next(pair))
        pairs.push_back(pair);
    ASSERT_EQ(pairs.size(), 5u);
    EXPECT_TRUE(pairs[1].damaged);
    EXPECT_EQ(pairs[1].text, OdString(L"abc"));
    EXPECT_EQ(pairs[2].type, OdDxfCode::Double);
    EXPECT_TRUE(pairs[3].damaged);
    EXPECT_EQ(pairs[3].code, 20);
    EXPECT_EQ(pairs[4].integer, 3);
}

// A line lost or added puts values where group codes belong: tolerant reading skips
// to the next object (a group 0 followed by a name, not a value 0 followed by a code),
// goes on there, and tells which lines it skipped.
TEST(DxfText, TolerantReadingGoesOnAtTheNextObject)
{
    const struct
    {
        const char* name;
        const char* text;
        std::vector<std::string> pairs;
        // Runs skipped: first line, count.
        std::vector<std::pair<int, int>> skipped;
        bool truncated;
    } cases[] = {
        {"a name where its code belongs",
         "  0\nLAYER\nWalls\n 70\n0\n 62\n3\n  0\nLINE\n  8\n0\n  0\nEOF\n",
         {"0 LAYER", "0 LINE", "8 0", "0 EOF"},
         {{3, 5}},
         false},
        {"a text where its code belongs",
         "  0\nTEXT\n  1\nHello\nworld\n 40\n2.5\n  0\nENDSEC\n  0\nEOF\n",
         {"0 TEXT", "1 Hello", "0 ENDSEC", "0 EOF"},
         {{5, 3}},
         false},
        {"two damaged places",
         "  0\nLINE\n  8\n0\n?\n  0\nPOINT\n 62\n1\n\n 62\n0\n  0\nEOF\n",
         {"0 LINE", "8 0", "0 POINT", "62 1", "0 EOF"},
         {{5, 1}, {10, 3}},
         false},
        {"a value 0 and a code 0 in a row",
         "  0\nLINE\nx\n 70\n0\n  0\nCIRCLE\n  0\nEOF\n",
         {"0 LINE", "0 CIRCLE", "0 EOF"},
         {{3, 3}},
         false},
        {"the data ends while skipping", "  0\nLINE\nbad\n 70\n0\n", {"0 LINE"}, {{3, 3}}, true},
        {"the data ends after a group 0", "  0\nLINE\n  8\n0\n  0\n", {"0 LINE", "8 0"}, {}, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        DxfTextReader reader(streamOf(c.text).get());
        reader.setTolerant(true);
        std::vector<std::string> pairs;
        std::vector<std::pair<int, int>> skipped;
        DxfPair pair;
        for (;;)
        {
            const bool read = reader.next(pair);
            int first = 0;
            if (const int count = reader.takeSkipped(first))
                skipped.emplace_back(first, count);
            if (!read)
                break;
            pairs.push_back(std::to_string(pair.code) + " " +
                            std::string(OdAnsiString(pair.text).c_str()) +
                            (pair.isText() ? "" : std::to_string(pair.integer)));
        }
        EXPECT_EQ(pairs, c.pairs);
        EXPECT_EQ(skipped, c.skipped);
        EXPECT_EQ(reader.truncated(), c.truncated);
        // Read strictly, the first damaged line is named.
        if (!c.skipped.empty())
        {
            try
            {
                readAll(streamOf(c.text).get());
                ADD_FAILURE() << "no error";
            }
            catch (const OdError& e)
            {
                EXPECT_EQ(dxfTextErrorLine(e), c.skipped.front().first);
            }
        }
    }
}

// A dimension style names its arrow block in group 5, its handle being in group 105:
// there the reader takes group 5 as text when told, "0A" included.
TEST(DxfText, GroupFiveIsTextWhereTheCallerSaysSo)
{
    DxfTextReader reader(streamOf("  5\n0A\n  5\n0A\n  5\n_ARCHTICK\n").get());
    DxfPair pair;
    ASSERT_TRUE(reader.next(pair));
    EXPECT_EQ(pair.type, OdDxfCode::Handle);
    EXPECT_EQ(pair.integer, 0xA);
    reader.setFiveIsText(true);
    for (const char* text : {"0A", "_ARCHTICK"})
    {
        ASSERT_TRUE(reader.next(pair));
        EXPECT_TRUE(pair.isText());
        EXPECT_FALSE(pair.hexOk);
        EXPECT_EQ(pair.text, OdString(text));
    }
}

TEST(DxfText, RealsAreWrittenAsPrintfWouldBelowTheFullPrecision)
{
    // Whatever formats the reals, the text stays that of "%.{precision}g".
    const std::vector<double> values = {0.0,        -0.0,     1.0,      -1.0,   0.1,      1.0 / 3.0, 2.0 / 3.0,
                                        123456789.0, 1e15,    1e16,     1e17,   1e-4,     1e-5,      5e-324,
                                        1.7976931348623157e308, 0.5, 9.999999999999999e22, -273.15, 1e100,
                                        3.14159265358979};
    for (int precision = 0; precision < 16; ++precision)
    {
        const auto [written, printed] = realsWrittenAndPrinted(values, precision);
        EXPECT_EQ(written, printed) << "precision " << precision;
    }
}

// At the full precision a real is written in the fewest digits that read back as
// the same value, laid out as printf's "%g" lays out its digits.
TEST(DxfText, RealsAtTheFullPrecisionKeepTheirValueInTheFewestDigits)
{
    const struct
    {
        double value;
        const char* text;
    } cases[] = {{270.72434999999996, "270.72434999999996"},
                 {0.1 + 0.2, "0.30000000000000004"},
                 {1.0 / 3.0, "0.3333333333333333"},
                 {0.1, "0.1"},
                 {-273.15, "-273.15"},
                 {100000.0, "100000"},
                 {1e15, "1000000000000000"},
                 {1e16, "1e+16"},
                 {12345678901234568.0, "12345678901234568"},
                 {123456789012345680000.0, "1.2345678901234568e+20"},
                 {0.0001, "0.0001"},
                 {1e-5, "1e-05"},
                 {5e-324, "5e-324"},
                 {2.2250738585072014e-308, "2.2250738585072014e-308"},
                 {1.7976931348623157e308, "1.7976931348623157e+308"},
                 {0.0, "0"},
                 {-0.0, "-0"}};
    for (const auto& c : cases)
    {
        OdMemoryStreamPtr out = OdMemoryStream::createNew();
        {
            DxfTextWriter writer(out.get(), 33, CP_ANSI_1252, 16);
            writer.writeDouble(40, c.value);
        }
        EXPECT_EQ(streamBytes(out.get()), std::string(" 40\r\n") + c.text + "\r\n") << c.text;
    }

    // Reals of every kind read back bit for bit through the reader.
    std::vector<double> values;
    std::uint64_t state = 77;
    for (int i = 0; i < 20000; ++i)
    {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        const double bits = std::bit_cast<double>(state >> 1);
        values.push_back(std::isfinite(bits) ? bits : 1.5);
        values.push_back(double(std::int64_t(state >> 20) % 100000000) / 100000.0 + 1e-11 * double(i));
    }
    OdMemoryStreamPtr out = OdMemoryStream::createNew();
    {
        DxfTextWriter writer(out.get(), 33, CP_ANSI_1252, 16);
        for (double value : values)
            writer.writeDouble(40, value);
    }
    const std::vector<DxfPair> pairs = readAll(streamOf(streamBytes(out.get())).get());
    ASSERT_EQ(pairs.size(), values.size());
    for (size_t i = 0; i < values.size(); ++i)
        ASSERT_EQ(std::bit_cast<std::uint64_t>(pairs[i].x), std::bit_cast<std::uint64_t>(values[i]))
            << i << ": " << values[i];
}

TEST(DxfText, RealsOfEveryMagnitudeAndTiesAreWrittenAsPrintfWould)
{
    // Values whose digits end in an exact half round to the even digit; values
    // near a power of ten may gain a digit when rounded.
    std::vector<double> values = {0.125, 0.375, 2.5, 3.5, 1234.5, 0.0625, 9.5, 99.5, 999.5,
                                  9.3, 9995.6, 0.1 + 0.2, 1e-7, 1.5e-22, 2.5e-30, 1e22, 1e23,
                                  9.999999999999999e15, 123456789012345678.0, 4.35e38,
                                  1.7e308, 2.2250738585072014e-308, 99999.99999999999};
    unsigned state = 2024u;
    const auto next = [&state]()
    {
        state = state * 1664525u + 1013904223u;
        return state;
    };
    for (int i = 0; i < 20000; ++i)
    {
        // Mantissas of every kind, exponents from tiny to huge, whole numbers and
        // numbers with few decimals as drawings hold them.
        const double mantissa = double(next()) / 4294967296.0 + double(next()) / 1.8446744073709552e19;
        const int exponent = int(next() % 80) - 40;
        values.push_back((i % 2 ? -1.0 : 1.0) * mantissa * std::pow(10.0, exponent));
        values.push_back(double(int(next() % 2000000) - 1000000) / 10.0);
        values.push_back(double(next() % 100000));
    }
    for (int precision : {0, 1, 2, 6, 10, 15})
    {
        const auto [written, expected] = realsWrittenAndPrinted(values, precision);
        if (written == expected)
            continue;
        // The first value written otherwise, for the message.
        size_t at = 0;
        while (at < written.size() && at < expected.size() && written[at] == expected[at])
            ++at;
        const size_t from = expected.rfind(" 40", at);
        ADD_FAILURE() << "precision " << precision << ": expected "
                      << expected.substr(from, 40) << " got " << written.substr(from, 40);
    }
}

TEST(DxfText, GroupCodesOfEveryWidthAreRightAligned)
{
    OdMemoryStreamPtr out = OdMemoryStream::createNew();
    {
        DxfTextWriter writer(out.get(), 33, CP_ANSI_1252);
        for (int code : {0, 5, 10, 100, 999, 1000, -1, -5005})
            writer.writeInt(code, 1);
    }
    EXPECT_EQ(streamBytes(out.get()), "  0\r\n1\r\n  5\r\n1\r\n 10\r\n1\r\n100\r\n1\r\n999\r\n1\r\n"
                                      "1000\r\n1\r\n -1\r\n1\r\n-5005\r\n1\r\n");
}

// A group code line of any length reads as its number, leading zeros and blanks and
// all; only a number beyond an int is refused (DamagedInputNamesTheLine).
TEST(DxfText, GroupCodesOfAnyLengthReadAsTheirNumber)
{
    const struct
    {
        const char* spelling;
        int code;
    } codes[] = {{"40", 40},           {"   40", 40},           {"0000000040", 40},
                 {"-000000001", -1},   {"  0000000000000000040", 40},
                 {"0000000000000000000000000000040", 40}, {"-0000000000000000001", -1}};
    for (const auto& c : codes)
    {
        SCOPED_TRACE(c.spelling);
        const std::vector<DxfPair> pairs =
            readAll(streamOf(std::string(c.spelling) + "\n1\n").get());
        ASSERT_EQ(pairs.size(), 1u);
        EXPECT_EQ(pairs[0].code, c.code);
    }
}

// The reader takes the stream a piece of 256 KiB at a time: whatever falls on the seam
// between two pieces reads as if the file were whole.
TEST(DxfText, PairsAcrossTheSeamOfTwoPiecesReadWhole)
{
    const size_t kPiece = size_t(1) << 18;
    // A 3D point, and a 2D one whose look-ahead for z is given back across the seam.
    const struct
    {
        std::string point;
        int dims;
        double z;
    } points[] = {{" 10\r\n1.5\r\n 20\r\n-2.25\r\n 30\r\n8.0\r\n", 3, 8.0},
                  {" 10\r\n1.5\r\n 20\r\n-2.25\r\n", 2, 0.0}};
    const std::string text = "  1\r\nlabel across\r\n";
    for (const auto& p : points)
        for (size_t shift = 0; shift < p.point.size() + text.size(); ++shift)
        {
            // One long comment fills the file up to where the point is to start.
            std::string bytes = "  0\r\nSECTION\r\n";
            const size_t pointAt = kPiece - shift;
            bytes += "999\r\n" + std::string(pointAt - bytes.size() - 7, 'y') + "\r\n";
            ASSERT_EQ(bytes.size(), pointAt);
            bytes += p.point + text + "  0\r\nEOF\r\n";
            DxfTextReader reader(streamOf(bytes).get());
            std::vector<DxfPair> pairs;
            DxfPair pair;
            while (reader.next(pair))
                pairs.push_back(pair);
            ASSERT_EQ(pairs.size(), 5u) << p.dims << "D point, seam " << shift << " bytes in";
            const DxfPair& joined = pairs[2];
            EXPECT_EQ(joined.code, 10);
            EXPECT_EQ(joined.type, OdDxfCode::Point);
            EXPECT_EQ(joined.dims, p.dims) << shift;
            EXPECT_EQ(joined.x, 1.5) << shift;
            EXPECT_EQ(joined.y, -2.25) << shift;
            EXPECT_EQ(joined.z, p.z) << shift;
            EXPECT_EQ(pairs[3].text, OdString(L"label across")) << shift;
            EXPECT_EQ(pairs[3].line, p.dims == 3 ? 11 : 9) << shift;
            EXPECT_EQ(pairs[4].text, OdString(L"EOF")) << shift;
            EXPECT_EQ(reader.position(), bytes.size());
            EXPECT_EQ(reader.size(), bytes.size());
        }
}

TEST(DxfText, AValueLongerThanAPieceReadsWhole)
{
    const std::string longText(3 * (size_t(1) << 20) + 17, 'q');
    const std::string bytes = "  0\r\nSECTION\r\n  1\r\n" + longText + "\r\n 40\r\n2.5\r\n";
    DxfTextReader reader(streamOf(bytes).get());
    DxfPair pair;
    ASSERT_TRUE(reader.next(pair));
    ASSERT_TRUE(reader.next(pair));
    EXPECT_EQ(size_t(pair.text.getLength()), longText.size());
    ASSERT_TRUE(reader.next(pair));
    EXPECT_EQ(pair.x, 2.5);
    EXPECT_EQ(pair.line, 5);
    EXPECT_FALSE(reader.next(pair));
}

// Short texts that repeat are read into one shared buffer; texts that never repeat
// (more of them than the reader keeps for sharing) read back each as it was, and a
// change to one shared text leaves the others as read.
TEST(DxfText, RepeatedTextsShareOneBufferThatChangesApart)
{
    const int kLabels = 10000;
    std::string bytes = "  0\r\nSECTION\r\n";
    for (int i = 0; i < kLabels; ++i)
        bytes += "  1\r\nT" + std::to_string(i) + "\r\n  8\r\nWalls\r\n";
    bytes += "  0\r\nEOF\r\n";
    const std::vector<DxfPair> pairs = readAll(streamOf(bytes).get());
    ASSERT_EQ(pairs.size(), size_t(2 * kLabels + 2));
    std::vector<const OdChar*> buffers;
    for (int i = 0; i < kLabels; ++i)
    {
        const DxfPair& label = pairs[size_t(1 + 2 * i)];
        const DxfPair& layer = pairs[size_t(2 + 2 * i)];
        ASSERT_EQ(label.text, OdString(("T" + std::to_string(i)).c_str())) << i;
        ASSERT_EQ(layer.text, OdString(L"Walls")) << i;
        if (buffers.empty() || buffers.back() != layer.text.c_str())
            buffers.push_back(layer.text.c_str());
    }
    // One buffer for the layer name between the reader's fresh starts: a handful, not
    // one per entity.
    EXPECT_LE(buffers.size(), 8u);

    // Items made from the shared text change one at a time.
    OdDbDxfItem first(8, pairs[2].text);
    const OdDbDxfItem second(8, pairs[4].text);
    ASSERT_EQ(first.text().c_str(), second.text().c_str());
    OdString renamed = first.text();
    renamed.makeUpper();
    first.setText(renamed);
    EXPECT_EQ(first.text(), OdString(L"WALLS"));
    EXPECT_EQ(second.text(), OdString(L"Walls"));
    EXPECT_EQ(pairs[6].text, OdString(L"Walls"));
    OdString appended = second.text();
    appended += L"2";
    EXPECT_EQ(second.text(), OdString(L"Walls"));
    EXPECT_EQ(pairs[2].text, OdString(L"Walls"));
}

// Many more different short texts than the reader keeps for sharing, each read several
// times in another order: every pair gets its own text, never one it shares a slot with.
TEST(DxfText, ManyDifferentTextsEachReadAsWritten)
{
    std::vector<std::string> labels;
    for (int i = 0; i < 12000; ++i)
        labels.push_back((i % 2 ? "Layer-" : "L") + std::to_string(i * 7919 % 100003));
    std::vector<size_t> order;
    for (int round = 0; round < 3; ++round)
        for (size_t i = 0; i < labels.size(); ++i)
            order.push_back(round == 1 ? labels.size() - 1 - i : (i * 31 + size_t(round)) % labels.size());
    std::string bytes = "  0\r\nSECTION\r\n";
    for (size_t i : order)
        bytes += "  8\r\n" + labels[i] + "\r\n";
    bytes += "  0\r\nEOF\r\n";
    const std::vector<DxfPair> pairs = readAll(streamOf(bytes).get());
    ASSERT_EQ(pairs.size(), order.size() + 2);
    for (size_t k = 0; k < order.size(); ++k)
        ASSERT_EQ(pairs[k + 1].text, OdString(labels[order[k]].c_str())) << k;
}

// The same bytes read before and after the header names another code page or version
// are read in the code page or encoding in force at each.
TEST(DxfText, SharedTextsFollowTheCodePageAndVersion)
{
    CharMapScope charmap;
    const std::string bytes = "  0\nSECTION\n  1\n\xD0\x90\n  9\n$DWGCODEPAGE\n  3\nANSI_1251\n"
                              "  1\n\xD0\x90\n  9\n$ACADVER\n  1\nAC1021\n  1\n\xD0\x90\n"
                              "  0\nEOF\n";
    const std::vector<DxfPair> pairs = readAll(streamOf(bytes).get());
    ASSERT_EQ(pairs.size(), 9u);
    EXPECT_NE(pairs[1].text, OdString(L"\u0420\u0452"));
    EXPECT_EQ(pairs[4].text, OdString(L"\u0420\u0452"));
    EXPECT_EQ(pairs[7].text, OdString(L"\u0410"));
}

// Characters written as escapes by releases whose code page lacks them are read as
// the characters; a big-font code is read where its code page has a table here.
TEST(DxfText, UnicodeEscapesAreReadAsTheirCharacters)
{
    CharMapScope charmap;
    const struct
    {
        const char* value;
        const wchar_t* text;
    } cases[] = {
        {"Gr\\U+00FC\\U+00DFe \\U+2713", L"Gr\u00fc\u00dfe \u2713"},
        {"\\u+00e9t\\U+00E9", L"\u00e9t\u00e9"},
        {"\\U+4E2D\\U+6587", L"\u4e2d\u6587"},
        // Not an escape: too few digits, no digits, no plus.
        {"\\U+12", L"\\U+12"},
        {"\\U+XYZW", L"\\U+XYZW"},
        {"C:\\Users\\plan", L"C:\\Users\\plan"},
        // Code page 932 has no table in this test: the code stays as written.
        {"\\M+182A0", L"\\M+182A0"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value);
        const std::string text = std::string("0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n"
                                             "9\n$DWGCODEPAGE\n3\nANSI_1252\n0\nENDSEC\n"
                                             "1\n") +
                                 c.value + "\n";
        const std::vector<DxfPair> pairs = readAll(streamOf(text).get());
        ASSERT_FALSE(pairs.empty());
        EXPECT_EQ(pairs.back().text, OdString(c.text));
    }
}

namespace
{

// A file of the release version (its code page 1251 before AC1021) holding one text
// value of group 1, as the writer writes it.
std::string fileWithText(int version, const OdString& text)
{
    OdMemoryStreamPtr out = OdMemoryStream::createNew();
    {
        DxfTextWriter writer(out.get(), version, CP_ANSI_1251, 16);
        writer.writeRaw(0, "SECTION");
        writer.writeRaw(2, "HEADER");
        writer.writeRaw(9, "$ACADVER");
        writer.writeRaw(1, version >= 27 ? "AC1021" : "AC1015");
        writer.writeRaw(9, "$DWGCODEPAGE");
        writer.writeRaw(3, "ANSI_1251");
        writer.writeRaw(0, "ENDSEC");
        writer.writeString(1, text);
    }
    return streamBytes(out.get());
}

// The text of the last pair of a file: the value read back.
OdString lastText(const std::string& file)
{
    const std::vector<DxfPair> pairs = readAll(streamOf(file).get());
    return pairs.empty() ? OdString(L"<no pairs>") : pairs.back().text;
}

} // namespace

// Line ends, tabs and other control characters inside a text are written as a caret
// and a letter, a caret as "^ ", characters beyond U+FFFF as themselves in UTF-8 and
// as the escapes of their UTF-16 pair in an 8-bit file: every text reads back as it
// was, in both kinds of file, and stays on its one line.
TEST(DxfText, TextsWithControlCharactersCaretsAndAstralCharactersRoundTrip)
{
    CharMapScope charmap;
    const struct
    {
        const wchar_t* text;
        const char* bytes8;     // the value line of an AC1015 file
        const char* bytesUtf8;  // the value line of an AC1021 file
        const wchar_t* readBack; // null: the text itself
    } cases[] = {
        {L"first\nsecond", "first^Jsecond", "first^Jsecond", nullptr},
        {L"a\r\nb", "a^M^Jb", "a^M^Jb", nullptr},
        {L"\ttab", "^Itab", "^Itab", nullptr},
        {L"bell\x07 esc\x1b us\x1f", "bell^G esc^[ us^_", "bell^G esc^[ us^_", nullptr},
        {L"x^2", "x^ 2", "x^ 2", nullptr},
        {L"^J is a caret and J", "^ J is a caret and J", "^ J is a caret and J", nullptr},
        {L"^", "^ ", "^ ", nullptr},
        {L"^^ ^", "^ ^  ^ ", "^ ^  ^ ", nullptr},
        {L"\\S1^2;", "\\S1^ 2;", "\\S1^ 2;", nullptr},
        {L"X\U0001F600Y", "X\\U+D83D\\U+DE00Y", "X\xF0\x9F\x98\x80Y", nullptr},
        {L"\U0010FFFF", "\\U+DBFF\\U+DFFF", "\xF4\x8F\xBF\xBF", nullptr},
        {L"\u0414\U0001F600\n", "\xC4\\U+D83D\\U+DE00^J", "\xD0\x94\xF0\x9F\x98\x80^J", nullptr},
        // A pair held as two units is one character; half a pair alone is none.
        {L"a\xD83D\xDE00z", "a\\U+D83D\\U+DE00z", "a\xF0\x9F\x98\x80z", L"a\U0001F600z"},
        {L"a\xD83Dz", "a\\U+FFFDz", "a\xEF\xBF\xBDz", L"a\uFFFDz"},
        {L"a\xDE00\xD83Dz", "a\\U+FFFD\\U+FFFDz", "a\xEF\xBF\xBD\xEF\xBF\xBDz", L"a\uFFFD\uFFFDz"},
        {L"plain", "plain", "plain", nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.bytes8));
        const OdString text(c.text);
        const OdString expected(c.readBack != nullptr ? c.readBack : c.text);
        const std::string file8 = fileWithText(23, text);
        EXPECT_NE(file8.find(std::string("  1\r\n") + c.bytes8 + "\r\n"), std::string::npos)
            << file8;
        EXPECT_EQ(lastText(file8), expected);
        const std::string fileUtf8 = fileWithText(27, text);
        EXPECT_NE(fileUtf8.find(std::string("  1\r\n") + c.bytesUtf8 + "\r\n"), std::string::npos)
            << fileUtf8;
        EXPECT_EQ(lastText(fileUtf8), expected);
    }
}

// Files hold plain carets too: a caret followed by anything but a blank or a letter
// '@' + 1 to '_' is read as written. Escapes of a UTF-16 pair make one character, half
// a pair alone the replacement character; a raw CR inside a value still goes.
TEST(DxfText, CaretsAndUnicodeEscapesAreReadConservatively)
{
    const struct
    {
        const char* value;
        const wchar_t* text;
    } cases[] = {
        {"^", L"^"},
        {"x^", L"x^"},
        {"x^2", L"x^2"},
        {"<>^a", L"<>^a"},
        {"^@", L"^@"},
        {"^`", L"^`"},
        {"^~", L"^~"},
        {"^ ", L"^"},
        {"a^ b", L"a^b"},
        {"^J^M^I", L"\n\r\t"},
        {"^A^Z^[^\\^]^^^_", L"\x01\x1a\x1b\x1c\x1d\x1e\x1f"},
        {"^^J", L"\x1eJ"},
        {"\\S1^ 2;", L"\\S1^2;"},
        {"a\rb", L"ab"},
        {"X\\U+D83D\\U+DE00Y", L"X\U0001F600Y"},
        {"\\u+d83d\\U+de00", L"\U0001F600"},
        {"\\U+D83DY", L"\uFFFDY"},
        {"\\U+DE00\\U+D83D", L"\uFFFD\uFFFD"},
        {"\\U+D83D\\U+D83D\\U+DE00", L"\uFFFD\U0001F600"},
        {"\\U+D83D", L"\uFFFD"},
        {"\\U+D83D\\U+DE0", L"\uFFFD\\U+DE0"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value);
        const std::string text = std::string("0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n"
                                             "9\n$DWGCODEPAGE\n3\nANSI_1252\n0\nENDSEC\n"
                                             "1\n") +
                                 c.value + "\n";
        EXPECT_EQ(lastText(text), OdString(c.text));
    }
    // Structure names hold no escapes.
    const std::vector<DxfPair> pairs = readAll(streamOf("0\nA^J\n").get());
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0].text, OdString(L"A^J"));
}

// An infinite real or one that is no number is never written as "inf" or "nan",
// which no reader takes: it becomes the nearest number a file holds, and the largest
// number is written in the digits that read back as itself at every precision.
TEST(DxfText, RealsThatAreNoNumbersAreWrittenSoTheFileReadsAgain)
{
    constexpr double kLargest = std::numeric_limits<double>::max();
    const struct
    {
        double value;
        double readBack;
    } cases[] = {
        {std::numeric_limits<double>::quiet_NaN(), 0.0},
        {-std::numeric_limits<double>::quiet_NaN(), 0.0},
        {std::numeric_limits<double>::infinity(), kLargest},
        {-std::numeric_limits<double>::infinity(), -kLargest},
        {kLargest, kLargest},
        {-kLargest, -kLargest},
        {std::nextafter(kLargest, 0.0), std::nextafter(kLargest, 0.0)},
        {1e308, 1e308},
    };
    for (int precision : {16, 15, 12, 6, 1, 17})
        for (const auto& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.value << " at " << precision);
            OdMemoryStreamPtr out = OdMemoryStream::createNew();
            {
                DxfTextWriter writer(out.get(), 33, CP_ANSI_1252, precision);
                writer.writeDouble(40, c.value);
                writer.writePoint(10, c.value, 1.0, c.value);
            }
            const std::string written = streamBytes(out.get());
            EXPECT_EQ(written.find("inf"), std::string::npos) << written;
            EXPECT_EQ(written.find("nan"), std::string::npos) << written;
            std::vector<DxfPair> pairs;
            ASSERT_NO_THROW(pairs = readAll(streamOf(written).get())) << written;
            ASSERT_EQ(pairs.size(), 2u);
            const double tolerance = precision >= 16 ? 0.0 : std::fabs(c.readBack) * 1e-5;
            EXPECT_NEAR(pairs[0].x, c.readBack, tolerance) << written;
            EXPECT_NEAR(pairs[1].x, c.readBack, tolerance) << written;
            EXPECT_NEAR(pairs[1].z, c.readBack, tolerance) << written;
        }
}

// Another writer's largest number, rounded up in its last digit, is the largest number;
// a number further beyond it is none.
TEST(DxfText, TheLargestNumberRoundedUpReadsAsItself)
{
    constexpr double kLargest = std::numeric_limits<double>::max();
    const struct
    {
        const char* text;
        bool read;
        double value;
    } cases[] = {
        {"1.797693134862316e+308", true, kLargest},
        {"-1.797693134862316e+308", true, -kLargest},
        {"1.797693134862316E308", true, kLargest},
        {"+1.7976931348623159e+308", true, kLargest},
        {"1.7976931348623157e+308", true, kLargest},
        {"1.7977e+308", false, 0.0},
        {"1.8e308", false, 0.0},
        {"1e400", false, 0.0},
        {"1e99999999999", false, 0.0},
        {"inf", false, 0.0},
        {"nan", false, 0.0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        const std::string file = std::string(" 40\n") + c.text + "\n";
        if (!c.read)
        {
            EXPECT_THROW(readAll(streamOf(file).get()), OdError);
            continue;
        }
        std::vector<DxfPair> pairs;
        ASSERT_NO_THROW(pairs = readAll(streamOf(file).get()));
        ASSERT_EQ(pairs.size(), 1u);
        EXPECT_EQ(pairs[0].x, c.value);
    }
}

// Long texts come in chunks read one by one: a character escape that a writer split
// between two of them is read whole and goes to the later chunk; anything else stays
// as each chunk was read.
TEST(DxfText, AnEscapeSplitBetweenTwoChunksIsReadWhole)
{
    const struct
    {
        const wchar_t* before;
        const wchar_t* after;
        const wchar_t* beforeRead;
        const wchar_t* afterRead;
    } cases[] = {
        {L"ab\\", L"U+4E2Dcd", L"ab", L"\u4E2Dcd"},
        {L"ab\\U", L"+4E2D", L"ab", L"\u4E2D"},
        {L"ab\\U+", L"4E2D\u6587", L"ab", L"\u4E2D\u6587"},
        {L"ab\\u+4E2", L"d", L"ab", L"\u4E2D"},
        {L"\u4E2D\\U+4", L"E2D", L"\u4E2D", L"\u4E2D"},
        // Half a UTF-16 pair waits for its other half, which the later chunk read alone.
        {L"ab\\U+D83", L"D\uFFFD", L"ab\\U+D83", L"D\uFFFD"},
        // Not an escape, or one that does not finish.
        {L"ab\\", L"Pcd", L"ab\\", L"Pcd"},
        {L"ab\\U+4E", L"ZZ", L"ab\\U+4E", L"ZZ"},
        {L"ab\\U+4E", L"2", L"ab\\U+4E", L"2"},
        {L"\\U+4E2D\\P", L"x", L"\\U+4E2D\\P", L"x"},
        {L"plain", L"text", L"plain", L"text"},
        {L"", L"U+4E2D", L"", L"U+4E2D"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(OdAnsiString(OdString(c.before) + L"|" + c.after).c_str());
        OdString before(c.before);
        OdString after(c.after);
        dxfJoinSplitEscape(before, after);
        EXPECT_EQ(before, OdString(c.beforeRead));
        EXPECT_EQ(after, OdString(c.afterRead));
    }
}
