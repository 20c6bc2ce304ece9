// The XML settings file: exact layout, name folding, escaping, type names and the
// reader's tolerance of files the store never writes.

#include "SettingsTestSupport.h"

#include "settings/TqXmlDocumentReader.h"

namespace
{

// Checks the XML settings file in both directions. Some tests write through a store opened on a
// scratch file, others turn a map into bytes with WriteMap and bring it back with ReadMap.
// Expected output is spelled out as text, so a change in indentation, attribute order or escaping
// fails here. Input that is to be tolerated or refused is put together by hand, independent of the
// writer. The text below precedes the root element wherever a whole file is compared.
const char kHeader[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!-- Warning! -->\n"
    "<!-- Manually altering this file can generate unpredictable behavior in the "
    "application. You can lose customization and migration functionality. -->\n"
    "<!-- If you need to change information in the file, use the appropriate commands and "
    "dialog boxes in the software. -->\n";

using SettingsXmlFormat = SettingsTest;

TEST_F(SettingsXmlFormat, StoreWritesTheDocumentedExampleExactly)
{
    auto store = Open("profile.xml");
    store->Write<QString>(L"profile", L"name", QStringLiteral("Default"));
    // The names go in with capitals and are expected in lower case, while the value keeps its
    // case.
    store->Write<QString>(L"Recent Files", L"File 1", QStringLiteral("/Users/ann/plan.dwg"));
    store->End();

    // The two groups were written in alphabetical order, so this text does not tell whether the
    // file follows the order of writing or of names.
    const QByteArray expected =
        QByteArray(kHeader) +
        "<settings>\n"
        "    <group name=\"profile\">\n"
        "        <setting name=\"name\" type=\"QString\" value=\"Default\"/>\n"
        "    </group>\n"
        "    <group name=\"recent files\">\n"
        "        <setting name=\"file 1\" type=\"QString\" "
        "value=\"/Users/ann/plan.dwg\"/>\n"
        "    </group>\n"
        "</settings>\n";
    // As std::string, both texts are printed readably by gtest when they differ.
    EXPECT_EQ(Contents(Path("profile.xml")).toStdString(), expected.toStdString());
}

TEST_F(SettingsXmlFormat, EmptyStoreWritesAnEmptyRoot)
{
    EXPECT_EQ(WriteMap({}), QByteArray(kHeader) + "<settings/>\n");
}

TEST_F(SettingsXmlFormat, NamesDifferingOnlyInCaseShareOneElementAndTheLaterValueWins)
{
    // Written directly (as patch files are), the map keeps both spellings.
    const QByteArray file = WriteMap({{"X/A", 1}, {"x/a", QStringLiteral("later")}});
    EXPECT_EQ(file.count("<setting "), 1);
    EXPECT_EQ(file.count("<group "), 1);
    // The map is sorted by code unit, so "X/A" (X is 0x58) comes before "x/a" (x is 0x78). The
    // group element keeps the spelling met first, while the entry met second supplies type and
    // value.
    EXPECT_TRUE(file.contains("<group name=\"X\">"));
    EXPECT_TRUE(file.contains("type=\"QString\" value=\"later\""));

    // Through a store the later write wins and the file holds the lower-case names.
    auto store = Open("case.xml");
    store->Write<int>(L"x", L"a", 1);
    // Both writes address one key, so the 2 replaces the 1 instead of adding a second setting.
    store->Write<int>(L"X", L"A", 2);
    store->End();
    const QByteArray stored = Contents(Path("case.xml"));
    EXPECT_EQ(stored.count("<setting "), 1);
    EXPECT_TRUE(stored.contains("<group name=\"x\">")) << stored.constData();
    EXPECT_TRUE(stored.contains("<setting name=\"a\" type=\"int\" value=\"2\"/>"));
}

TEST_F(SettingsXmlFormat, DoubledAndTrailingSlashesLandInTheCleanPath)
{
    QSettings::SettingsMap read;
    // Both keys have to end up in one group: "a//b/" loses its empty parts and comes back as "a/b"
    // beside "a/c".
    ASSERT_TRUE(ReadMap(WriteMap({{"a//b/", 1}, {"a/c", 2}}), read));
    EXPECT_EQ(read, (QSettings::SettingsMap{{"a/b", 1}, {"a/c", 2}}));

    auto store = Open("slashes.xml");
    // Slashes on group and key are dropped too: "a/" with "/b/" is found again as "a" with "b",
    // and the key is listed without its slashes.
    store->Write<int>(L"a/", L"/b/", 5);
    EXPECT_EQ(store->Read<int>(L"a", L"b"), 5);
    EXPECT_EQ(store->GetKeys(L"a"), std::vector<CTqString>{CTqString(L"b")});
}

TEST_F(SettingsXmlFormat, ValueTextsAndTypeNames)
{
    struct Case
    {
        QVariant value;
        // A fragment that is searched for in the file, so a case may leave an attribute out, as
        // the one with control characters does with the type.
        const char* attributes;
    };
    // A third is written with 15 significant digits, so a double need not come back bit for bit.
    // Line breaks and tabs become character references because an XML parser turns raw ones in
    // attributes into spaces. The bytes 00 FF 61 62 give "AP9hYg=="; their length is passed
    // because the first is zero, and the literal is split so that "ab" is not read as part of the
    // hex escape.
    const Case cases[] = {
        {QVariant(-7), "type=\"int\" value=\"-7\""},
        {QVariant(4294967295u), "type=\"uint\" value=\"4294967295\""},
        {QVariant(qlonglong(-9000000000)), "type=\"qlonglong\" value=\"-9000000000\""},
        {QVariant(2.54), "type=\"double\" value=\"2.54\""},
        {QVariant(1.0 / 3.0), "type=\"double\" value=\"0.333333333333333\""},
        {QVariant(1e300), "type=\"double\" value=\"1e+300\""},
        {QVariant(true), "type=\"bool\" value=\"true\""},
        {QVariant(QStringLiteral("a<b&\"c\"")),
         "type=\"QString\" value=\"a&lt;b&amp;&quot;c&quot;\""},
        {QVariant(QStringLiteral("l1\nl2\tx\r")), "value=\"l1&#10;l2&#9;x&#13;\""},
        {QVariant(QByteArray("\x00\xff"
                             "ab",
                             4)),
         "type=\"QByteArray\" value=\"AP9hYg==\""},
        {QVariant::fromValue(short(-3)), "type=\"short\" value=\"-3\""},
        {QVariant::fromValue(18446744073709551615ul),
         "type=\"ulong\" value=\"18446744073709551615\""},
        {QVariant(), "type=\"\" value=\"\""},
    };
    for (const Case& c : cases)
    {
        const QByteArray file = WriteMap({{"k", c.value}});
        EXPECT_TRUE(file.contains(c.attributes)) << c.attributes << "\n" << file.constData();
    }
}

TEST_F(SettingsXmlFormat, ListsAreWrittenAsNumberedItems)
{
    // The inner list checks that numbering starts again at each level: its only item is
    // list_element_0 although it is itself list_element_2 of the outer list.
    const QVariantList list{1, QStringLiteral("two"), QVariantList{3.5}};
    const QByteArray file = WriteMap({{"g/list", list}});
    EXPECT_TRUE(file.contains(
        "    <group name=\"g\">\n"
        "        <setting name=\"list\" type=\"QVariantList\">\n"
        "            <setting name=\"list_element_0\" type=\"int\" value=\"1\"/>\n"
        "            <setting name=\"list_element_1\" type=\"QString\" value=\"two\"/>\n"
        "            <setting name=\"list_element_2\" type=\"QVariantList\">\n"
        "                <setting name=\"list_element_0\" type=\"double\" value=\"3.5\"/>\n"
        "            </setting>\n"
        "        </setting>\n"))
        << file.constData();

    QSettings::SettingsMap read;
    ASSERT_TRUE(ReadMap(file, read));
    // Reading has to restore the list under its one key, with order, item types and nesting, and
    // no keys for the single items.
    EXPECT_EQ(read, (QSettings::SettingsMap{{"g/list", list}}));
}

TEST_F(SettingsXmlFormat, ReaderTypeNamesAndAliases)
{
    struct Case
    {
        const char* type;
        const char* value;
        QVariant expected;
    };
    // The alias "qint64" yields the same type as "qlonglong". The 70000 would not fit a 16-bit
    // short, which shows that the reader leaves such a text alone and neither cuts nor drops it.
    const Case cases[] = {
        {"int", "42", QVariant(42)},
        {"uint", "4294967295", QVariant(4294967295u)},
        {"qlonglong", "-5", QVariant(qlonglong(-5))},
        {"qint64", "9000000000", QVariant(qlonglong(9000000000))},
        {"qulonglong", "18446744073709551615", QVariant(qulonglong(18446744073709551615ull))},
        {"double", "2.5", QVariant(2.5)},
        {"bool", "true", QVariant(true)},
        {"bool", "false", QVariant(false)},
        {"QString", "text", QVariant(QStringLiteral("text"))},
        // Kept as text: the typed reads convert them.
        {"short", "70000", QVariant(QStringLiteral("70000"))},
        {"ulong", "12", QVariant(QStringLiteral("12"))},
        {"", "x", QVariant(QStringLiteral("x"))},
        {"NoSuchType", "y", QVariant(QStringLiteral("y"))},
        // A text that does not convert to its type stays text.
        {"int", "twelve", QVariant(QStringLiteral("twelve"))},
    };
    for (const Case& c : cases)
    {
        // The setting lies directly below the root, so its key is the bare "k" without a group.
        const QByteArray file = QByteArray("<settings><setting name=\"k\" type=\"") + c.type +
                                "\" value=\"" + c.value + "\"/></settings>";
        QSettings::SettingsMap read;
        ASSERT_TRUE(ReadMap(file, read)) << c.type;
        EXPECT_EQ(read.value("k"), c.expected) << c.type << " " << c.value;
        // QVariant equality can hold between different numeric types, such as an int 42 and a
        // qlonglong 42, so the type is compared separately.
        EXPECT_EQ(read.value("k").typeId(), c.expected.typeId()) << c.type << " " << c.value;
    }
}

TEST_F(SettingsXmlFormat, ReaderIgnoresWhatTheStoreNeverWrites)
{
    // Any root tag, any element tag; list items without type and elements below a
    // plain value add nothing.
    const QByteArray file = "<?xml version=\"1.0\"?><root>"
                            "<folder name=\"g\"><item name=\"v\" type=\"int\" value=\"1\">"
                            "<setting name=\"hidden\" type=\"int\" value=\"2\"/></item>"
                            "<setting name=\"list\" type=\"QVariantList\">"
                            "<setting name=\"list_element_0\" type=\"int\" value=\"7\"/>"
                            "<setting name=\"list_element_1\" value=\"untyped\"/>"
                            "</setting></folder></root>";
    QSettings::SettingsMap read;
    ASSERT_TRUE(ReadMap(file, read));
    // The map is compared as a whole: the hidden setting must not appear under some other key, and
    // the untyped second item must leave no gap, so the list holds just the 7.
    EXPECT_EQ(read, (QSettings::SettingsMap{{"g/v", 1}, {"g/list", QVariantList{7}}}));
}

TEST_F(SettingsXmlFormat, DocumentsWithoutRootAreRejected)
{
    // In turn: no bytes, a prolog without an element, elements left open, plain text, a tag cut
    // off after a complete group, and a second root element, which XML does not allow.
    const QByteArray cases[] = {
        "",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- Warning! -->\n",
        "<settings><group name=\"a\">",
        "not xml at all",
        // Values read before the break must not be kept either.
        "<settings><group name=\"a\"><setting name=\"v\" type=\"int\" value=\"1\"/></group>"
        "<group name=",
        "<settings><setting name=\"v\" type=\"int\" value=\"1\"/></settings><second/>",
    };
    for (const QByteArray& bytes : cases)
    {
        QSettings::SettingsMap read;
        EXPECT_FALSE(ReadMap(bytes, read)) << bytes.constData();
        // On failure the map stays empty, so a caller cannot mistake the part before the break for
        // the full settings.
        EXPECT_TRUE(read.isEmpty());
    }
}

TEST_F(SettingsXmlFormat, GroupsNestedPastTheLimitAreRejected)
{
    const auto file = [](int groups)
    {
        // Nests the given number of groups around one setting. Each group adds one slash to the
        // key, so two groups give "g/g/v".
        return "<settings>" + QByteArray("<group name=\"g\">").repeated(groups) +
               "<setting name=\"v\" type=\"int\" value=\"7\"/>" +
               QByteArray("</group>").repeated(groups) + "</settings>";
    };
    // The root and the setting take two levels of the limit.
    const int most = CTqXmlDocumentReader::kMaxDepth - 2;
    QSettings::SettingsMap read;
    ASSERT_TRUE(ReadMap(file(most), read));
    ASSERT_EQ(read.size(), 1);
    EXPECT_EQ(read.firstKey().count(QLatin1Char('/')), most);
    EXPECT_EQ(read.first().toInt(), 7);

    // One group more finds the exact edge of the limit. The huge count stands for input on which a
    // reader recursing without a bound could exhaust the stack.
    for (const int groups : {most + 1, 100000})
    {
        // The map still holds the value of the accepted file, which would spoil the check for
        // emptiness.
        read.clear();
        EXPECT_FALSE(ReadMap(file(groups), read)) << groups;
        EXPECT_TRUE(read.isEmpty());
    }

    // Nesting past the limit below a value, or in list items, counts as well.
    const auto below = [](const QByteArray& open, const QByteArray& close, int levels)
    {
        // The root and the setting again use two levels, so kMaxDepth - 2 inner elements just fit
        // and one more is too many. With type "int" they lie below a plain value, with
        // "QVariantList" they are list items.
        return "<settings><setting name=\"v\" type=\"" + open + "\" value=\"7\">" +
               QByteArray("<x type=\"QVariantList\">").repeated(levels) +
               QByteArray("</x>").repeated(levels) + "</setting>" + close + "</settings>";
    };
    for (const QByteArray& type : {QByteArray("int"), QByteArray("QVariantList")})
    {
        read.clear();
        EXPECT_TRUE(ReadMap(below(type, "", CTqXmlDocumentReader::kMaxDepth - 2), read))
            << type.constData();
        read.clear();
        EXPECT_FALSE(ReadMap(below(type, "", CTqXmlDocumentReader::kMaxDepth - 1), read))
            << type.constData();
        EXPECT_TRUE(read.isEmpty());
    }
}

TEST_F(SettingsXmlFormat, TextsSurviveAsUtf8WithoutByteOrderMark)
{
    const QString text = QStringLiteral("Ünïcødé \u6F22\u5B57 \U0001F600 <&>\n\ttab");
    const QByteArray file = WriteMap({{"t", text}});
    EXPECT_FALSE(file.startsWith("\xEF\xBB\xBF"));
    // The characters stand in the file as raw UTF-8 bytes, not as numeric references.
    EXPECT_TRUE(file.contains(QStringLiteral("\u6F22\u5B57").toUtf8()));
    QSettings::SettingsMap read;
    ASSERT_TRUE(ReadMap(file, read));
    EXPECT_EQ(read.value("t").toString(), text);
}

TEST_F(SettingsXmlFormat, CharactersXmlCannotHoldDoNotSpoilTheFile)
{
    // XML 1.0 allows neither U+0001 nor U+001B, not even as references, so writing them as they
    // are would make the whole file unreadable, "good" included.
    const QByteArray file = WriteMap({{"bad", QString::fromUtf8("a\x01"
                                                                "b\x1b")},
                                      {"good", QStringLiteral("kept")}});
    QSettings::SettingsMap read;
    ASSERT_TRUE(ReadMap(file, read)) << file.constData();
    EXPECT_EQ(read.value("good").toString(), QStringLiteral("kept"));
    // Each forbidden character is replaced by one U+FFFD, so the text keeps its length and its
    // other characters.
    EXPECT_EQ(read.value("bad").toString(), QStringLiteral("a\uFFFDb\uFFFD"));
}

} // namespace
