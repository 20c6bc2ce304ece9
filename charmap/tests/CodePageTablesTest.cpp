// The generated code-page block: its layout, the special cases, and every
// table against glibc's iconv as a second, independent source of the code pages.

#include "CharMapBlock.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <set>

namespace
{

constexpr std::size_t kTableCount = 38;
// 13 marker bytes, 38 offsets of 4 bytes, 38 times 258 fixed bytes, and 4 bytes for each of the
// 81202 pairs counted in kCodePages: 13 + 152 + 9804 + 324808.
constexpr std::size_t kBlockSize = 334777;
constexpr std::size_t kMarkerSize = 13;

const CharMapBlock& block()
{
    // Parsed on the first call and then shared by the tests. A failed parse is kept too, so each
    // later call throws again, and GoogleTest reports that as a failure of the calling test.
    static const std::optional<CharMapBlock> parsed =
        CharMapBlock::parse(CharMapBlock::readFile(TQ_CHARMAP_BLOCK_PATH));
    if (!parsed)
        throw std::runtime_error("unreadable block " TQ_CHARMAP_BLOCK_PATH);
    return *parsed;
}

const CharMapBlock::Table& table(std::size_t index)
{
    return block().tables().at(index);
}

// One code page as glibc knows it: each code mapped to its single UTF-16 unit.
class IconvCodePage
{
public:
    // iconv_open reports failure as -1 cast to iconv_t, not as null. The constructor lets that
    // pass, so callers test isOpen before they convert.
    explicit IconvCodePage(const char* name) : m_cd(iconv_open("UTF-16LE", name)) {}
    ~IconvCodePage()
    {
        if (m_cd != reinterpret_cast<iconv_t>(-1))
            iconv_close(m_cd);
    }
    bool isOpen() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    std::optional<std::uint16_t> convert(const std::string& input)
    {
        // Null buffers put the descriptor back into its initial state, so a code rejected in the
        // previous call cannot affect this one.
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        std::array<char, 16> output{};
        char* in = const_cast<char*>(input.data());
        std::size_t inLeft = input.size();
        char* out = output.data();
        std::size_t outLeft = output.size();
        // A lead byte on its own is an incomplete sequence and makes iconv fail, so codes() finds
        // no single-byte code there and goes on to try pairs under it.
        if (iconv(m_cd, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1) ||
            inLeft != 0)
            return std::nullopt;
        // Flush: some converters hold back a combining character until the end.
        if (iconv(m_cd, nullptr, nullptr, &out, &outLeft) == static_cast<std::size_t>(-1))
            return std::nullopt;
        // Two bytes are one UTF-16 unit. A surrogate pair or two characters give four bytes and
        // count as no mapping, since a table value holds one unit.
        if (output.size() - outLeft != 2)
            return std::nullopt;
        // UTF-16LE puts the low byte first, as word expects: the bytes AC 20 give 0x20AC.
        return CharMapBlock::word(std::string(output.data(), 2), 0);
    }

    // Every code from 0x80 up: single bytes, then lead/trail pairs under the lead
    // bytes that are no single-byte code.
    std::map<std::uint16_t, std::uint16_t> codes(bool doubleByte)
    {
        std::map<std::uint16_t, std::uint16_t> result;
        for (int b = 0x80; b <= 0xFF; ++b)
            if (auto value = convert(std::string(1, static_cast<char>(b))))
                result[static_cast<std::uint16_t>(b)] = *value;
        if (!doubleByte)
            return result;
        for (int lead = 0x80; lead <= 0xFF; ++lead)
        {
            // A byte that converts alone starts no pair. In CP932, 0xA1 is such a byte, while 0x82
            // is not and gets all 256 trail bytes tried.
            if (result.count(static_cast<std::uint16_t>(lead)))
                continue;
            for (int trail = 0x00; trail <= 0xFF; ++trail)
            {
                const std::string code{static_cast<char>(lead), static_cast<char>(trail)};
                // The key puts the lead byte high, so 0x82 0xA0 becomes 0x82A0. Pairs start at
                // 0x8000 and cannot collide with the single-byte keys up to 0xFF.
                if (auto value = convert(code))
                    result[static_cast<std::uint16_t>(lead * 256 + trail)] = *value;
            }
        }
        return result;
    }

private:
    iconv_t m_cd;
};

bool inRange(std::uint16_t code, std::uint16_t first, std::uint16_t last)
{
    return code >= first && code <= last;
}

// Codes glibc defines that a table leaves out: the user-defined and withdrawn codes, plus
// JOHAB 0xD9E8 (U+327E), a later addition to the standard that glibc carries.
const std::map<std::size_t, std::function<bool(std::uint16_t)>> kLeftOut = {
    {23, [](std::uint16_t c) { return c == 0xD9E6 || c == 0xD9E7 || c == 0xD9E8; }},
    {34, [](std::uint16_t c) { return inRange(c, 0xF000, 0xF9FF); }},
    {37, [](std::uint16_t c) { return c == 0x80 || inRange(c, 0xC6A1, 0xC8FE); }},
};

// What one table has to look like: the iconv name it is checked against, whether pairs of bytes
// are tried, and its size.
struct CodePageCase
{
    std::size_t index;
    const char* iconvName;
    bool doubleByte;
    std::size_t pairs; // N as stored, repetitions included
    // Extra copies of the last distinct pair at the table's end. Table 10 stores 130 pairs with 2
    // repeats, so 128 are distinct.
    std::size_t repeats;
};

// With fewer entries than kTableCount this would still compile and leave zeroed cases with a null
// name, so a new table needs its row here as well as the higher count.
const CodePageCase kCodePages[kTableCount] = {
    {0, "ISO-8859-1", false, 128, 0},
    {1, "ISO-8859-1", false, 128, 0},
    {2, "ISO-8859-1", false, 128, 0},
    {3, "ISO-8859-2", false, 128, 0},
    {4, "ISO-8859-3", false, 121, 0},
    {5, "ISO-8859-4", false, 128, 0},
    {6, "ISO-8859-5", false, 128, 0},
    {7, "ISO-8859-6", false, 83, 0},
    {8, "ISO-8859-7", false, 125, 0},
    {9, "ISO-8859-8", false, 93, 1},
    {10, "ISO-8859-9", false, 130, 2},
    {11, "CP437", false, 128, 0},
    {12, "CP850", false, 128, 0},
    {13, "CP852", false, 128, 0},
    {14, "CP855", false, 129, 1},
    {15, "CP857", false, 126, 1},
    {16, "CP860", false, 129, 1},
    {17, "CP861", false, 129, 1},
    {18, "CP863", false, 129, 1},
    {19, "CP864", false, 122, 0},
    {20, "CP865", false, 129, 1},
    {21, "CP869", false, 120, 1},
    {22, "MAC-CENTRALEUROPE", false, 129, 1},
    {23, "JOHAB", true, 17046, 0},
    {24, "CP866", false, 129, 1},
    {25, "CP1250", false, 123, 0},
    {26, "CP1251", false, 127, 0},
    {27, "CP1252", false, 123, 0},
    {28, "CP1253", false, 111, 0},
    {29, "CP1254", false, 121, 0},
    {30, "CP1255", false, 105, 0},
    {31, "CP1256", false, 128, 0},
    {32, "CP1257", false, 116, 0},
    {33, "CP874", false, 97, 0},
    {34, "CP932", true, 7787, 0},
    {35, "CP936", true, 21792, 0},
    {36, "CP949", true, 17048, 0},
    {37, "CP950", true, 13503, 0},
};

TEST(CodePageBlock, LayoutHasMarkerOffsetsAndSize)
{
    const std::string bytes = CharMapBlock::readFile(TQ_CHARMAP_BLOCK_PATH);
    // Fatal on a mismatch, because the reads below index into bytes without a bounds check.
    ASSERT_EQ(bytes.size(), kBlockSize);
    EXPECT_EQ(bytes.substr(0, kMarkerSize), "CHARMAP_BEGIN");
    EXPECT_EQ(CharMapBlock::dword(bytes, kMarkerSize), 152u);
    ASSERT_EQ(block().tables().size(), kTableCount);

    // Table 0 follows the offset list directly, at block offset 165.
    for (std::uint16_t i = 0; i < 4; ++i)
        EXPECT_EQ(CharMapBlock::word(bytes, 165 + 2 * i), i);

    // Tables lie back to back, each 2 x (129 + 2N) bytes, the last up to the end.
    std::size_t expected = 152;
    for (std::size_t k = 0; k < kTableCount; ++k)
    {
        EXPECT_EQ(block().offsets()[k], expected) << "table " << k;
        // For table 0 with 128 pairs this adds 2 * (129 + 256) = 770, so table 1 has to start at
        // 152 + 770 = 922.
        expected += 2 * (129 + 2 * table(k).codes.size());
    }
    EXPECT_EQ(kMarkerSize + expected, kBlockSize);
}

TEST(CodePageBlock, PairCountsAndRepeatedLastPairs)
{
    for (const CodePageCase& c : kCodePages)
    {
        const CharMapBlock::Table& t = table(c.index);
        ASSERT_EQ(t.codes.size(), c.pairs) << "table " << c.index;
        const std::size_t distinct = c.pairs - c.repeats;
        // Strictly ascending codes are what the bisection in lookUp rests on; the repeated tail is
        // left out of this check and tested below.
        for (std::size_t i = 1; i < distinct; ++i)
            ASSERT_LT(t.codes[i - 1], t.codes[i]) << "table " << c.index << " pair " << i;
        // In table 10, distinct is 128, so pairs 128 and 129 are compared with pair 127.
        for (std::size_t i = distinct; i < c.pairs; ++i)
        {
            EXPECT_EQ(t.codes[i], t.codes[distinct - 1]) << "table " << c.index;
            EXPECT_EQ(t.values[i], t.values[distinct - 1]) << "table " << c.index;
        }
    }
}

TEST(CodePageBlock, FirstThreeTablesAreTheSameLatin1)
{
    for (std::size_t k : {1, 2})
    {
        EXPECT_EQ(table(k).lowHalf, table(0).lowHalf);
        EXPECT_EQ(table(k).codes, table(0).codes);
        EXPECT_EQ(table(k).values, table(0).values);
    }
    // With tables 1 and 2 shown equal to table 0, testing table 0 alone settles that all three map
    // each stored code to itself.
    for (std::size_t i = 0; i < table(0).codes.size(); ++i)
        EXPECT_EQ(table(0).values[i], table(0).codes[i]);
}

TEST(CodePageBlock, BackslashIsTheWonSignOnlyInJohab)
{
    // lowHalf is indexed by the byte itself, so entry 0x5C is what a backslash byte reads as.
    for (std::size_t k = 0; k < kTableCount; ++k)
        EXPECT_EQ(table(k).lowHalf[0x5C], k == 23 ? 0x20A9 : 0x005C) << "table " << k;
}

TEST(CodePageBlock, SpecialCases)
{
    // 0xF040 lies in the range 0xF000 to 0xF9FF that kLeftOut names for table 34.
    EXPECT_FALSE(CharMapBlock::lookUp(table(34), 0xF040));
    // U+066A is the Arabic percent sign, so byte values below 0x80 are not ASCII in each table.
    EXPECT_EQ(table(19).lowHalf[0x25], 0x066A);

    const CharMapBlock::Table& latin5 = table(10);
    // Keeps size() - 3 below from wrapping around, as the sizes are unsigned.
    ASSERT_GE(latin5.codes.size(), 3u);
    for (std::size_t i = latin5.codes.size() - 3; i < latin5.codes.size(); ++i)
    {
        EXPECT_EQ(latin5.codes[i], 0xFF);
        EXPECT_EQ(latin5.values[i], 0x00FF);
    }
    // The bisection may land on any of the three equal codes; it does not matter which, since they
    // carry the same value.
    EXPECT_EQ(CharMapBlock::lookUp(latin5, 0xFF), 0x00FF);

    const CharMapBlock::Table& greek = table(8);
    EXPECT_EQ(CharMapBlock::lookUp(greek, 0xA4), 0x20AC);
    EXPECT_EQ(CharMapBlock::lookUp(greek, 0xA5), 0x20AF);
    EXPECT_EQ(CharMapBlock::lookUp(greek, 0xAA), 0x037A);

    EXPECT_EQ(CharMapBlock::lookUp(table(9), 0xFD), 0x200E);
    EXPECT_EQ(CharMapBlock::lookUp(table(9), 0xFE), 0x200F);
    EXPECT_EQ(CharMapBlock::lookUp(table(35), 0x80), 0x20AC);
    EXPECT_EQ(CharMapBlock::lookUp(table(37), 0xF9D6), 0x7881);
    EXPECT_EQ(CharMapBlock::lookUp(table(37), 0xC67E), 0x7C72);
    // Both ends of the range 0xC6A1 to 0xC8FE are missing, while 0xC67E, checked above, is still
    // in the table.
    EXPECT_FALSE(CharMapBlock::lookUp(table(37), 0xC6A1));
    EXPECT_FALSE(CharMapBlock::lookUp(table(37), 0xC8FE));
    EXPECT_EQ(CharMapBlock::lookUp(table(34), 0xA1), 0xFF61);
    EXPECT_FALSE(CharMapBlock::lookUp(table(34), 0xA0));
}

TEST(CodePageBlock, JohabLeavesOutTheListedCodes)
{
    const CharMapBlock::Table& johab = table(23);
    // Of these, kLeftOut names just 0xD9E6 and 0xD9E7. EveryTableMatchesIconv therefore passes
    // only if glibc leaves out the 0x84 codes as well.
    for (std::uint16_t code : {0x8441, 0x8442, 0x8443, 0x8445, 0x8448, 0x8449, 0x8451, 0x8453,
                               0x8455, 0x8459, 0x845D, 0xD9E6, 0xD9E7})
        EXPECT_FALSE(CharMapBlock::lookUp(johab, code)) << std::hex << code;
    EXPECT_EQ(std::count(johab.values.begin(), johab.values.end(), 0x3131), 1);
    EXPECT_EQ(CharMapBlock::lookUp(johab, 0x8841), 0x3131);
    // The lower bound also rules out single-byte codes from 0x80 to 0xFF in this table.
    for (std::uint16_t code : johab.codes)
        EXPECT_TRUE(code >= 0x8400 && code <= 0xF9FF && (code & 0xFF) >= 0x31) << code;
}

TEST(CodePageBlock, ValuesWithTwoCodes)
{
    // Collects the values reached from more than one code. The sets absorb repeated pairs, so the
    // three copies of 0xFF in table 10 count as one code.
    auto duplicated = [](const CharMapBlock::Table& t)
    {
        std::map<std::uint16_t, std::set<std::uint16_t>> codesOf;
        for (std::size_t i = 0; i < t.codes.size(); ++i)
            codesOf[t.values[i]].insert(t.codes[i]);
        std::map<std::uint16_t, std::set<std::uint16_t>> result;
        for (auto& [value, codes] : codesOf)
            if (codes.size() > 1)
                result[value] = codes;
        return result;
    };

    const auto big5 = duplicated(table(37));
    ASSERT_EQ(big5.size(), 10u);
    EXPECT_EQ(big5.at(0x2550), (std::set<std::uint16_t>{0xA2A4, 0xF9F9}));
    EXPECT_EQ(big5.at(0x5341), (std::set<std::uint16_t>{0xA2CC, 0xA451}));
    EXPECT_EQ(big5.at(0x5345), (std::set<std::uint16_t>{0xA2CE, 0xA4CA}));

    const auto shiftJis = duplicated(table(34));
    EXPECT_EQ(shiftJis.size(), 396u);
    const std::set<int> leads = {0x81, 0x87, 0xED, 0xEE, 0xFA, 0xFB, 0xFC};
    // The shift leaves the lead byte. A single-byte code would give 0, which is not in leads, so
    // the check also shows that both codes of a value are pairs.
    for (const auto& [value, codes] : shiftJis)
        for (std::uint16_t code : codes)
            EXPECT_TRUE(leads.count(code >> 8)) << std::hex << code;

    for (std::size_t k = 0; k < kTableCount; ++k)
    {
        if (k == 34 || k == 37)
            continue;
        EXPECT_TRUE(duplicated(table(k)).empty()) << "table " << k;
    }
}

// Every table, both ways, against glibc: each code glibc defines (apart from the
// codes left out above) has its pair with glibc's value, and the table has no other code.
TEST(CodePageBlock, EveryTableMatchesIconv)
{
    for (const CodePageCase& c : kCodePages)
    {
        SCOPED_TRACE(testing::Message() << "table " << c.index << " " << c.iconvName);
        IconvCodePage codePage(c.iconvName);
        // Stops the whole test, not just this table, when glibc has no converter of that name;
        // convert must not run on a descriptor that failed to open.
        ASSERT_TRUE(codePage.isOpen());
        const CharMapBlock::Table& t = table(c.index);

        // convert returns an optional, and an empty one is unequal to any number, so a byte glibc
        // rejects shows up as a failure.
        for (int b = 0; b < 0x80; ++b)
            EXPECT_EQ(codePage.convert(std::string(1, static_cast<char>(b))), t.lowHalf[b])
                << "byte " << b;

        std::map<std::uint16_t, std::uint16_t> expected = codePage.codes(c.doubleByte);
        if (auto leftOut = kLeftOut.find(c.index); leftOut != kLeftOut.end())
            std::erase_if(expected, [&](const auto& pair) { return leftOut->second(pair.first); });

        // The map folds repeated pairs, so its size is the pair count less the repeats: 130 stored
        // pairs in table 10 become 128 entries to set against glibc's.
        std::map<std::uint16_t, std::uint16_t> actual;
        for (std::size_t i = 0; i < t.codes.size(); ++i)
            actual[t.codes[i]] = t.values[i];
        EXPECT_EQ(actual.size(), expected.size());
        // Non-fatal checks in both directions, so a run lists each missing, wrong or extra code
        // instead of stopping at the first.
        for (const auto& [code, value] : expected)
        {
            auto found = actual.find(code);
            EXPECT_TRUE(found != actual.end() && found->second == value)
                << "code " << std::hex << code;
        }
        for (const auto& [code, value] : actual)
            EXPECT_TRUE(expected.count(code)) << "extra code " << std::hex << code;
    }
}

} // namespace
