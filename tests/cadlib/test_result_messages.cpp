// The message texts of the CAD library's codes: the compiled table against the code
// list kept in data/result_messages.tsv, and the formatting of the caller's arguments.

#include "CadLibTestSupport.h"

#include "cadlib/TqResultMessages.h"

#include <QFile>
#include <QTextStream>

#include <map>
#include <set>

using namespace cadlibtest;

namespace
{
// Compares the compiled message table, through the system services, with a tab-separated list kept
// as test data. readRows loads the list, expectedText builds the finished text from a row, and
// message fetches what the services give for the same code. Further tests fix which codes have no
// text, which share one and which kinds the special codes have. The last ones check how a caller's
// arguments are put into the text and that OdError gets its description from the same source.
struct Row
{
    QString kind;
    QString text;
    QString first;
    QString second;
};

// code -> row, from the data file ("\n" in a text stands for a line feed).
std::map<unsigned int, Row> readRows()
{
    std::map<unsigned int, Row> rows;
    QFile file(QStringLiteral(TQ_CADLIB_TEST_DATA "/result_messages.tsv"));
    // A file that cannot be opened gives an empty map, which the row count in the first test turns
    // into a failure.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return rows;
    QTextStream in(&file);
    while (!in.atEnd())
    {
        const QStringList fields = in.readLine().split(QLatin1Char('\t'));
        // A row has exactly five fields: code, kind, text and two fill-in words. Lines of any
        // other shape are skipped.
        if (fields.size() != 5)
            continue;
        QString text = fields[2];
        text.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
        rows[fields[0].toUInt()] = Row{fields[1], text, fields[3], fields[4]};
    }
    return rows;
}

// A "Qt" text has its markers replaced by arg(), lowest number first, and the second call is made
// only when there is a second word. "Suffix" puts the first word after the text; the other kinds
// are used as they stand.
QString expectedText(const Row& row)
{
    if (row.kind == QLatin1String("Qt"))
    {
        QString text = row.text.arg(row.first);
        return row.second.isEmpty() ? text : text.arg(row.second);
    }
    if (row.kind == QLatin1String("Suffix"))
        return row.text + row.first;
    return row.text;
}

// No arguments are passed, so printf markers remain in the text, as in "Set to %g" for 503.
QString message(unsigned int code)
{
    return CTqString(systemServices().formatMessage(code, nullptr)).toQString();
}

template <class... Args> QString formatted(unsigned int code, Args... args)
{
    return CTqString(systemServices().formatMsg(code, args...)).toQString();
}
} // namespace

TEST(ResultMessages, EveryCodeGivesTheTextOfTheList)
{
    const std::map<unsigned int, Row> rows = readRows();
    // The 686 rows and the 152 codes without text in the next test add up to 838, the first code
    // reported as unknown.
    ASSERT_EQ(rows.size(), 686u);
    for (unsigned int code = 0; code < CTqResultMessages::kCount; ++code)
    {
        const auto row = rows.find(code);
        // A code missing from the list must give an empty string, so a text added to the table
        // alone fails here.
        const QString expected = row == rows.end() ? QString() : expectedText(row->second);
        EXPECT_EQ(message(code), expected) << "code " << code;
    }
}

TEST(ResultMessages, CodesWithoutTextAreExactlyTheListedOnes)
{
    // Both ends are inclusive: {319, 446} stands for 128 codes.
    const std::pair<unsigned int, unsigned int> ranges[] = {
        {150, 150}, {175, 175}, {294, 294}, {319, 446}, {448, 449}, {485, 486},
        {546, 546}, {615, 615}, {626, 628}, {684, 684}, {713, 715}, {788, 788},
        {810, 810}, {828, 828}, {830, 832}, {835, 836}};
    std::set<unsigned int> empty;
    for (const auto& [first, last] : ranges)
    {
        for (unsigned int code = first; code <= last; ++code)
            empty.insert(code);
    }
    // Checks the ranges themselves, since an overlap or a mistyped end would change the total.
    ASSERT_EQ(empty.size(), 152u);
    for (unsigned int code = 0; code < CTqResultMessages::kCount; ++code)
    {
        const bool none = CTqResultMessages::GetEntry(code).kind == CTqResultMessages::Kind::None;
        // Compares both ways: a listed code with a text fails, and so does an unlisted one
        // without.
        EXPECT_EQ(none, empty.count(code) == 1) << "code " << code;
    }
}

TEST(ResultMessages, SharedTextsAndOnlyThose)
{
    const std::set<std::set<unsigned int>> shared = {{71, 693},  {72, 691},  {499, 527},
                                                     {504, 507}, {514, 657}, {549, 550, 552},
                                                     {599, 661}, {744, 762}};
    std::map<QString, std::set<unsigned int>> byText;
    for (unsigned int code = 0; code < CTqResultMessages::kCount; ++code)
    {
        const QString text = message(code);
        // Empty texts are left out, or all codes without a message would form one large shared
        // group.
        if (!text.isEmpty())
            byText[text].insert(code);
    }
    std::set<std::set<unsigned int>> found;
    // Groups are compared as sets of sets, so the order in which the texts sort does not matter.
    for (const auto& entry : byText)
    {
        if (entry.second.size() > 1)
            found.insert(entry.second);
    }
    EXPECT_EQ(found, shared);
}

TEST(ResultMessages, KindsOfTheSpecialCodes)
{
    using Kind = CTqResultMessages::Kind;
    const std::map<Kind, std::set<unsigned int>> expected = {
        {Kind::Fixed, {273, 508, 509}},
        {Kind::Qt, {469, 470, 471, 472, 524, 526, 549, 550}},
        {Kind::Suffix, {776, 777}}};
    std::map<Kind, std::set<unsigned int>> found;
    for (unsigned int code = 0; code < CTqResultMessages::kCount; ++code)
    {
        const Kind kind = CTqResultMessages::GetEntry(code).kind;
        // Tr and None are left out, so a code that changes to or from one of the three special
        // kinds shows up here.
        if (kind != Kind::Tr && kind != Kind::None)
            found[kind].insert(code);
    }
    EXPECT_EQ(found, expected);
}

TEST(ResultMessages, TextsWithoutArguments)
{
    // 838 is the first code past the table. The largest unsigned value is reported as -1, because
    // the unknown code is printed as a signed number.
    const std::pair<unsigned int, const char*> cases[] = {
        {0, "No error"},
        {3, "Not implemented yet"},
        {48, "Can't open file"},
        {51, "No filename"},
        {319, ""},
        {503, "Set to %g"},
        {524, "Not 1..255, ByBlock, or ByLayer"},
        {526, "Not ByLayer, ByBlock, ByPen, Foreground, LayerOff, LayerFrozen, None, ByColor, or "
              "ByACI"},
        {549, "Set to ByLayer"},
        {550, "Set to ByLayer"},
        {552, "Set to ByLayer"},
        {776, "LineStyle ByBlock"},
        {777, "LineStyle ByLayer"},
        {813, "Saving to %ls ... "},
        {838, "Unknown message (code: 838)"},
        {4294967295u, "Unknown message (code: -1)"},
    };
    for (const auto& [code, text] : cases)
        EXPECT_EQ(message(code), QString::fromUtf8(text)) << "code " << code;
}

TEST(ResultMessages, ArgumentsAreFormatted)
{
    EXPECT_EQ(formatted(837, L"boom"), QStringLiteral("Modeling operation error:\nboom"));
    EXPECT_EQ(formatted(508, L"x"), QStringLiteral("Set to default layer \"x\""));
    // A code without text stays empty even when arguments are given.
    EXPECT_EQ(formatted(319, L"ignored"), QString());
    // The number shown is the code, not the argument 5.
    EXPECT_EQ(formatted(838, 5), QStringLiteral("Unknown message (code: 838)"));
    // The address is padded to eight upper-case digits, while 511 below prints lower-case hex
    // without padding.
    EXPECT_EQ(formatted(728, L"Object", 0xBEEFu), QStringLiteral("Object address 0000BEEF"));
    EXPECT_EQ(formatted(511, 0x1fu), QStringLiteral("Set to 0x1f"));
    EXPECT_EQ(formatted(469, L"A"), QStringLiteral("LineStyle ByBlock has invalid name \"A\""));
    EXPECT_EQ(formatted(807, 1, 5), QStringLiteral("Requires an integer between 1 and 5."));
}

TEST(ResultMessages, ErrorDescriptionsComeFromTheTable)
{
    // The library must know the services before OdError can ask them for a text. The comparison
    // also ties eInvalidDwgVersion to the number 42.
    odInitialize(&systemServices());
    EXPECT_EQ(CTqString(OdError(eInvalidDwgVersion).description()).toQString(), message(42));
}
