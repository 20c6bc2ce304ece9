/*
 * Tests of OdCharMapper, mostly against small tables made here. makeBlock lays out a character-map
 * block, writeFile stores it in a temporary directory, initialize loads it, and decode and
 * fromUnicode then check the two directions. The loaded tables are shared by all callers of the
 * class, so a test that depends on them loads its own first. The final test uses the built
 * TqCharMap.tx and is skipped where that file does not exist.
 */
#include <OdRoot/OdCharMapper.h>

#include <StandIn/Environment.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <vector>

namespace
{

using Pairs = std::vector<std::pair<OdUInt16, char16_t>>;

// Appends the low 16 bits, low byte first. Higher bits are dropped, which is why makeBlock writes
// a 32-bit offset as two words.
void putWord(QByteArray& out, OdUInt32 value)
{
    out.append(char(value & 0xFF)).append(char((value >> 8) & 0xFF));
}

// A code-page block laid out as the character-map module carries it: marker, 38
// offsets, 38 tables (ASCII low half plus the given pairs).
QByteArray makeBlock(const std::map<int, Pairs>& pairsByTable,
                     const std::map<int, char16_t>& johabLow = {})
{
    std::vector<QByteArray> tables;
    for (int k = 0; k < 38; ++k)
    {
        QByteArray table;
        // The low half is 128 words in which a code stands for the same character; only table 23
        // can have entries replaced through johabLow.
        for (int i = 0; i < 128; ++i)
            putWord(table, k == 23 && johabLow.count(i) ? johabLow.at(i) : char16_t(i));
        const auto it = pairsByTable.find(k);
        const Pairs pairs = it == pairsByTable.end() ? Pairs() : it->second;
        // The count comes first, then all the codes, then all the characters in the same order,
        // not pair by pair.
        putWord(table, OdUInt32(pairs.size()));
        for (const auto& p : pairs)
            putWord(table, p.first);
        for (const auto& p : pairs)
            putWord(table, p.second);
        tables.push_back(table);
    }
    QByteArray block("CHARMAP_BEGIN");
    // Offsets count from the end of the marker, so the first table lies behind 38 offsets of 4
    // bytes, at 152. A table without pairs takes 256 + 2 = 258 bytes, which would put the next one
    // at 410.
    OdUInt32 offset = 38 * 4;
    for (const QByteArray& t : tables)
    {
        putWord(block, offset & 0xFFFF);
        putWord(block, offset >> 16);
        offset += OdUInt32(t.size());
    }
    for (const QByteArray& t : tables)
        block.append(t);
    return block;
}

// The tests read table 10 through CP_8859_9, 26 through CP_ANSI_1251, 23 through the two Johab
// pages and 34 through CP_ANSI_932. Codes have to rise within a table, because they are looked up
// by bisection.
QByteArray fixtureBlock()
{
    return makeBlock(
        {{10, {{0xFE, u'\u015F'}, {0xFF, u'\u00FF'}, {0xFF, u'\u00FF'}, {0xFF, u'\u00FF'}}},
         {26, {{0xC0, u'\u0410'}, {0xE0, u'\u0430'}}},
         {23, {{0x8841, u'\u3131'}}},
         {34, {{0xA1, u'\uFF61'}, {0x81E0, u'\u2252'}, {0x82A0, u'\u3041'}, {0x8790, u'\u2252'}}}},
        {{0x5C, u'\u20A9'}});
}

QString writeFile(const QTemporaryDir& dir, const QByteArray& content)
{
    // The name is fixed, so a second call with the same directory replaces the earlier file.
    const QString path = dir.filePath(QStringLiteral("TqCharMap.tx"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // The QFile closes when the function returns, so the bytes are written out before the caller
    // passes the path to initialize.
    file.write(content);
    return path;
}

OdString odPath(const QString& path)
{
    return OdString(path.toUtf8().constData());
}

OdString decode(OdCodePageId cp, const char* bytes)
{
    return OdCharMapper::toUnicode(cp, OdAnsiString(bytes));
}

} // namespace

TEST(OdCharMapper, FindsTheBlockBehindTheMarkerInABinary)
{
    QTemporaryDir dir;
    // Binary bytes before the block, including a stray marker not followed by a block.
    QByteArray file("\x7F"
                    "ELF\x02\x01\x01\x00 CHARMAP_BEGIN\xFF\xFF\x00\x01 junk",
                    30);
    // The true block comes after the stray marker and has more bytes behind it, so the loader may
    // neither settle for the first marker nor expect the block to end the file.
    file.append(fixtureBlock()).append(QByteArray(64, '\xCC'));
    ASSERT_EQ(OdCharMapper::initialize(odPath(writeFile(dir, file))), eOk);

    EXPECT_STREQ(decode(CP_ANSI_1251, "A\xC0\xE0").c_str(), L"A\u0410\u0430");
    // The fixture has no pair for 0xC1, and a code without a character reads as a question mark.
    EXPECT_STREQ(decode(CP_ANSI_1251, "\xC1").c_str(), L"?");
    // The expected literal is split because b is a hexadecimal digit and would otherwise be taken
    // into the escape before it. The euro sign has no code in the fixture and becomes a question
    // mark.
    EXPECT_STREQ(OdCharMapper::fromUnicode(CP_ANSI_1251, L"\u0430b\u20AC").c_str(), "\xE0"
                                                                                    "b?");

    // Repeated last pair: found whichever copy bisection lands on.
    EXPECT_STREQ(decode(CP_8859_9, "\xFF\xFE").c_str(), L"\u00FF\u015F");

    // Double-byte code page with single-byte codes and one value under two codes.
    EXPECT_STREQ(decode(CP_ANSI_932, "\xA1\x82\xA0\x87\x90"
                                     "a")
                     .c_str(),
                 L"\uFF61\u3041\u2252a");
    // An unknown double-byte code costs only its lead byte: 0xF0 becomes the question mark and
    // 0x40 is read again as @.
    EXPECT_STREQ(decode(CP_DOS932, "\xF0\x40").c_str(), L"?@");
    // U+2252 stands under both 0x81E0 and 0x8790; writing has to choose the lower code.
    EXPECT_STREQ(OdCharMapper::fromUnicode(CP_ANSI_932, L"\u3041\u2252").c_str(),
                 "\x82\xA0\x81\xE0");

    // Johab: won sign in the low half, Jamo only through its double-byte code.
    for (OdCodePageId cp : {CP_JOHAB, CP_ANSI_1361})
    {
        EXPECT_STREQ(decode(cp, "\\\x88\x41").c_str(), L"\u20A9\u3131");
        // Since 0x5C now means the won sign, the backslash has no code left on these pages and is
        // written as a question mark.
        EXPECT_STREQ(OdCharMapper::fromUnicode(cp, L"\u20A9\\").c_str(), "\\?");
    }
    // The replaced entry belongs to table 23 alone, so on another page 0x5C is still a backslash.
    EXPECT_STREQ(decode(CP_ANSI_1252, "\\").c_str(), L"\\");
}

TEST(OdCharMapper, WithoutTablesOnlyAsciiPasses)
{
    QTemporaryDir dir;
    // One path does not exist, and the other file has a marker with a single byte behind it, far
    // too short for a block. The two failures give different codes but leave the mapper in the
    // same state.
    const struct
    {
        QString path;
        OdResult result;
    } cases[] = {{dir.filePath(QStringLiteral("missing.tx")), eCantOpenFile},
                 {writeFile(dir, QByteArray("no block here CHARMAP_BEGIN\x08")), eInvalidInput}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(OdCharMapper::initialize(odPath(c.path)), c.result);
        EXPECT_STREQ(decode(CP_ANSI_1251, "Ab\xC0").c_str(), L"Ab?");
        EXPECT_STREQ(OdCharMapper::fromUnicode(CP_ANSI_1251, L"A\u0410").c_str(), "A?");
    }
}

TEST(OdCharMapper, FailedInitialiseDropsEarlierTables)
{
    QTemporaryDir dir;
    ASSERT_EQ(OdCharMapper::initialize(odPath(writeFile(dir, fixtureBlock()))), eOk);
    EXPECT_STREQ(decode(CP_ANSI_1251, "\xC0").c_str(), L"\u0410");
    // The result is not checked, as only the effect counts here: the failed load must also discard
    // the fixture's tables, so that 0xC0 no longer reads as U+0410.
    OdCharMapper::initialize(odPath(dir.filePath(QStringLiteral("gone.tx"))));
    EXPECT_STREQ(decode(CP_ANSI_1251, "\xC0").c_str(), L"?");
}

TEST(OdCharMapper, WritingFollowsTheTablesLoadedLast)
{
    // The write direction is made on first use: one made for earlier tables must not
    // answer for the tables loaded after them.
    QTemporaryDir dir;
    ASSERT_EQ(OdCharMapper::initialize(odPath(writeFile(dir, fixtureBlock()))), eOk);
    // This call is needed for the test: it makes the write direction for the first tables, which
    // would answer 0xC0 below if it were kept.
    EXPECT_STREQ(OdCharMapper::fromUnicode(CP_ANSI_1251, L"\u0410").c_str(), "\xC0");
    const QByteArray moved = makeBlock({{26, {{0xC1, u'\u0410'}}}});
    ASSERT_EQ(OdCharMapper::initialize(odPath(writeFile(dir, moved))), eOk);
    // U+0410 has moved to 0xC1, and U+0430 has no pair in the new table, hence the question mark.
    EXPECT_STREQ(OdCharMapper::fromUnicode(CP_ANSI_1251, L"\u0410\u0430").c_str(), "\xC1?");
}

TEST(OdCharMapper, UnicodeCodePagesPassThrough)
{
    for (OdCodePageId cp : {CP_ANSI_1200, CP_ANSI_1258})
    {
        // No tables are loaded here: both pages take the bytes as UTF-8, in which 0xC3 0xA4 is
        // U+00E4.
        EXPECT_STREQ(decode(cp, "\xC3\xA4x").c_str(), L"\u00E4x");
        EXPECT_STREQ(OdCharMapper::fromUnicode(cp, L"\u00E4x").c_str(), "\xC3\xA4x");
    }
}

TEST(OdCharMapper, CodePageNumbersAndDescriptions)
{
    const struct
    {
        OdCodePageId id;
        int ansi;
        const OdChar* desc;
    } cases[] = {
        {CP_ASCII, 0, L"ASCII"},
        {CP_ANSI_1250, 1250, L"ANSI_1250"},
        {CP_ANSI_1252, 1252, L"ANSI_1252"},
        {CP_ANSI_1253, 1253, L"ANSI_1253"},
        {CP_ANSI_1257, 1257, L"ANSI_1257"},
        {CP_ANSI_874, 874, L"ANSI_874"},
        {CP_ANSI_932, 932, L"ANSI_932"},
        {CP_ANSI_936, 936, L"ANSI_936"},
        {CP_ANSI_949, 949, L"ANSI_949"},
        {CP_ANSI_950, 950, L"ANSI_950"},
        {CP_ANSI_1361, 1361, L"ANSI_1361"},
        {CP_ANSI_1258, 1258, L"ANSI_1258"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(OdCharMapper::acadCpToAnsiCp(c.id), c.ansi) << c.id;
        // The way back must give the same id. Several ids can have the number 0, as CP_DOS437 does
        // below, but 0 leads back to CP_ASCII.
        EXPECT_EQ(OdCharMapper::ansiCpToAcadCp(c.ansi), c.id) << c.ansi;
        OdString desc;
        EXPECT_EQ(OdCharMapper::codepageIdToDesc(c.id, desc), eOk);
        EXPECT_STREQ(desc.c_str(), c.desc);
    }
    // 1200 is refused as a number, although CP_ANSI_1200 has a description in the list below.
    EXPECT_EQ(OdCharMapper::ansiCpToAcadCp(1200), CP_UNDEFINED);
    EXPECT_EQ(OdCharMapper::ansiCpToAcadCp(12345), CP_UNDEFINED);
    EXPECT_EQ(OdCharMapper::acadCpToAnsiCp(CP_DOS437), 0);

    const struct
    {
        OdCodePageId id;
        const OdChar* desc;
    } names[] = {{CP_UNDEFINED, L"UNDEFINED"}, {CP_8859_1, L"8859_1"},       {CP_DOS437, L"DOS437"},
                 {CP_DOS932, L"DOS932"},       {CP_MACINTOSH, L"MACINTOSH"}, {CP_BIG5, L"BIG5"},
                 {CP_KSC5601, L"KSC5601"},     {CP_JOHAB, L"JOHAB"},         {CP_GB2312, L"GB2312"},
                 {CP_ANSI_1200, L"ANSI_1200"}};
    for (const auto& n : names)
    {
        OdString desc;
        EXPECT_EQ(OdCharMapper::codepageIdToDesc(n.id, desc), eOk);
        EXPECT_STREQ(desc.c_str(), n.desc);
    }

    OdCodePageId id = CP_UNDEFINED;
    // Descriptions are found without regard to case.
    EXPECT_EQ(OdCharMapper::codepageDescToId(L"ansi_1251", id), eOk);
    EXPECT_EQ(id, CP_ANSI_1251);
    EXPECT_EQ(OdCharMapper::codepageDescToId(L"Dos866", id), eOk);
    EXPECT_EQ(id, CP_DOS866);
    // The prefix CP_ is not part of a description. The failed look-up leaves id at the value found
    // just before.
    EXPECT_EQ(OdCharMapper::codepageDescToId(L"CP_ANSI_1251", id), eCodepageNotFound);
    EXPECT_EQ(id, CP_DOS866);
    OdString desc(L"kept");
    // Id 45 has no description, and desc must keep its earlier text.
    EXPECT_EQ(OdCharMapper::codepageIdToDesc(OdCodePageId(45), desc), eCodepageNotFound);
    EXPECT_STREQ(desc.c_str(), L"kept");
}

// The tables the character-map module really carries, when the module is built.
TEST(OdCharMapper, BuiltModuleTables)
{
    // getenv returns null for an unset variable, so the value is tested before it is converted.
    const char* modules = std::getenv("TQ_MODULE_PATH");
    const QString path =
        QDir(QString::fromUtf8(modules ? modules : "")).filePath(QStringLiteral("TqCharMap.tx"));
    if (!QFile::exists(path))
        GTEST_SKIP() << "TqCharMap.tx not built";
    ASSERT_EQ(OdCharMapper::initialize(odPath(path)), eOk);

    const struct
    {
        OdCodePageId cp;
        const char* bytes;
        const OdChar* text;
    } cases[] = {
        {CP_ANSI_1252, "\x80\xE4", L"\u20AC\u00E4"},
        {CP_ANSI_1251, "\xC0\xFF", L"\u0410\u044F"},
        {CP_8859_1, "\xE4", L"\u00E4"},
        {CP_DOS437, "\x81", L"\u00FC"},
        {CP_DOS866, "\x80", L"\u0410"},
        {CP_ANSI_932, "\x82\xA0\xB1", L"\u3042\uFF71"},
        {CP_ANSI_936, "\x80\xB0\xA1", L"\u20AC\u554A"},
        {CP_ANSI_949, "\xB0\xA1", L"\uAC00"},
        {CP_ANSI_950, "\xA4\x40", L"\u4E00"},
        {CP_JOHAB, "\\\x88\x41", L"\u20A9\u3131"},
        {CP_ANSI_1252, "\\", L"\\"},
    };
    for (const auto& c : cases)
    {
        // Each sample is checked both ways, so where a character has several codes the bytes given
        // must be the ones that writing prefers.
        EXPECT_STREQ(decode(c.cp, c.bytes).c_str(), c.text) << c.cp;
        EXPECT_STREQ(OdCharMapper::fromUnicode(c.cp, c.text).c_str(), c.bytes) << c.cp;
    }
    // Kept out of the table above because it works one way only: a question mark would not be
    // written back as 0xF0.
    EXPECT_STREQ(decode(CP_ANSI_932, "\xF0\x40").c_str(), L"?@");
}
