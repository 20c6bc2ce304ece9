#include <OdRoot/OdDbHandle.h>
#include <OdRoot/OdDxfCode.h>
#include <OdRoot/OdRound.h>

#include <gtest/gtest.h>

TEST(OdDbHandle, HexTextBothWays)
{
    const struct
    {
        OdUInt64 value;
        const OdChar* text;
    } cases[] = {{0, L"0"},
                 {0x1F, L"1F"},
                 {0x20000, L"20000"},
                 {0xABCDEF0123456789ull, L"ABCDEF0123456789"}};
    for (const auto& c : cases)
    {
        EXPECT_STREQ(OdDbHandle(c.value).ascii().c_str(), c.text);
        EXPECT_EQ(OdUInt64(OdDbHandle(c.text)), c.value);
    }
    EXPECT_EQ(OdUInt64(OdDbHandle("1f")), 0x1Fu);
    EXPECT_EQ(OdUInt64(OdDbHandle(OdString(L"0000A"))), 0xAu);
    EXPECT_TRUE(OdDbHandle(L"").isNull());
    EXPECT_TRUE(OdDbHandle(L"G1").isNull());
    EXPECT_TRUE(OdDbHandle(L"0x10").isNull());
    EXPECT_TRUE(OdDbHandle(L"10000000000000000").isNull());
    EXPECT_TRUE(OdDbHandle(0x10) < OdDbHandle(0x11));
}

TEST(OdDxfCode, ClassificationTable)
{
    const struct
    {
        int code;
        OdDxfCode::Type type;
    } cases[] = {
        {0, OdDxfCode::String},
        {1, OdDxfCode::Name},
        {2, OdDxfCode::String},
        {3, OdDxfCode::Name},
        {4, OdDxfCode::String},
        {7, OdDxfCode::String},
        {8, OdDxfCode::LayerName},
        {9, OdDxfCode::Unknown},
        {10, OdDxfCode::Point},
        {39, OdDxfCode::Point},
        {40, OdDxfCode::Double},
        {49, OdDxfCode::Double},
        {50, OdDxfCode::Angle},
        {58, OdDxfCode::Angle},
        {59, OdDxfCode::Unknown},
        {60, OdDxfCode::Integer16},
        {79, OdDxfCode::Integer16},
        {80, OdDxfCode::Unknown},
        {90, OdDxfCode::Integer32},
        {99, OdDxfCode::Integer32},
        {100, OdDxfCode::String},
        {102, OdDxfCode::String},
        {105, OdDxfCode::Handle},
        {110, OdDxfCode::Point},
        {139, OdDxfCode::Point},
        {140, OdDxfCode::Double},
        {160, OdDxfCode::Integer64},
        {170, OdDxfCode::Integer16},
        {210, OdDxfCode::Point},
        {270, OdDxfCode::Integer16},
        {280, OdDxfCode::Integer8},
        {290, OdDxfCode::Bool},
        {300, OdDxfCode::String},
        {310, OdDxfCode::BinaryChunk},
        {320, OdDxfCode::Handle},
        {330, OdDxfCode::SoftPointerId},
        {340, OdDxfCode::HardPointerId},
        {350, OdDxfCode::SoftOwnershipId},
        {360, OdDxfCode::HardOwnershipId},
        {370, OdDxfCode::Integer16},
        {390, OdDxfCode::Handle},
        {400, OdDxfCode::Integer16},
        {410, OdDxfCode::String},
        {420, OdDxfCode::Integer32},
        {430, OdDxfCode::String},
        {440, OdDxfCode::Integer32},
        {459, OdDxfCode::Integer32},
        {460, OdDxfCode::Double},
        {470, OdDxfCode::String},
        {480, OdDxfCode::Handle},
        {481, OdDxfCode::Handle},
        {482, OdDxfCode::Unknown},
        {999, OdDxfCode::String},
        {1000, OdDxfCode::String},
        {1010, OdDxfCode::Point},
        {1040, OdDxfCode::Double},
        {1042, OdDxfCode::Double},
        {1043, OdDxfCode::Unknown},
        {1060, OdDxfCode::Integer16},
        {1070, OdDxfCode::Integer16},
        {1071, OdDxfCode::Integer32},
        {1072, OdDxfCode::Unknown},
        {-1, OdDxfCode::Unknown},
        {-2147483647 - 1, OdDxfCode::Unknown},
        {2147483647, OdDxfCode::Unknown},
        {5000, OdDxfCode::Unknown},
        {5001, OdDxfCode::Double},
        {5002, OdDxfCode::Point},
        {5003, OdDxfCode::Integer16},
        {5004, OdDxfCode::Angle},
        {5005, OdDxfCode::String},
        {5006, OdDxfCode::ObjectId},
        {5007, OdDxfCode::Unknown},
        {5008, OdDxfCode::Angle},
        {5009, OdDxfCode::Point},
        {5010, OdDxfCode::Integer32},
        {5011, OdDxfCode::Integer16},
        {5016, OdDxfCode::Unknown},
        {5019, OdDxfCode::Unknown},
        {5100, OdDxfCode::Unknown},
        {-5001, OdDxfCode::Unknown},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OdDxfCode::_getType(c.code), c.type) << c.code;
}

TEST(OdRound, HalvesAwayFromZero)
{
    EXPECT_EQ(OdRoundToLong(2.5), 3);
    EXPECT_EQ(OdRoundToLong(-2.5), -3);
    EXPECT_EQ(OdRoundToLong(2.4999), 2);
    EXPECT_EQ(OdRoundToLong(-0.4), 0);
}
