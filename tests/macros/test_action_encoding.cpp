// The encoded form of recorded values: the byte layout of each result-buffer type,
// what reads back and what does not, bytes that end early, and the Base64 text form.

#include "test_action_records_support.h"

#include "macros/TqActionSaver.h"
#include "macros/TqUserInteractionImpl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace macrotest;

namespace
{
// Checks the byte form of recorded values in both directions, largely against hex written out by
// hand. The tests build a buffer, pass it through one shared saver, and compare either the bytes
// or a description of what is read back. Fixed hex is needed beside the round trips, because a
// layout error made the same way on both sides would cancel out. The last two tests turn to
// variants, which save and load their own bytes.
class ActionEncoding : public RecordFixture
{
protected:
    QByteArray encode(OdSmartPtr<OdResBuf> buffer) const { return saver.ResBuf2ByteArray(buffer); }
    OdSmartPtr<OdResBuf> decodeHex(const char* hex) const
    {
        QByteArray bytes = QByteArray::fromHex(hex);
        return saver.ByteArray2ResBuf(bytes);
    }
    OdSmartPtr<OdResBuf> roundTrip(OdSmartPtr<OdResBuf> buffer) const
    {
        QByteArray bytes = encode(buffer);
        return saver.ByteArray2ResBuf(bytes);
    }

    CTqUserInteractionImpl saver;
};

// Compares the stored bytes because == calls -0.0 and 0.0 equal and would hide a lost sign.
bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof(double)) == 0;
}

// The type comes first as a four-byte big-endian signed integer: 5001 is 00001389 and -5002 is
// ffffec76. A real adds 8 bytes, a point 24, type 5010 a four-byte integer, and text a byte count
// with its UTF-16 units, so "abc" has count 6. Type 5003 loses its value 7 and, like the other
// positive types without payload here, reads back as no buffer; the negative types in the table
// come back bare.
TEST_F(ActionEncoding, EachTypeHasItsFixedLayout)
{
    const struct
    {
        OdSmartPtr<OdResBuf> buffer;
        const char* hex;
        QStringList decoded; // empty: no buffer
    } cases[] = {
        {real(5001, 0.5), "000013893fe0000000000000", {"5001:0.5"}},
        {real(5004, 0.5), "0000138c3fe0000000000000", {"5004:0.5"}},
        {point(1, 2, 0),
         "00001391"
         "3ff0000000000000"
         "4000000000000000"
         "0000000000000000",
         {"5009:1,2,0"}},
        {text(5005, L"abc"), "0000138d00000006006100620063", {"5005:abc"}},
        {OdResBuf::newRb(5010, -1), "00001392ffffffff", {"5010:-1"}},
        {OdResBuf::newRb(5003, 7), "0000138b", {}},
        {OdResBuf::newRb(5002), "0000138a", {}},
        {OdResBuf::newRb(5006), "0000138e", {}},
        {OdResBuf::newRb(5007), "0000138f", {}},
        {real(5008, 1.0), "00001390", {}},
        {OdResBuf::newRb(5100), "000013ec", {}},
        {OdResBuf::newRb(-5002), "ffffec76", {"-5002"}},
        {OdResBuf::newRb(-5001), "ffffec77", {"-5001"}},
        // A keyword keeps only its type.
        {text(-5005, L"Undo"), "ffffec73", {"-5005"}},
        {OdResBuf::newRb(70, 3), "00000046", {}},
    };
    for (const auto& c : cases)
    {
        const QByteArray bytes = encode(c.buffer);
        EXPECT_EQ(bytes.toHex(), QByteArray(c.hex)) << c.hex;
        EXPECT_EQ(describe(roundTrip(c.buffer)), c.decoded) << c.hex;
    }
}

TEST_F(ActionEncoding, PointsComeBackBitForBit)
{
    // 0.1 has no exact binary form and the large and small exponents do not fit a float, so a
    // detour through short decimal text or single precision would show.
    const double values[][3] = {{1, 2, 0}, {-0.0, 0.1, 1e-300}, {M_PI, -1e308, 123456.789}};
    for (const auto& v : values)
    {
        const OdSmartPtr<OdResBuf> back = roundTrip(point(v[0], v[1], v[2]));
        ASSERT_FALSE(back.isNull());
        const OdGePoint3d p = back->getPoint3d();
        EXPECT_TRUE(sameBits(p.x, v[0]) && sameBits(p.y, v[1]) && sameBits(p.z, v[2]));
    }
    EXPECT_TRUE(sameBits(roundTrip(real(5001, -0.0))->getDouble(), -0.0));
}

TEST_F(ActionEncoding, TextsTravelAsUtf16)
{
    // One character outside the Basic Multilingual Plane is a surrogate pair.
    const QByteArray emoji = encode(text(5005, L"\U0001F600"));
    // The count is in bytes, not characters: U+1F600 becomes the two units d83d and de00, so it
    // reads 4.
    EXPECT_EQ(emoji.toHex(), QByteArray("0000138d00000004d83dde00"));
    EXPECT_EQ(CTqString(roundTrip(text(5005, L"\U0001F600"))->getString()).std_wstr(),
              std::wstring(L"\U0001F600"));
    const OdSmartPtr<OdResBuf> empty = roundTrip(text(5005, L""));
    // An empty text is still a buffer of type 5005, which differs from the empty list that means
    // no buffer.
    EXPECT_EQ(describe(empty), QStringList{"5005:"});
    // The null marker reads as the empty text.
    EXPECT_EQ(describe(decodeHex("0000138dffffffff")), QStringList{"5005:"});
}

TEST_F(ActionEncoding, OnlyTheFirstNodeIsEncoded)
{
    OdSmartPtr<OdResBuf> chain = point(1, 2, 0);
    chain->setNext(text(5005, L"more").get());
    // 28 is 4 bytes of type plus three reals of 8; the linked text would have added 4 + 4 + 8
    // more.
    EXPECT_EQ(encode(chain).size(), 28);
}

TEST_F(ActionEncoding, ShortOrDamagedBytesGiveEmptyValues)
{
    // Without four bytes of type there is no buffer. With a known type, the buffer exists and
    // whatever part is incomplete takes its zero or empty value: x stays 1 when y and z are
    // missing, but a text announcing 6 bytes and holding 4 gives nothing, not "ab".
    const struct
    {
        const char* hex;
        QStringList decoded;
    } cases[] = {
        {"", {}},
        {"0000", {}},
        {"000013", {}},
        {"00001389", {"5001:0"}},                     // real missing
        {"000013893fe0", {"5001:0"}},                 // real cut short
        {"000013913ff0000000000000", {"5009:1,0,0"}}, // y and z missing
        {"00001392ff", {"5010:0"}},
        {"0000138d0000000600610062", {"5005:"}}, // text cut short
        {"0000138d00000003006100", {"5005:"}},   // odd byte count
        {"0000138d", {"5005:"}},
        {"deadbeef", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(describe(decodeHex(c.hex)), c.decoded) << c.hex;
}

TEST_F(ActionEncoding, TextFormIsBase64SkippingStrayCharacters)
{
    // 28 bytes need ten groups of three, the last one padded, at four characters each; the 12
    // bytes of a real fill four groups exactly.
    EXPECT_EQ(CTqActionSaver::ToText(encode(point(1, 2, 0))).size(), 40);
    EXPECT_EQ(CTqActionSaver::ToText(encode(real(5001, 2.0))).size(), 16);
    EXPECT_EQ(CTqActionSaver::ToText(encode(OdResBuf::newRb(-5002))), QStringLiteral("///sdg=="));

    const QString clean = CTqActionSaver::ToText(encode(real(5001, 0.5)));
    QString damaged = clean;
    damaged.insert(4, QStringLiteral(" \n\t!*"));
    EXPECT_EQ(CTqActionSaver::FromText(damaged), CTqActionSaver::FromText(clean));
    QByteArray bytes = CTqActionSaver::FromText(QStringLiteral(""));
    EXPECT_TRUE(saver.ByteArray2ResBuf(bytes).isNull());
}

TEST_F(ActionEncoding, PropertyValuesRoundTripThroughTheirBytes)
{
    const CTqVariant values[] = {CTqVariant(),
                                 CTqVariant(true),
                                 CTqVariant(-7),
                                 CTqVariant(0.25),
                                 CTqVariant(L"Walls & doors\n"),
                                 CTqVariant(L""),
                                 CTqVariant(OdGePoint3d(1, -2, 3.5)),
                                 CTqVariant(OdDbHandle(OdUInt64(0x2A)))};
    for (const CTqVariant& value : values)
    {
        // Starting from 99, which is not among the values, shows that Load replaces the old
        // content, also when the saved value is empty.
        CTqVariant back(99);
        EXPECT_TRUE(back.Load(value.Save(), nullptr));
        EXPECT_EQ(back, value) << int(value.GetType());
    }
    // Equality includes the type, so the comparison above would notice an integer that came back
    // as a real.
    EXPECT_NE(CTqVariant(1), CTqVariant(1.0));
    EXPECT_NE(CTqVariant(L"1"), CTqVariant(1));
}

TEST_F(ActionEncoding, DamagedPropertyBytesLoadAsEmpty)
{
    CTqVariant value(5);
    EXPECT_TRUE(value.Load(QByteArray(), nullptr));
    EXPECT_TRUE(value.IsEmpty());
    for (const char* hex :
         {"00", "00000002", "0000000200", "000000633fe0", "00000004ffffff", "0000000500000000"})
    {
        CTqVariant damaged(5);
        // A failed Load must also clear the value; keeping the old 5 would pass off stale data as
        // loaded.
        EXPECT_FALSE(damaged.Load(QByteArray::fromHex(hex), nullptr)) << hex;
        EXPECT_TRUE(damaged.IsEmpty()) << hex;
    }
}

} // namespace
