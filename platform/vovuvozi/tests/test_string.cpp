// CTqString: conversions, comparisons, editing, splitting and formatting; the
// bounded C-string helpers.

#include <Tq/CTqString.h>
#include <Tq/Win32_StdLib.h>

#include <OdRoot/OdString.h>

#include <QString>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace
{

// Exercises the string class from conversion through editing to formatting, then the bounded
// C-string helpers. This sample mixes Latin, Greek, Japanese and an emoji outside the 16-bit
// range, so a conversion that loses or splits characters shows up. Many tests run a table of
// inputs and expected results through one loop. The copy tests matter most for changes to the
// class: text is shared between copies and with OdString, so each editing method must detach
// before it writes.
const wchar_t* const kMixed = L"Größe Ω 日本 \U0001F600 ä";

} // namespace

TEST(CTqStringConversion, NonAsciiRoundTripsThroughEveryForm)
{
    const CTqString original(kMixed);

    const QString q = original;
    EXPECT_EQ(CTqString(q), original);

    const OdString od = original;
    EXPECT_EQ(std::wstring(od.c_str()), std::wstring(kMixed));
    EXPECT_EQ(CTqString(od), original);

    // The narrow form is UTF-8, since it must equal what QString::toStdString gives, and both ways
    // back from narrow text read it as UTF-8 too.
    const std::string utf8 = original.ansi_str();
    EXPECT_EQ(utf8, QString::fromWCharArray(kMixed).toStdString());
    EXPECT_EQ(CTqString(utf8.c_str()), original);
    EXPECT_EQ(CTqString::from_ansi_str(utf8.c_str()), original);

    // The emoji takes a surrogate pair in UTF-16 and one unit in wide text.
    EXPECT_EQ(original.wide_strU(), QString::fromWCharArray(kMixed).toStdU16String());
    // Length counts wide units, so the sample has 14, the emoji being one of them, while its
    // UTF-16 form has 15.
    EXPECT_EQ(original.length(), static_cast<int>(std::wcslen(kMixed)));
}

// Every character reaches the QString as it is, a byte-order mark and a NUL too; a
// code point past Unicode or half a surrogate pair cannot, and becomes the
// replacement character.
TEST(CTqStringConversion, WideTextToQStringKeepsEveryCharacter)
{
    struct Case
    {
        std::wstring wide;
        std::u16string utf16;
    };
    // The texts with a NUL are built with an explicit length of 3, as a plain literal would end at
    // the NUL. 0x110000 is one past the last code point, 0x10FFFF. The halves 0xD83D and 0xDE00
    // would form one emoji in UTF-16, but here each is a wide character of its own, so two
    // replacement characters come out.
    const Case cases[] = {
        {L"", u""},
        {L"abc", u"abc"},
        {L"\uFEFFab", u"\uFEFFab"},
        {std::wstring(L"a\0b", 3), std::u16string(u"a\0b", 3)},
        {L"\U0001F600x\U0010FFFF", u"\U0001F600x\U0010FFFF"},
        {L"\uFFFF\uE000", u"\uFFFF\uE000"},
        {std::wstring(1, wchar_t(0x110000)) + L"y", u"\uFFFDy"},
        {std::wstring(1, wchar_t(-1)), u"\uFFFD"},
        // Two halves of a pair written apart are no pair.
        {std::wstring{wchar_t(0xD83D), wchar_t(0xDE00)}, u"\uFFFD\uFFFD"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(CTqString(c.wide).toQString().toStdU16String(), c.utf16)
            << QString::fromWCharArray(c.wide.c_str()).toStdString();
        // The static function must give the same result as the member without a CTqString being
        // built first.
        EXPECT_EQ(CTqString::toQString(c.wide).toStdU16String(), c.utf16);
    }
}

TEST(CTqStringConversion, NullDiffersFromEmpty)
{
    EXPECT_TRUE(CTqString().isNull());
    EXPECT_TRUE(CTqString().empty());
    EXPECT_FALSE(CTqString(L"").isNull());
    // The null state carries over from a null pointer and from a null QString, and back into
    // QString. An empty literal or an empty QString gives a string that is empty but not null.
    EXPECT_TRUE(CTqString(static_cast<const wchar_t*>(nullptr)).isNull());
    EXPECT_TRUE(CTqString(QString()).isNull());
    EXPECT_FALSE(CTqString(QString("")).isNull());
    EXPECT_TRUE(static_cast<QString>(CTqString()).isNull());
    EXPECT_FALSE(static_cast<QString>(CTqString(L"")).isNull());
    // Even a null string hands out a readable empty C string, so callers need not test the
    // pointer.
    EXPECT_STREQ(CTqString().wide_str(), L"");
    // Exact comparison takes null and empty as the same text.
    EXPECT_EQ(CTqString(), CTqString(L""));
}

TEST(CTqStringCompare, ExactAndCaseInsensitive)
{
    // Only the sign of the result is checked, so callers should not rely on its size.
    EXPECT_EQ(CTqString(L"abc").compare(CTqString(L"abc")), 0);
    EXPECT_LT(CTqString(L"abc").compare(CTqString(L"abd")), 0);
    EXPECT_GT(CTqString(L"abc").compare(CTqString(L"ab")), 0);
    EXPECT_NE(CTqString(L"abc").compare(CTqString(L"ABC")), 0);
    EXPECT_EQ(CTqString(L"Größe").compareA("Größe"), 0);

    EXPECT_EQ(CTqString(L"Layer0").compareNoCase(CTqString(L"LAYER0")), 0);
    EXPECT_EQ(CTqString(L"ÄÖÜ").compareNoCase(CTqString(L"äöü")), 0);
    // Case is folded before ordering. An exact comparison would put BANANA first, because 'B' is
    // 0x42 and 'a' is 0x61.
    EXPECT_LT(CTqString(L"apple").compareNoCase(CTqString(L"BANANA")), 0);
    EXPECT_GT(CTqString(L"apples").compareNoCase(CTqString(L"APPLE")), 0);
    // Both sides keep the ß, so this shows only that the letters around it are folded, not that ß
    // matches SS.
    EXPECT_EQ(CTqString(L"straße").compareNoCaseA("STRAßE"), 0);
    EXPECT_TRUE(CTqString(L"Drawing1.DXF").equalNoCase(CTqString(L"drawing1.dxf")));
    EXPECT_FALSE(CTqString(L"a").equalNoCase(CTqString(L"b")));

    EXPECT_TRUE(CTqString(L"A") < CTqString(L"a"));
    EXPECT_FALSE(CTqString(L"a") == CTqString(L"A"));
}

TEST(CTqStringEdit, CaseTrimAndSlices)
{
    CTqString s(L"  mixed Ä case\t\n");
    // Both trims change the string in place and return it, which is what allows the chain. Without
    // an argument they remove spaces, tabs and line ends.
    s.trimLeft().trimRight();
    EXPECT_EQ(s, CTqString(L"mixed Ä case"));
    // Works on a temporary copy, as makeUpper changes the string it is called on.
    EXPECT_EQ(CTqString(s).makeUpper(), CTqString(L"MIXED Ä CASE"));
    EXPECT_EQ(CTqString(L"ÄB").makeLower(), CTqString(L"äb"));
    EXPECT_EQ(CTqString(L"xxabcxx").trimLeft(L"x").trimRight(L"x"), CTqString(L"abc"));

    const CTqString t(L"abcdef");
    EXPECT_EQ(t.left(2), CTqString(L"ab"));
    // Positions and counts outside the text are clamped instead of failing. A negative start
    // counts as 0 without shortening the count, so mid(-3, 2) gives "ab", and a start past the end
    // gives an empty string.
    EXPECT_EQ(t.left(-1), CTqString(L""));
    EXPECT_EQ(t.left(99), t);
    EXPECT_EQ(t.right(2), CTqString(L"ef"));
    EXPECT_EQ(t.right(99), t);
    EXPECT_EQ(t.mid(2), CTqString(L"cdef"));
    EXPECT_EQ(t.mid(2, 2), CTqString(L"cd"));
    EXPECT_EQ(t.mid(-3, 2), CTqString(L"ab"));
    EXPECT_EQ(t.mid(10), CTqString(L""));
}

TEST(CTqStringEdit, DeleteCharsTreatsNegativeCountsAsZero)
{
    struct Case
    {
        int index;
        int count;
        const wchar_t* expected;
    };
    // A negative index is taken as 0 and the full count still applies, so {-2, 2} removes "ab". A
    // count past the end is cut: {4, 10} removes just "ef". An index of 6, equal to the length, or
    // beyond it changes nothing.
    const Case cases[] = {
        {1, 2, L"adef"},   {0, -3, L"abcdef"}, {-2, 2, L"cdef"},  {4, 10, L"abcd"},
        {6, 1, L"abcdef"}, {99, 1, L"abcdef"}, {0, 0, L"abcdef"},
    };
    for (const Case& c : cases)
    {
        CTqString s(L"abcdef");
        // The return value is the length after the deletion, not the number of characters removed.
        const int length = s.deleteChars(c.index, c.count);
        EXPECT_EQ(s, CTqString(c.expected)) << c.index << "," << c.count;
        EXPECT_EQ(length, s.length());
    }
}

TEST(CTqStringEdit, FindAndReplace)
{
    CTqString s(L"a;b;;c");
    // The semicolons stand at 1, 3 and 4. A search from 2 therefore finds 3, the backward search
    // finds 4, and a start beyond the end finds nothing.
    EXPECT_EQ(s.find(CTqString(L";")), 1);
    EXPECT_EQ(s.find(CTqString(L";"), 2), 3);
    EXPECT_EQ(s.find(L'c'), 5);
    EXPECT_EQ(s.find(CTqString(L"x")), -1);
    EXPECT_EQ(s.find(CTqString(L";"), 99), -1);
    EXPECT_EQ(s.reverseFind(L';'), 4);

    // Returns the number of replacements, here 3.
    EXPECT_EQ(s.replace(CTqString(L";"), CTqString(L"::")), 3);
    EXPECT_EQ(s, CTqString(L"a::b::::c"));
    // An empty search text would match at every position, so it counts as no match and the string
    // stays as it is.
    EXPECT_EQ(s.replace(CTqString(L""), CTqString(L"x")), 0);
    // A replacement containing the searched text is not searched again.
    CTqString grow(L"aa");
    EXPECT_EQ(grow.replace(CTqString(L"a"), CTqString(L"aa")), 2);
    EXPECT_EQ(grow, CTqString(L"aaaa"));
}

// Copies share their text until one is changed: every way of changing a copy leaves
// the string it was copied from as it was, and the other way round.
TEST(CTqStringEdit, ACopyChangedLeavesItsOriginal)
{
    struct Case
    {
        const char* what;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*change)(CTqString&);
        const wchar_t* changed;
    };
    // Each change is applied to " aB;c ", six characters with a space at both ends. deleteChars(1,
    // 2), for example, removes "aB" and leaves " ;c ". A new editing method needs a row here to
    // have its detaching checked.
    const Case cases[] = {
        {"upper", [](CTqString& s) { s.makeUpper(); }, L" AB;C "},
        {"lower", [](CTqString& s) { s.makeLower(); }, L" ab;c "},
        {"trim left", [](CTqString& s) { s.trimLeft(); }, L"aB;c "},
        {"trim right", [](CTqString& s) { s.trimRight(); }, L" aB;c"},
        {"delete", [](CTqString& s) { s.deleteChars(1, 2); }, L" ;c "},
        {"replace text", [](CTqString& s) { s.replace(CTqString(L"B"), CTqString(L"xy")); },
         L" axy;c "},
        {"replace character", [](CTqString& s) { s.replace(L';', L','); }, L" aB,c "},
        {"append", [](CTqString& s) { s += CTqString(L"!"); }, L" aB;c !"},
        {"append character", [](CTqString& s) { s += L'!'; }, L" aB;c !"},
        {"format", [](CTqString& s) { s.format(L"%d", 7); }, L"7"},
        {"assign", [](CTqString& s) { s = CTqString(L"new"); }, L"new"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const CTqString original(L" aB;c ");
        CTqString copy = original;
        c.change(copy);
        EXPECT_EQ(copy, CTqString(c.changed));
        EXPECT_EQ(original, CTqString(L" aB;c "));
        // And the original changed leaves the copy.
        CTqString source(L" aB;c ");
        const CTqString kept = source;
        c.change(source);
        EXPECT_EQ(kept, CTqString(L" aB;c "));
        // The library's string and the kernel's share one text both ways; a change of
        // either leaves the other.
        const OdString library(L" aB;c ");
        CTqString fromLibrary(library);
        // Compares addresses, not text: equal pointers show that both strings use one buffer. This
        // has to come before the change, which must give the changed string a buffer of its own.
        EXPECT_EQ(fromLibrary.wide_str(), library.c_str());
        c.change(fromLibrary);
        EXPECT_EQ(fromLibrary, CTqString(c.changed));
        EXPECT_STREQ(library.c_str(), L" aB;c ");
        CTqString kernel(L" aB;c ");
        OdString toLibrary(kernel);
        EXPECT_EQ(toLibrary.c_str(), kernel.wide_str());
        c.change(kernel);
        EXPECT_STREQ(toLibrary.c_str(), L" aB;c ");
    }
    // Slices and sums share or copy as they like, but never alias a later change.
    CTqString whole(L"abc");
    // Taking the whole text with mid(0) and appending to a null string are cases where the result
    // could simply share the source's buffer. Changing the source afterwards shows that neither
    // result follows it.
    const CTqString all = whole.mid(0);
    CTqString empty;
    empty += whole;
    whole.makeUpper();
    EXPECT_EQ(all, CTqString(L"abc"));
    EXPECT_EQ(empty, CTqString(L"abc"));
    EXPECT_FALSE(empty.isNull());
    // A text replaced by a part of itself.
    CTqString self(L"aXa");
    // The replacement is the string being edited, so its old text must stay intact until the
    // result is complete. Both "a" become "aXa" around the middle X, which gives "aXa" + "X" +
    // "aXa".
    EXPECT_EQ(self.replace(CTqString(L"a"), self), 2);
    EXPECT_EQ(self, CTqString(L"aXaXaXa"));
}

TEST(CTqStringSplit, SemicolonListsDropEmptyParts)
{
    struct Case
    {
        const wchar_t* text;
        const wchar_t* separator;
        std::vector<std::wstring> parts;
    };
    // Text made only of separators, or no text, gives an empty list. An empty separator cannot
    // split anything, so the whole text comes back as one part.
    const Case cases[] = {
        {L"C:/a;C:/b", L";", {L"C:/a", L"C:/b"}},
        {L"a;;b;", L";", {L"a", L"b"}},
        {L";", L";", {}},
        {L"", L";", {}},
        {L"one", L";", {L"one"}},
        {L"x::y", L"::", {L"x", L"y"}},
        {L"A_VALUE", L"_", {L"A", L"VALUE"}},
        {L"abc", L"", {L"abc"}},
        {L"/home/ü x;/tmp", L";", {L"/home/ü x", L"/tmp"}},
    };
    for (const Case& c : cases)
    {
        const std::vector<CTqString> parts = CTqString(c.text).SplitW(CTqString(c.separator));
        // Ends the test on a size mismatch, since the loop below indexes both lists by the same
        // position.
        ASSERT_EQ(parts.size(), c.parts.size()) << QString::fromWCharArray(c.text).toStdString();
        for (std::size_t i = 0; i < parts.size(); ++i)
            EXPECT_EQ(parts[i].std_wstr(), c.parts[i]);
    }
    // The narrow variant returns UTF-8 parts, so "ä" comes back as two bytes.
    const std::vector<std::string> narrow = CTqString(L"ä;b").SplitA(";");
    ASSERT_EQ(narrow.size(), 2u);
    EXPECT_EQ(narrow[0], "ä");
}

TEST(CTqStringFormat, WideTextArgumentsAndGrowth)
{
    // Here %s takes wide text, just as %ls does, whereas the standard wide printf functions expect
    // a narrow string for %s.
    EXPECT_EQ(CTqString().format(L"%s=%d", L"Größe", 42), CTqString(L"Größe=42"));
    EXPECT_EQ(CTqString().format(L"%ls|%c|%02d|%X|%%", L"x", L'Ω', 7, 255),
              CTqString(L"x|Ω|07|FF|%"));
    EXPECT_EQ(CTqString().format(L"%.3f", 1.5), CTqString(L"1.500"));
    EXPECT_EQ(CTqString().format(L"Drawing%d.dxf", 3), CTqString(L"Drawing3.dxf"));
    // Formatting an empty pattern turns a null string into an empty one.
    EXPECT_FALSE(CTqString().format(L"").isNull());

    const std::wstring longText(5000, L'z');
    // 5000 characters plus the two brackets make 5002. The result must grow with the text, as a
    // fixed buffer of moderate size would cut it or fail.
    EXPECT_EQ(CTqString().format(L"<%s>", longText.c_str()).length(), 5002);
}

TEST(CTqStringFormat, EncodeHTML)
{
    // The ampersands that the escapes themselves bring in must not be escaped again, so "<"
    // becomes "&lt;" and not "&amp;lt;". Quotes of both kinds are escaped too.
    EXPECT_EQ(CTqString(L"<a href=\"x\">Tom & Jerry's</a>").EncodeHTML(),
              CTqString(L"&lt;a href=&quot;x&quot;&gt;Tom &amp; Jerry&#39;s&lt;/a&gt;"));
    EXPECT_EQ(CTqString(L"plain ü").EncodeHTML(), CTqString(L"plain ü"));
}

TEST(Win32StdLib, CopiesAlwaysTerminateAndStayInBounds)
{
    wchar_t wide[6];
    std::wmemset(wide, L'#', 6);
    // The size counts the terminator, so 4 leaves room for "abc". The text is cut to fit and the
    // cut is reported as ERANGE.
    EXPECT_EQ(CWin32_StdLib::wcscpy_s(wide, 4, L"abcdef"), ERANGE);
    EXPECT_STREQ(wide, L"abc");
    EXPECT_EQ(wide[4], L'#'); // nothing written past the size
    EXPECT_EQ(CWin32_StdLib::wcscpy_s(wide, 6, L"abc"), 0);
    EXPECT_STREQ(wide, L"abc");
    EXPECT_EQ(CWin32_StdLib::wcscpy_s(wide, 0, L"abc"), EINVAL);
    EXPECT_EQ(CWin32_StdLib::wcscpy_s(nullptr, 4, L"abc"), EINVAL);
    // A null source is an error but still empties the destination, so the old "abc" does not
    // remain.
    EXPECT_EQ(CWin32_StdLib::wcscpy_s(wide, 6, nullptr), EINVAL);
    EXPECT_STREQ(wide, L"");

    // A count shorter than the source is an intended limit and succeeds with "ab". In the next
    // call the size is what cuts the text, so the same "ab" comes with ERANGE.
    EXPECT_EQ(CWin32_StdLib::wcsncpy_s(wide, 6, L"abcdef", 2), 0);
    EXPECT_STREQ(wide, L"ab");
    EXPECT_EQ(CWin32_StdLib::wcsncpy_s(wide, 3, L"abcdef", 5), ERANGE);
    EXPECT_STREQ(wide, L"ab");

    char narrow[5];
    std::memset(narrow, '#', 5);
    EXPECT_EQ(CWin32_StdLib::strncpy_s(narrow, 3, "hello", 99), ERANGE);
    EXPECT_STREQ(narrow, "he");
    EXPECT_EQ(narrow[3], '#');
    // Four characters and the terminator fill the five bytes exactly, which is still a success.
    EXPECT_EQ(CWin32_StdLib::strncpy_s(narrow, 5, "hello", 4), 0);
    EXPECT_STREQ(narrow, "hell");
}

TEST(Win32StdLib, CompareAndParse)
{
    EXPECT_EQ(CWin32_StdLib::_wcsicmp(L"Hello", L"hELLO"), 0);
    EXPECT_LT(CWin32_StdLib::_wcsicmp(L"abc", L"ABD"), 0);
    // A null pointer compares equal to an empty string.
    EXPECT_EQ(CWin32_StdLib::_wcsicmp(nullptr, L""), 0);

    struct Case
    {
        const wchar_t* text;
        int value;
    };
    // Leading spaces and a sign are accepted and parsing stops at the first character that is not
    // a digit, so "12.9" gives 12. Text without a number and a null pointer give 0, and a value
    // too large for int stops at 2147483647.
    const Case cases[] = {
        {L"42", 42}, {L"  -17x", -17}, {L"abc", 0},  {L"", 0},
        {L"+8", 8},  {L"12.9", 12},    {nullptr, 0}, {L"99999999999", 2147483647}};
    for (const Case& c : cases)
        EXPECT_EQ(CWin32_StdLib::_wtoi(c.text), c.value);
}
