/*
 * Tests the wide OdString, the 8-bit OdAnsiString and the wide scan and print functions. OdString
 * copies share one buffer until one of them is changed, so many cases keep a second string and
 * check that it stays as it was. Other cases fix the results at the edges: positions out of range,
 * null and empty text, embedded NULs, and a string appended to itself. Conversion between the two
 * string types goes through UTF-8 whatever code page is given.
 */
#include <OdRoot/OdAnsiString.h>
#include <OdRoot/OdPlatform.h>
#include <OdRoot/OdString.h>
#include <OdRoot/OdStringFunctions.h>

#include <gtest/gtest.h>

#include <cstdarg>
#include <cwchar>
#include <map>

namespace
{

// Od_vswscanfV takes a va_list, so this wrapper collects the arguments. They must be pointers that
// match the format.
int scanWide(const OdChar* buffer, const OdChar* format, ...)
{
    va_list args;
    va_start(args, format);
    const int n = Od_vswscanfV(buffer, format, args);
    va_end(args);
    return n;
}

int printWide(OdChar* buffer, std::size_t count, const OdChar* format, ...)
{
    va_list args;
    va_start(args, format);
    const int n = Od_vswprintfV(buffer, count, format, args);
    va_end(args);
    return n;
}

} // namespace

TEST(OdString, CopiesShareUntilOneIsChanged)
{
    OdString a(L"layer");
    OdString b = a;
    // Equal addresses, not just equal text, show that the copy shares the buffer. makeUpper then
    // has to give b a buffer of its own.
    EXPECT_EQ(a.c_str(), b.c_str());
    b.makeUpper();
    EXPECT_STREQ(a.c_str(), L"layer");
    EXPECT_STREQ(b.c_str(), L"LAYER");

    OdString c = a;
    c += L"0";
    c.replace(L'l', L'L');
    EXPECT_STREQ(a.c_str(), L"layer");
    EXPECT_STREQ(c.c_str(), L"Layer0");
}

TEST(OdString, DeleteCharsInPlaceOnlyWhenTheBufferIsItsOwn)
{
    struct Case
    {
        int index;
        int count;
        const OdChar* left;
    };
    // A count past the end is cut: {3, 9} removes only the last two characters. A negative index
    // acts as 0, so {-2, 1} removes 'a'. A negative count, or an index equal to the length 5,
    // removes nothing.
    const Case cases[] = {
        {2, 2, L"ab\n"}, {3, 9, L"abc"}, {0, 1, L"bcd\n"}, {-2, 1, L"bcd\n"},
        {1, -1, L"abcd\n"}, {5, 1, L"abcd\n"}, {0, 5, L""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.index << "," << c.count);
        OdString own(L"abcd\n");
        const OdChar* where = own.c_str();
        EXPECT_EQ(own.deleteChars(c.index, c.count), int(std::wcslen(c.left)));
        EXPECT_STREQ(own.c_str(), c.left);
        // An unshared string is edited in place, so the address stays. An emptied string is left
        // out, since it need not keep its buffer.
        if (!own.isEmpty())
            EXPECT_EQ(own.c_str(), where);

        OdString shared(L"abcd\n");
        // This second holder makes the buffer shared, so deleteChars has to work on a copy.
        const OdString kept = shared;
        shared.deleteChars(c.index, c.count);
        EXPECT_STREQ(shared.c_str(), c.left);
        EXPECT_STREQ(kept.c_str(), L"abcd\n");
    }
    // Every character is kept when asked for, a NUL among them.
    const OdString withNul = OdString::fromChars(L"a\0b", 3);
    EXPECT_EQ(withNul.getLength(), 3);
    EXPECT_EQ(withNul.c_str()[2], L'b');
}

TEST(OdString, EightBitTextIsUtf8WhateverTheCodePage)
{
    const char* path = "/home/j\xC3\xBCrgen/\xE6\x96\x87.dxf";
    // The same bytes must decode alike under each id, including 45 and the undefined page.
    for (OdCodePageId cp : {CP_UNDEFINED, CP_ANSI_1252, CP_ANSI_1251, OdCodePageId(45)})
        EXPECT_STREQ(OdString(path, cp).c_str(), L"/home/j\u00FCrgen/\u6587.dxf") << cp;
    const OdAnsiString ansi(OdString(L"\u00FC\u6587"));
    EXPECT_STREQ(ansi.c_str(), "\xC3\xBC\xE6\x96\x87");
    // The length counts bytes, not characters: 2 for the first letter and 3 for the second.
    EXPECT_EQ(ansi.getLength(), 5);
    EXPECT_STREQ(OdString(ansi).c_str(), L"\u00FC\u6587");
}

TEST(OdString, LengthLimitedConstructorStopsAtLengthOrNul)
{
    // There is no terminator, so the constructor may not look beyond the given length.
    const OdChar unterminated[3] = {L'a', L'b', L'c'};
    EXPECT_STREQ(OdString(unterminated, 2).c_str(), L"ab");
    // A NUL ends the text before the limit of 4 does, unlike fromChars, which keeps it.
    EXPECT_STREQ(OdString(L"a\0bc", 4).c_str(), L"a");
    EXPECT_TRUE(OdString(unterminated, 0).isEmpty());
}

TEST(OdString, EmptyForms)
{
    const OdString null;
    EXPECT_TRUE(null.isEmpty());
    EXPECT_STREQ(null.c_str(), L"");
    EXPECT_TRUE(OdString(static_cast<const OdChar*>(nullptr)).isEmpty());
    EXPECT_TRUE(OdString::kEmpty.isEmpty());
    EXPECT_EQ(null, OdString::kEmpty);
    EXPECT_EQ(null, L"");
    EXPECT_EQ(null[0], 0);
}

TEST(OdString, CaseAndComparison)
{
    OdString s(L"Stra\u00DFe \u00C4bc");
    // The sharp s has no single upper-case letter in the simple mapping, so it stays and the
    // length does not change. The methods change the string itself, hence the temporary copies.
    EXPECT_STREQ(OdString(s).makeUpper().c_str(), L"STRA\u00DFE \u00C4BC");
    EXPECT_STREQ(OdString(s).makeLower().c_str(), L"stra\u00DFe \u00E4bc");
    EXPECT_EQ(OdString(L"\u00E4BC").iCompare(L"\u00C4bc"), 0);
    EXPECT_LT(OdString(L"abc").iCompare(L"ABD"), 0);
    // Ordered by the lower-case letters: 'A' sorts after '[' as 'a' does.
    EXPECT_GT(OdString(L"A").iCompare(L"["), 0);
    // Without case, "layer" is a prefix of "layer1", and the shorter string sorts first.
    EXPECT_LT(OdString(L"Layer").iCompare(L"LAYER1"), 0);
    EXPECT_EQ(OdString(L"").iCompare(L""), 0);
    EXPECT_GT(OdString(L"abc").compare(L"ABC"), 0);
    EXPECT_LT(OdString(L"ab").compare(L"abc"), 0);
    EXPECT_TRUE(OdString(L"a") < OdString(L"b"));
    EXPECT_TRUE(L"x" == OdString(L"x"));
    EXPECT_TRUE(OdString(L"x") != L"y");

    // Inserted as B, A. The map orders its keys with operator<, so A with value 1 comes first.
    std::map<OdString, int> keys{{L"B", 2}, {L"A", 1}};
    EXPECT_EQ(keys.begin()->second, 1);
}

TEST(OdString, FindAndSlices)
{
    const OdString s(L"0,1;2,3");
    EXPECT_EQ(s.find(L','), 1);
    EXPECT_EQ(s.find(L',', 2), 5);
    EXPECT_EQ(s.find(L',', 6), -1);
    EXPECT_EQ(s.find(L"2,3"), 4);
    // "1;" begins at index 2, before the start position 3, so it is not found. A start beyond the
    // end also gives -1.
    EXPECT_EQ(s.find(L"1;", 3), -1);
    EXPECT_EQ(s.find(L'x'), -1);
    EXPECT_EQ(s.find(L',', 99), -1);

    EXPECT_STREQ(s.mid(2).c_str(), L"1;2,3");
    EXPECT_STREQ(s.mid(2, 3).c_str(), L"1;2");
    // Slices are cut to the text: only two characters remain from index 5. A start beyond the end
    // or a negative count gives an empty string.
    EXPECT_STREQ(s.mid(5, 99).c_str(), L",3");
    EXPECT_STREQ(s.mid(99).c_str(), L"");
    EXPECT_STREQ(s.left(3).c_str(), L"0,1");
    EXPECT_STREQ(s.left(99).c_str(), L"0,1;2,3");
    EXPECT_STREQ(s.right(3).c_str(), L"2,3");
    EXPECT_STREQ(s.right(-1).c_str(), L"");
    EXPECT_EQ(s[2], L'1');
}

TEST(OdString, TrimAndReplace)
{
    EXPECT_STREQ(OdString(L" \t a b \r\n").trimLeft().c_str(), L"a b \r\n");
    EXPECT_STREQ(OdString(L" \t a b \r\n").trimRight().c_str(), L" \t a b");
    EXPECT_STREQ(OdString(L"__x__").trimLeft(L'_').trimRight(L'_').c_str(), L"x");
    // The argument is a set of characters, not a prefix: both quote marks are removed from the
    // left, in whatever order they stand.
    EXPECT_STREQ(OdString(L"\"'x'\"").trimLeft(L"\"'").c_str(), L"x'\"");
    EXPECT_STREQ(OdString(L"   ").trimRight().c_str(), L"");

    OdString s(L"a.b.c");
    EXPECT_EQ(s.replace(L'.', L'/'), 2);
    EXPECT_STREQ(s.c_str(), L"a/b/c");
    OdString t(L"%%c%%c");
    EXPECT_EQ(t.replace(L"%%c", L"\u2205"), 2);
    EXPECT_STREQ(t.c_str(), L"\u2205\u2205");
    OdString u(L"aaa");
    // The scan goes left to right and does not look at replaced text again. In "aaa" the first two
    // letters become "a", the last is kept, and the result is "aa" after one replacement.
    EXPECT_EQ(u.replace(L"aa", L"a"), 1);
    EXPECT_STREQ(u.c_str(), L"aa");
    // An empty pattern matches nothing, which also rules out an endless loop.
    EXPECT_EQ(u.replace(L"", L"x"), 0);
}

TEST(OdString, Concatenation)
{
    const OdString a(L"AB");
    EXPECT_STREQ((a + L"C").c_str(), L"ABC");
    EXPECT_STREQ((L"_" + a).c_str(), L"_AB");
    EXPECT_STREQ((a + OdString(L"D") + L'E').c_str(), L"ABDE");
    OdString b;
    b += a;
    b += L'!';
    EXPECT_STREQ(b.c_str(), L"AB!");
    EXPECT_STREQ(a.c_str(), L"AB");

    // A string appended to itself, whether its buffer has room or must grow.
    OdString self(L"ab");
    self += self;
    EXPECT_STREQ(self.c_str(), L"abab");
    self += self.c_str();
    EXPECT_STREQ(self.c_str(), L"abababab");
    // Trimming leaves "abababa", 7 characters. The text from index 5 is "ba", so the appended
    // source lies inside the buffer being changed.
    self.trimRight(L'b');
    self += self.c_str() + 5;
    EXPECT_STREQ(self.c_str(), L"ababababa");

    // Character by character, with a copy taken half-way that must not change.
    OdString grown;
    OdString half;
    for (int i = 0; i < 1000; ++i)
    {
        grown += OdChar(L'a' + i % 26);
        // Taken when 500 characters are in. From here the buffer is shared, and the next append
        // must not alter half.
        if (i == 499)
            half = grown;
    }
    EXPECT_EQ(grown.getLength(), 1000);
    EXPECT_EQ(half.getLength(), 500);
    EXPECT_EQ(grown.left(500), half);
    OdString moved = std::move(grown);
    EXPECT_EQ(moved.getLength(), 1000);
    // A moved-from string must be usable as an empty one, with c_str still giving a valid pointer.
    EXPECT_TRUE(grown.isEmpty());
    EXPECT_STREQ(grown.c_str(), L"");
}

struct FormatCase
{
    const OdChar* expected;
    // A plain function pointer is enough, because the lambdas in the table capture nothing.
    OdString (*make)();
};

TEST(OdString, FormatConversions)
{
    // In these wide formats %s and %ls both take wide text, and %hs takes narrow text. Passing the
    // wrong width would misread the argument.
    const FormatCase cases[] = {
        {L"name LAYER1", [] { return OdString().format(L"name %ls", L"LAYER1"); }},
        {L"wide \u00C4", [] { return OdString().format(L"wide %s", L"\u00C4"); }},
        {L"-5 7", [] { return OdString().format(L"%d %i", -5, 7); }},
        {L"0.5 2.250000", [] { return OdString().format(L"%g %f", 0.5, 2.25); }},
        {L"3.141592653590", [] { return OdString().format(L"%.12f", 3.14159265359); }},
        {L"07", [] { return OdString().format(L"%02d", 7); }},
        {L"FF 000000FF 0xff", [] { return OdString().format(L"%X %08X %#x", 255, 255, 255); }},
        {L"c=\u00E9", [] { return OdString().format(L"c=%c", L'\u00E9'); }},
        {L"100%", [] { return OdString().format(L"%d%%", 100); }},
        {L"[  ab]", [] { return OdString().format(L"[%4s]", L"ab"); }},
        {L"[ab  ]", [] { return OdString().format(L"[%-4ls]", L"ab"); }},
        {L"n", [] { return OdString().format(L"%hs", "n"); }},
    };
    for (const FormatCase& c : cases)
        EXPECT_STREQ(c.make().c_str(), c.expected);
}

TEST(OdString, FormatGrowsBeyondAnyFixedBuffer)
{
    const std::wstring longText(10000, L'x');
    OdString s;
    s.format(L"<%ls>", longText.c_str());
    // 10000 letters and the two brackets. Checking the last one shows that the end was not cut
    // off.
    EXPECT_EQ(s.getLength(), 10002);
    EXPECT_EQ(s[10001], L'>');
}

TEST(OdStringFunctions, UpperScanAndPrint)
{
    // An array and not a pointer to a literal, because Od_strupr writes into its argument. Only
    // the ASCII letters change; the two UTF-8 bytes in the middle stay.
    char text[] = "abc-\xC3\xBC-z";
    EXPECT_EQ(Od_strupr(text), text);
    EXPECT_STREQ(text, "ABC-\xC3\xBC-Z");

    OdChar buffer[32];
    EXPECT_EQ(printWide(buffer, 32, L"%s=%d", L"N", 4), 3);
    EXPECT_STREQ(buffer, L"N=4");
    // Room for two characters cannot hold "long" and its terminator. The result is negative, not
    // the length needed.
    EXPECT_LT(printWide(buffer, 2, L"%s", L"long"), 0);

    OdChar word[16] = {};
    int n = 0;
    double d = 0;
    // The result is the number of conversions stored, here 3. %s stops at white space, so word
    // receives only "ENT".
    EXPECT_EQ(scanWide(L"ENT 12 2.5", L"%s %d %lf", word, &n, &d), 3);
    EXPECT_STREQ(word, L"ENT");
    EXPECT_EQ(n, 12);
    EXPECT_DOUBLE_EQ(d, 2.5);
}

TEST(OdAnsiString, SlicesCaseAndFormat)
{
    OdAnsiString s("  Line 10 ");
    s.trimLeft().trimRight();
    EXPECT_STREQ(s.c_str(), "Line 10");
    EXPECT_EQ(s.find(' '), 4);
    EXPECT_EQ(s.find("10"), 5);
    EXPECT_STREQ(s.left(4).c_str(), "Line");
    EXPECT_STREQ(s.right(2).c_str(), "10");
    EXPECT_STREQ(s.mid(5).c_str(), "10");
    EXPECT_EQ(OdAnsiString(s).makeUpper(), "LINE 10");
    EXPECT_EQ(s.iCompare("LINE 10"), 0);
    EXPECT_STREQ(OdAnsiString().format("%s=%.3f", "X", 1.5).c_str(), "X=1.500");
    EXPECT_STREQ(("<" + s + ">").c_str(), "<Line 10>");
}
