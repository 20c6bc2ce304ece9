// The settings store: typed and result-buffer access, groups and keys, what survives a
// reload of the file, and what happens to files that cannot be read or written.

#include "SettingsTestSupport.h"

#include <Tq/CTqUtils.h>

#include <QDir>

#include <csignal>
#include <sys/resource.h>

namespace
{

using SettingsStore = SettingsTest;

TEST_F(SettingsStore, TypedValuesSurviveAReload)
{
    // Line breaks, a tab, quotes and markup are what an XML attribute loses or breaks on unless
    // they are escaped: a parser turns a bare line break or tab into a space.
    const QString text = QStringLiteral("line 1\nline 2\r\n\tindented \"quoted\" <&>");
    // The length is given because the data starts with a zero byte: four bytes plus the seven of "
    // binary" make 11.
    const QByteArray bytes("\x00\x01\xfe\xff binary", 11);
    auto store = Open("typed.xml");
    store->Write<bool>(L"g", L"bool", true);
    store->Write<bool>(L"g", L"boolFalse", false);
    store->Write<int>(L"g", L"int", -123456);
    // 4000000000 is above the int limit of 2147483647, so it is read back below as a 64-bit
    // integer.
    store->Write<unsigned int>(L"g", L"uint", 4000000000u);
    store->Write<double>(L"g", L"double", 2.54);
    store->Write<double>(L"g", L"tiny", 1.25e-300);
    store->Write<QString>(L"g", L"text", text);
    store->Write<QByteArray>(L"g", L"bytes", bytes);
    store->Write<OdString>(L"g", L"odstring", OdString(L"wide \u00e9"));
    store->Write<signed char>(L"g", L"char", static_cast<signed char>(-5));
    store->Write<short>(L"g", L"short", short(-12));
    // The largest signed 64-bit value, 2^63 - 1, and on the next line the largest unsigned one,
    // 2^64 - 1. The second reads as -1 through long long, and the cast back to unsigned restores
    // it.
    store->Write<unsigned long>(L"g", L"ulong", 9223372036854775807ul);
    store->Write<unsigned long>(L"g", L"ulongTop", 18446744073709551615ul);

    const auto reloaded = Reload(*store);
    EXPECT_TRUE(reloaded->Read<bool>(L"g", L"bool"));
    EXPECT_FALSE(reloaded->Read<bool>(L"g", L"boolFalse"));
    EXPECT_EQ(reloaded->Read<int>(L"g", L"int"), -123456);
    EXPECT_EQ(reloaded->Read<long long>(L"g", L"uint"), 4000000000LL);
    // Compared exactly and not within a tolerance: the stored text must carry enough digits to
    // give the same double again.
    EXPECT_EQ(reloaded->Read<double>(L"g", L"double"), 2.54);
    EXPECT_EQ(reloaded->Read<double>(L"g", L"tiny"), 1.25e-300);
    EXPECT_EQ(reloaded->Read<QString>(L"g", L"text"), text);
    EXPECT_EQ(reloaded->Read<QByteArray>(L"g", L"bytes"), bytes);
    EXPECT_EQ(reloaded->Read<OdString>(L"g", L"odstring"), OdString(L"wide \u00e9"));
    EXPECT_EQ(reloaded->Read<int>(L"g", L"char"), -5);
    EXPECT_EQ(reloaded->Read<short>(L"g", L"short"), -12);
    // A handle kept as unsigned long comes back through the 64-bit read.
    EXPECT_EQ(reloaded->Read<long long>(L"g", L"ulong"), 9223372036854775807LL);
    // Above 2^63 the bits survive: the caller takes them back as unsigned.
    EXPECT_EQ(static_cast<unsigned long>(reloaded->Read<long long>(L"g", L"ulongTop")),
              18446744073709551615ul);
}

TEST_F(SettingsStore, ValuesSetAgainAsTheyStandLeaveTheFileAlone)
{
    auto store = Open("again.xml");
    // Sets one value of several types, with only the short under the caller's control. A second
    // call with the same number therefore changes nothing, and another number changes exactly one
    // value.
    const auto writeAll = [&](short number)
    {
        store->Write<short>(L"g", L"short", number);
        store->Write<unsigned long>(L"g", L"ulong", 77ul);
        store->Write<int>(L"g", L"int", -5);
        store->Write<bool>(L"g", L"bool", true);
        store->Write<double>(L"g", L"double", 2.54);
        store->Write<QString>(L"g", L"text", QStringLiteral("a <b>"));
        store->Write<QByteArray>(L"g", L"bytes", QByteArray("\x00\x01", 2));
    };
    writeAll(12);
    store->End();
    const QString path = store->GetProfileFileName().toQString();
    // An old time on the file shows whether it was written again.
    const QDateTime old(QDate(2001, 2, 3), QTime(4, 5, 6));
    // The assertions return from this lambda only, so a failure here is reported but the test
    // itself runs on.
    const auto age = [&]
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
    };
    age();
    store->Begin();
    // The values read from the file may have another type than the ones set now, as a short comes
    // back as text. They must still be recognised as equal, or the file would be rewritten.
    writeAll(12);
    store->End();
    EXPECT_EQ(QFileInfo(path).lastModified(), old);

    store->Begin();
    writeAll(13);
    store->End();
    // One changed value is enough to have the file written, and the time moves on from 2001.
    EXPECT_NE(QFileInfo(path).lastModified(), old);
    store->Begin();
    EXPECT_EQ(store->Read<short>(L"g", L"short"), 13);
    // The text did not change in this round; it must still be in the file that was written for the
    // short.
    EXPECT_EQ(store->Read<QString>(L"g", L"text"), QStringLiteral("a <b>"));
}

TEST_F(SettingsStore, ValuesSetAgainKeepTheirTypesWhenTheFileIsWrittenAnyway)
{
    auto store = Open("types.xml");
    store->Write<short>(L"g", L"short", 12);
    store->Write<int>(L"g", L"int", 1);
    store->End();
    const QString path = store->GetProfileFileName().toQString();
    // The file gives the short back as its text; set again, it is held back, and
    // written as a short once another value has the file written.
    store->Begin();
    store->Write<short>(L"g", L"short", 12);
    // Changing the int from 1 to 2 forces the write. The short is set to the value it already has,
    // so on its own it would not have touched the file.
    store->Write<int>(L"g", L"int", 2);
    store->End();
    const QByteArray written = Contents(path);
    EXPECT_TRUE(written.contains(R"(name="short" type="short" value="12")")) << written.constData();
    EXPECT_TRUE(written.contains(R"(name="int" type="int" value="2")"));

    // A held value whose group goes afterwards stays gone.
    store->Begin();
    store->Write<short>(L"g", L"short", 12);
    // The order matters: if the held short were applied at the end without regard to the removal,
    // it would bring the group back.
    store->RemoveGroup(L"g");
    store->End();
    store->Begin();
    EXPECT_FALSE(store->HasKey(L"g", L"short"));
}

TEST_F(SettingsStore, ValueClassesAfterAReload)
{
    auto store = Open("types.xml");
    store->Write<bool>(L"g", L"bool", true);
    store->Write<int>(L"g", L"int", 1);
    store->Write<double>(L"g", L"double", 1.5);
    store->Write<QString>(L"g", L"text", QStringLiteral("x"));
    store->Write<QByteArray>(L"g", L"bytes", QByteArray("b"));
    store->Write<short>(L"g", L"short", short(7));
    store->Write<unsigned long>(L"g", L"ulong", 8ul);
    // Code 160 carries a 64-bit integer, and 2^40 does not fit in 32 bits, so a narrowed value
    // could not pass as the same class.
    OdResBufPtr int64 = OdResBuf::newRb(160, OdInt64(1) << 40);
    store->Write(L"g", L"int64", int64.get());

    const auto reloaded = Reload(*store);
    const struct
    {
        const wchar_t* key;
        CTqSettings::ValueType type;
    } cases[] = {
        {L"bool", CTqSettings::kTypeNone},    {L"int", CTqSettings::kTypeInt32},
        {L"int64", CTqSettings::kTypeInt64},  {L"double", CTqSettings::kTypeReal},
        {L"text", CTqSettings::kTypeText},    {L"bytes", CTqSettings::kTypeBytes},
        {L"short", CTqSettings::kTypeText},   {L"ulong", CTqSettings::kTypeText},
        {L"missing", CTqSettings::kTypeNone},
    };
    for (const auto& c : cases)
        EXPECT_EQ(reloaded->GetType(L"g", c.key), c.type) << CTqString(c.key).ansi_str();
    EXPECT_EQ(reloaded->Read<short>(L"g", L"short"), 7);
    EXPECT_EQ(reloaded->Read<long long>(L"g", L"ulong"), 8);
}

TEST_F(SettingsStore, ListsSurviveTheStoreRewritingTheFile)
{
    // A list with mixed types, a line break, binary data and another list inside, so nesting and
    // the type of each element have to survive.
    const QVariantList list{1, QStringLiteral("two\nlines"), QByteArray("\x01\x02"),
                            QVariantList{true, 2.5}};
    WriteFile(Path("lists.xml"), WriteMap({{"g/list", list}}));
    auto store = Open("lists.xml");
    // The list is a value under g. Its elements must not make it look like a group.
    EXPECT_FALSE(store->HasGroup(L"g/list"));
    // Writing an unrelated key makes the store rewrite the whole file, and the list has to be
    // carried along though this test never reads it through the store.
    store->Write<int>(L"g", L"other", 1);

    const auto reloaded = Reload(*store);
    EXPECT_EQ(reloaded->GetKeys(L"g"), (std::vector<CTqString>{L"list", L"other"}));
    QSettings::SettingsMap read;
    ASSERT_TRUE(ReadMap(Contents(reloaded->GetProfileFileName().toQString()), read));
    EXPECT_EQ(read.value("g/list"), list);
}

TEST_F(SettingsStore, IntegerReadsWrapToTheirWidth)
{
    auto store = Open("wrap.xml");
    store->Write<QString>(L"g", L"70000", QStringLiteral("70000"));
    store->Write<int>(L"g", L"65537", 65537);
    store->Write<QString>(L"g", L"bigText", QStringLiteral("18446744073709551615"));
    store->Write<double>(L"g", L"real", 2.6);
    store->Write<QString>(L"g", L"word", QStringLiteral("true"));
    store->Write<int>(L"g", L"flag", 5);

    // The low 16 bits are kept: 70000 - 65536 = 4464, and 65537 - 65536 = 1. A value out of range
    // is not clamped and does not become 0.
    EXPECT_EQ(store->Read<short>(L"g", L"70000"), 4464);
    EXPECT_EQ(store->Read<short>(L"g", L"65537"), 1);
    // The text is 2^64 - 1, which has all bits set, so it reads as -1 at both 32 and 64 bits.
    EXPECT_EQ(store->Read<int>(L"g", L"bigText"), -1);
    EXPECT_EQ(store->Read<long long>(L"g", L"bigText"), -1);
    // A real is rounded and not cut off: 2.6 gives 3.
    EXPECT_EQ(store->Read<int>(L"g", L"real"), 3);
    // The word true is not a number, so the integer read gives 0 while the bool read of the same
    // key gives true.
    EXPECT_EQ(store->Read<int>(L"g", L"word"), 0);
    EXPECT_TRUE(store->Read<bool>(L"g", L"word"));

    // A flag stored as 5 reads as true and as the same integer, and is written back so.
    const auto reloaded = Reload(*store);
    EXPECT_TRUE(reloaded->Read<bool>(L"g", L"flag"));
    const int flag = reloaded->Read<int>(L"g", L"flag");
    EXPECT_EQ(flag, 5);
    reloaded->Write<int>(L"g", L"flag", flag);
    EXPECT_EQ(Reload(*reloaded)->Read<int>(L"g", L"flag"), 5);
}

TEST_F(SettingsStore, MissingKeysGiveEmptyValues)
{
    // A missing key reads as the empty or zero value of the type asked for, and so does text that
    // is not a number. Callers that must tell a missing key from a stored 0 have to ask HasKey.
    auto store = Open("missing.xml");
    EXPECT_EQ(store->Read<QString>(L"g", L"k"), QString());
    EXPECT_EQ(store->Read<OdString>(L"g", L"k"), OdString());
    EXPECT_EQ(store->Read<double>(L"g", L"k"), 0.0);
    EXPECT_EQ(store->Read<short>(L"g", L"k"), 0);
    EXPECT_EQ(store->Read<int>(L"g", L"k"), 0);
    EXPECT_FALSE(store->Read<bool>(L"g", L"k"));
    EXPECT_EQ(store->Read<long long>(L"g", L"k"), 0);
    EXPECT_TRUE(store->Read<QByteArray>(L"g", L"k").isEmpty());
    EXPECT_FALSE(store->HasKey(L"g", L"k"));
    store->Write<QString>(L"g", L"notNumber", QStringLiteral("abc"));
    EXPECT_EQ(store->Read<int>(L"g", L"notNumber"), 0);
    EXPECT_EQ(store->Read<double>(L"g", L"notNumber"), 0.0);
}

TEST_F(SettingsStore, ResultBufferReadsByStoredValue)
{
    auto store = Open("rbread.xml");
    store->Write<int>(L"g", L"int", -9);
    store->Write(L"g", L"int64", OdResBuf::newRb(160, OdInt64(-(OdInt64(1) << 50))).get());
    store->Write<double>(L"g", L"real", 0.5);
    store->Write<QString>(L"g", L"text", QStringLiteral("abc"));
    store->Write<QByteArray>(L"g", L"bytes", QByteArray("\x01\x02\x03", 3));

    // The stored value decides the type of the buffer. The requested type is deliberately a
    // different one in several of these reads: asking for text still gives the -9 as a long.
    EXPECT_EQ(*store->Read(L"g", L"int", CTqSettings::kTypeText),
              *OdResBuf::newRb(OdResBuf::kRtLong, -9));
    EXPECT_EQ(*store->Read(L"g", L"int64", CTqSettings::kTypeNone),
              *OdResBuf::newRb(160, -(OdInt64(1) << 50)));
    EXPECT_EQ(*store->Read(L"g", L"real", CTqSettings::kTypeInt32),
              *OdResBuf::newRb(OdResBuf::kRtDouble, 0.5));
    EXPECT_EQ(*store->Read(L"g", L"text", CTqSettings::kTypeInt32),
              *OdResBuf::newRb(OdResBuf::kRtString, OdString(L"abc")));
    const OdResBufPtr bytes = store->Read(L"g", L"bytes", CTqSettings::kTypeNone);
    // Binary data is returned under type code 310, and its content is compared through the chunk.
    EXPECT_EQ(bytes->restype(), 310);
    EXPECT_EQ(CTqUtils::ConvertToByteArray(bytes->getBinaryChunk()), QByteArray("\x01\x02\x03", 3));
}

TEST_F(SettingsStore, ResultBufferReadsOfMissingOrOtherValuesFollowTheRequest)
{
    auto store = Open("rbdefault.xml");
    store->Write<bool>(L"g", L"bool", true); // a value without a buffer form
    const struct
    {
        // Kept as a plain int so that 9 and -1, which are not among the value types 0 to 5, can be
        // tried as well. Both give a kRtNone buffer.
        int requested;
        OdResBufPtr expected;
    } cases[] = {
        {0, OdResBuf::newRb(OdResBuf::kRtNone)},
        {1, OdResBuf::newRb(OdResBuf::kRtLong, 0)},
        {2, OdResBuf::newRb(160, OdInt64(0))},
        {3, OdResBuf::newRb(OdResBuf::kRtDouble, 0.0)},
        {4, OdResBuf::newRb(OdResBuf::kRtString, OdString(L""))},
        {5, OdResBuf::newRb(310)},
        {9, OdResBuf::newRb(OdResBuf::kRtNone)},
        {-1, OdResBuf::newRb(OdResBuf::kRtNone)},
    };
    for (const auto& c : cases)
    {
        const auto requested = static_cast<CTqSettings::ValueType>(c.requested);
        // The bool exists but has no buffer form, so it must give the same default as the missing
        // key for each requested type.
        for (const wchar_t* key : {L"missing", L"bool"})
        {
            const OdResBufPtr read = store->Read(L"g", key, requested);
            // Even a read that finds nothing returns a buffer and not null. The assertion stops
            // the test before the next line would dereference a null one.
            ASSERT_TRUE(read.get());
            EXPECT_EQ(*read, *c.expected) << "requested " << c.requested;
        }
    }
    EXPECT_EQ(store->Read(L"g", L"missing", CTqSettings::kTypeBytes)->getBinaryChunk().size(), 0u);
}

TEST_F(SettingsStore, ResultBufferWritesByClassOfTheTypeCode)
{
    OdBinaryData chunk;
    chunk.push_back(0xAB);
    // The second byte is zero, so a copy that treated the chunk as a C string would lose it.
    chunk.push_back(0x00);
    OdResBufPtr binary = OdResBuf::newRb(310);
    binary->setBinaryChunk(chunk);
    OdResBufPtr boolean = OdResBuf::newRb(290);
    boolean->setBool(true);
    OdResBufPtr int8 = OdResBuf::newRb(280);
    int8->setInt8(-3);
    OdResBufPtr int16 = OdResBuf::newRb(70);
    int16->setInt16(-300);
    OdResBufPtr shortCode = OdResBuf::newRb(OdResBuf::kRtShort);
    shortCode->setInt16(12);

    const struct
    {
        const wchar_t* key;
        OdResBufPtr buffer;
        // The type of the variant also selects the check after the reload. An invalid variant
        // means that the write must leave no key behind.
        QVariant stored; // invalid: nothing stored
    } cases[] = {
        {L"text", OdResBuf::newRb(OdResBuf::kRtString, OdString(L"t")), QStringLiteral("t")},
        {L"text1000", OdResBuf::newRb(1000, OdString(L"x")), QStringLiteral("x")},
        {L"bool", boolean, 1},
        {L"int8", int8, -3},
        {L"int16", int16, -300},
        {L"rtshort", shortCode, 12},
        {L"int32", OdResBuf::newRb(OdResBuf::kRtLong, -70000), -70000},
        {L"real", OdResBuf::newRb(OdResBuf::kRtDouble, 1.5), 1.5},
        {L"angle", OdResBuf::newRb(OdResBuf::kRtAngle, 0.25), 0.25},
        {L"binary", binary, QByteArray("\xAB\x00", 2)},
        {L"int64", OdResBuf::newRb(160, OdInt64(-5)), qlonglong(-5)},
        {L"name", OdResBuf::newRb(1, OdString(L"n")), QVariant()},
        {L"layer", OdResBuf::newRb(8, OdString(L"0")), QVariant()},
        {L"point", OdResBuf::newRb(OdResBuf::kRtPoint), QVariant()},
        {L"handle", OdResBuf::newRb(320), QVariant()},
        {L"id", OdResBuf::newRb(330), QVariant()},
        {L"none", OdResBuf::newRb(OdResBuf::kRtNone), QVariant()},
    };
    // Small integers and the bool are widened to a 32-bit integer, and an angle is kept as a plain
    // double. Codes such as 1, 8, 320 and 330 are ignored even where the buffer holds text.
    auto store = Open("rbwrite.xml");
    for (const auto& c : cases)
        store->Write(L"g", c.key, c.buffer.get());
    // A null buffer is accepted and stores nothing.
    store->Write(L"g", L"null", nullptr);

    const auto reloaded = Reload(*store);
    for (const auto& c : cases)
    {
        const std::string key = CTqString(c.key).ansi_str();
        EXPECT_EQ(reloaded->HasKey(L"g", c.key), c.stored.isValid()) << key;
        if (!c.stored.isValid())
            continue;
        switch (c.stored.typeId())
        {
        case QMetaType::Int:
            // Checks the class as well as the number, so the int8 of -3 must really be held as a
            // 32-bit integer and not as text that happens to convert.
            EXPECT_EQ(reloaded->GetType(L"g", c.key), CTqSettings::kTypeInt32) << key;
            EXPECT_EQ(reloaded->Read<int>(L"g", c.key), c.stored.toInt()) << key;
            break;
        case QMetaType::Double:
            EXPECT_EQ(reloaded->Read<double>(L"g", c.key), c.stored.toDouble()) << key;
            break;
        case QMetaType::LongLong:
            EXPECT_EQ(reloaded->GetType(L"g", c.key), CTqSettings::kTypeInt64) << key;
            EXPECT_EQ(reloaded->Read<long long>(L"g", c.key), c.stored.toLongLong()) << key;
            break;
        case QMetaType::QByteArray:
            EXPECT_EQ(reloaded->Read<QByteArray>(L"g", c.key), c.stored.toByteArray()) << key;
            break;
        default:
            EXPECT_EQ(reloaded->Read<QString>(L"g", c.key), c.stored.toString()) << key;
        }
    }
    EXPECT_FALSE(reloaded->HasKey(L"g", L"null"));
    // A boolean buffer reads back as a 32-bit integer buffer.
    EXPECT_EQ(*reloaded->Read(L"g", L"bool", CTqSettings::kTypeNone),
              *OdResBuf::newRb(OdResBuf::kRtLong, 1));
}

TEST_F(SettingsStore, GroupsAndKeysIgnoreLetterCase)
{
    auto store = Open("groups.xml");
    store->Write<int>(L"a/B", L"k", 1);
    store->Write<int>(L"a", L"Key2", 2);
    store->Write<int>(L"a", L"key1", 3);
    store->Write<int>(L"Z", L"k", 4);
    // An empty group name stands for the top level. A key there is listed by GetKeys with an empty
    // group but is not itself a group.
    store->Write<int>(L"", L"top", 5);

    EXPECT_TRUE(store->HasGroup(L"a/b"));
    EXPECT_TRUE(store->HasGroup(L"A/b"));
    EXPECT_TRUE(store->HasGroup(L"a", L"B"));
    EXPECT_TRUE(store->HasGroup(L"z"));
    // The key k lies in a/B and not in a, and a key is no group in any case. Likewise b is found
    // only below a, not at the top.
    EXPECT_FALSE(store->HasGroup(L"a/k"));
    EXPECT_FALSE(store->HasGroup(L"b"));
    EXPECT_FALSE(store->HasGroup(L"top"));
    EXPECT_TRUE(store->HasKey(L"A", L"KEY1"));
    EXPECT_EQ(store->Read<int>(L"A/b", L"K"), 1);
    // Names come back in lower case and sorted, whatever way they were written: Z is listed as z,
    // and key1 precedes key2 although it was written later.
    EXPECT_EQ(store->GetGroups(L""), (std::vector<CTqString>{L"a", L"z"}));
    EXPECT_EQ(store->GetGroups(L"A"), (std::vector<CTqString>{L"b"}));
    EXPECT_EQ(store->GetKeys(L"a"), (std::vector<CTqString>{L"key1", L"key2"}));
    EXPECT_EQ(store->GetKeys(L""), (std::vector<CTqString>{L"top"}));

    // Names beyond ASCII fold as well; characters next to the letters stay as they are.
    store->Write<int>(L"\u00C4rger", L"Gr\u00D6SSE", 6);
    store->Write<int>(L"[@]", L"`{Z}`", 7);
    EXPECT_EQ(store->Read<int>(L"\u00E4RGER", L"gr\u00F6sse"), 6);
    EXPECT_EQ(store->Read<int>(L"[@]", L"`{z}`"), 7);
    // In ASCII, [ and @ differ from { and ` by the same single bit that separates upper from lower
    // case. Folding by that bit alone would make these groups the same.
    EXPECT_FALSE(store->HasKey(L"{`}", L"@Z["));

    // A file written by hand with other letter case is found all the same.
    WriteFile(Path("mixed.xml"), "<settings><group name=\"Recent Files\">"
                                 "<setting name=\"File 1\" type=\"QString\" value=\"/a.dxf\"/>"
                                 "</group></settings>");
    const auto mixed = Open("mixed.xml");
    EXPECT_TRUE(mixed->HasGroup(L"recent files"));
    EXPECT_EQ(mixed->Read<QString>(L"RECENT FILES", L"file 1"), QStringLiteral("/a.dxf"));

    store->End();
    // A closed store answers as if it had no groups, although the file still holds them.
    EXPECT_FALSE(store->HasGroup(L"a/b"));
    EXPECT_FALSE(store->HasGroup(L"a", L"b"));
}

TEST_F(SettingsStore, Removal)
{
    auto store = Open("remove.xml");
    store->Write<int>(L"g", L"a", 1);
    store->Write<int>(L"g", L"b", 2);
    store->Write<int>(L"g/sub", L"c", 3);
    store->Write<int>(L"h", L"d", 4);
    store->Write<int>(L"", L"top", 5);

    // Removal ignores letter case like the lookups do, and takes only the named key.
    store->RemoveKey(L"G", L"A");
    EXPECT_FALSE(store->HasKey(L"g", L"a"));
    EXPECT_TRUE(store->HasKey(L"g", L"b"));
    store->RemoveKey(L"", L"top");
    EXPECT_FALSE(store->HasKey(L"", L"top"));
    // An empty key removes the whole group with its subgroups, so g/sub goes too. The group h must
    // stay.
    store->RemoveKey(L"g", L"");
    EXPECT_FALSE(store->HasGroup(L"g"));
    EXPECT_FALSE(store->HasKey(L"g/sub", L"c"));
    EXPECT_TRUE(store->HasKey(L"h", L"d"));

    // The subgroup is put back first, so that RemoveGroup also has something below g to remove.
    store->Write<int>(L"g/sub", L"c", 3);
    store->RemoveGroup(L"G");
    EXPECT_FALSE(store->HasGroup(L"g"));
    EXPECT_TRUE(store->HasKey(L"h", L"d"));

    const auto reloaded = Reload(*store);
    // Only h is left in the reopened file, which shows that the removals were written and did not
    // just affect the open store.
    EXPECT_EQ(reloaded->GetGroups(L""), (std::vector<CTqString>{L"h"}));
}

TEST_F(SettingsStore, FlushWritesAndReopens)
{
    auto store = Open("flush.xml");
    store->Write<QString>(L"g", L"k", QStringLiteral("v"));
    store->Flush();
    EXPECT_TRUE(store->IsOpen());
    // Looks at the file itself: a read through the store would also succeed if the value were
    // still only in memory.
    EXPECT_TRUE(Contents(Path("flush.xml")).contains("value=\"v\""));
    EXPECT_EQ(store->Read<QString>(L"g", L"k"), QStringLiteral("v"));
    EXPECT_EQ(store->GetScope(), QSettings::UserScope);
    EXPECT_FALSE(store->IsBackupCopy());
}

TEST_F(SettingsStore, EmptinessOfOpenAndClosedStores)
{
    auto store = Open("empty.xml");
    EXPECT_TRUE(store->IsEmpty());
    store->Write<int>(L"g", L"k", 1);
    EXPECT_FALSE(store->IsEmpty());
    store->End();
    // Emptiness is also answered for a closed store. The file still has a value, so End must not
    // make the store look empty.
    EXPECT_FALSE(store->IsEmpty());
    EXPECT_FALSE(store->IsOpen());

    WriteFile(Path("zero.xml"), "");
    // A file of no bytes and one with only a declaration and a comment both lack a root element,
    // and both count as an empty store.
    EXPECT_TRUE(Open("zero.xml")->IsEmpty());
    WriteFile(Path("noroot.xml"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- Warning! -->\n");
    EXPECT_TRUE(Open("noroot.xml")->IsEmpty());
}

TEST_F(SettingsStore, BareNamesAreResolvedThroughTheResolver)
{
    // Static, so that the resolver below can use it without a capture.
    static QString s_target;
    s_target = Path("resolved.xml");
    // Answers only for this one name with the backup flag set. If the store passed another name or
    // dropped the flag, it would get an empty path and the file checked below would not be
    // written.
    CTqSettingsImpl::SetFileNameResolver(
        [](QSettings::Scope, const CTqString& name, bool backup) -> CTqString
        { return name == CTqString(L"MyProfile") && backup ? CTqString(s_target) : CTqString(); });
    {
        // There is no End or Flush here: leaving the block destroys the store, and that has to
        // write the file while the resolver is still set.
        CTqSettingsImpl store(QSettings::UserScope, CTqString(L"MyProfile"), true);
        store.Write<int>(L"g", L"k", 1);
    }
    // The resolver is shared by all stores of the process, so it is cleared again for the tests
    // that follow.
    CTqSettingsImpl::SetFileNameResolver(nullptr);
    EXPECT_TRUE(Contents(s_target).contains("name=\"k\""));
}

// A file that exists but does not parse is moved aside before anything can replace
// it, and the store that opened it says so once.
TEST_F(SettingsStore, UnreadableFileIsSetAsideNotOverwritten)
{
    // Cut off before the closing tags. The name in it is still readable by a person, which is why
    // the content must be kept.
    const QByteArray broken = "<?xml version=\"1.0\"?>\n<settings>\n    <group name=\"profile\">\n"
                              "        <setting name=\"name\" type=\"QString\" value=\"Mine\"/>\n";
    WriteFile(Path("profile.xml"), broken);

    auto store = Open("profile.xml");
    EXPECT_TRUE(store->IsEmpty());
    const QString aside = store->GetSetAsideFileName().toQString();
    ASSERT_FALSE(aside.isEmpty());
    EXPECT_TRUE(QFileInfo(aside).fileName().startsWith(QStringLiteral("profile.xml.corrupt-")))
        << aside.toStdString();
    // The copy stays in the folder of the original file, where the user can find it.
    EXPECT_EQ(QFileInfo(aside).absolutePath(), QFileInfo(Path("profile.xml")).absolutePath());
    EXPECT_EQ(Contents(aside), broken);

    store->Write<QString>(L"profile", L"name", QStringLiteral("Default"));
    store->Flush();
    // The name is reported only until the flush reopens the file. The copy itself stays as it was,
    // and profile.xml now holds the new value.
    EXPECT_TRUE(store->GetSetAsideFileName().isNull());
    EXPECT_EQ(Contents(aside), broken);
    EXPECT_TRUE(Contents(Path("profile.xml")).contains("value=\"Default\""));

    // Broken again between two opens: a second copy, the first one untouched.
    store->End();
    WriteFile(Path("profile.xml"), "garbage");
    auto again = Open("profile.xml");
    const QString secondAside = again->GetSetAsideFileName().toQString();
    ASSERT_FALSE(secondAside.isEmpty());
    // The second copy needs a name of its own; reusing the first one would destroy the content
    // saved earlier.
    EXPECT_NE(secondAside, aside);
    EXPECT_EQ(Contents(secondAside), QByteArray("garbage"));
    EXPECT_EQ(Contents(aside), broken);
}

TEST_F(SettingsStore, FileBrokenWhileTheStoreIsOpenIsSetAsideBeforeTheWrite)
{
    auto store = Open("open.xml");
    store->Write<int>(L"g", L"k", 1);
    store->Flush();
    // Left unwritten on purpose: with this change pending, End has to write the file, and it meets
    // the broken content put there in the meantime.
    store->Write<int>(L"g", L"k2", 2);
    const QByteArray broken = "<settings><group name=\"g\">  edited by hand";
    WriteFile(Path("open.xml"), broken);
    // The file parsed when the store opened it, so the check has to be made again at the time of
    // the write.
    store->End();

    const QStringList files = QDir(m_dir.path()).entryList({"open.xml.corrupt-*"}, QDir::Files);
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(Contents(Path(files[0])), broken);
    // The store that opens the file next hears of it.
    EXPECT_EQ(Open("open.xml")->GetSetAsideFileName().toQString(), Path(files[0]));
}

TEST_F(SettingsStore, EmptyOrBlankFilesAreNotSetAside)
{
    WriteFile(Path("blank.xml"), "  \n");
    auto store = Open("blank.xml");
    EXPECT_TRUE(store->IsEmpty());
    EXPECT_TRUE(store->GetSetAsideFileName().isNull());
    // Listing the whole folder shows that no copy was made under any other name either.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{"blank.xml"});
}

// A write that fails part-way (here: the file-size limit) leaves the old file as it was.
TEST_F(SettingsStore, FailedWriteKeepsThePreviousFile)
{
    auto store = Open("keep.xml");
    store->Write<QString>(L"g", L"k", QStringLiteral("old"));
    store->End();
    const QByteArray before = Contents(Path("keep.xml"));
    ASSERT_FALSE(before.isEmpty());

    store->Begin();
    // With 20000 characters the new file cannot fit in the 4096 bytes allowed below, so the write
    // is sure to fail part-way.
    store->Write<QString>(L"g", L"k", QString(20000, QLatin1Char('n')));
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the limit raises SIGXFSZ, which ends the process by default. Ignored, it turns
    // into a failed write that the store can handle.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again afterwards.
    limited.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    store->End();
    // Restored before the checks, so that the limit does not affect files written after this
    // point.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(Contents(Path("keep.xml")), before);
    // Besides the old file, nothing may remain: a half-written temporary file would show up here.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{"keep.xml"});
}

TEST_F(SettingsStore, PreferenceLoadFallsBackToTheDefault)
{
    auto store = Open("prefs.xml");
    store->Write<QString>(L"preferences_user", L"Name", QStringLiteral("stored"));
    QString value;
    // Group and key are given in another letter case than they were written in, and the stored
    // value must still win over the default.
    tqPreferenceImplLoad<QString>(L"name", QStringLiteral("dflt"), value, L"Preferences_User",
                                  store.get());
    EXPECT_EQ(value, QStringLiteral("stored"));
    // The variable still holds the text from the first load. A missing key must replace it with
    // the default and not leave it as it is.
    tqPreferenceImplLoad<QString>(L"other", QStringLiteral("dflt"), value, L"preferences_user",
                                  store.get());
    EXPECT_EQ(value, QStringLiteral("dflt"));
    tqPreferenceImplLoad<QString>(L"name", QStringLiteral("dflt"), value, L"nogroup", store.get());
    EXPECT_EQ(value, QStringLiteral("dflt"));
}

} // namespace
