#include <Tq/CTqUnitsFormatter.h>
#include <Tq/CTqUtils.h>

#include <OdDb/OdDbDatabase.h>
#include <OdRoot/OdInitialize.h>
#include <OdRoot/OdResBuf.h>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace
{
const double s_pi = std::numbers::pi;

class UnitsFormatter : public ::testing::Test
{
protected:
    void SetUp() override
    {
        odInitialize(nullptr);
        database = OdDbDatabase::createObject();
        database->initialize();
        formatter.SetDatabase(database.get());
    }
    void TearDown() override
    {
        database = OdDbDatabasePtr();
        odUninitialize();
    }

    std::string distance(double value, int lunits, int luprec)
    {
        CTqString text;
        EXPECT_EQ(formatter.DistanceToString(text, value, lunits, luprec), 5100);
        return text.ansi_str();
    }
    std::string angle(double radians, int aunits, int auprec)
    {
        CTqString text;
        EXPECT_EQ(formatter.AngleToString(text, radians, false, aunits, auprec), 5100);
        return text.ansi_str();
    }

    OdDbDatabasePtr database;
    CTqUnitsFormatter formatter;
};
} // namespace

TEST_F(UnitsFormatter, DistancesAreWrittenPerLinearUnits)
{
    const struct
    {
        double value;
        int lunits;
        int luprec;
        const char* text;
    } cases[] = {
        {2.5, 2, 4, "2.5000"},       {-0.00001, 2, 2, "0.00"}, {1250, 1, 2, "1.25E+03"},
        {30.5, 3, 1, "2'-6.5\""},    {6.25, 3, 2, "6.25\""},   {30.5, 4, 2, "2'-6 1/2\""},
        {12, 4, 3, "1'-0\""},        {3.375, 5, 3, "3 3/8"},   {-30.5, 4, 2, "-2'-6 1/2\""},
        {11.999, 3, 2, "1'-0.00\""},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(distance(entry.value, entry.lunits, entry.luprec), entry.text)
            << entry.value << " in " << entry.lunits;
    CTqString text;
    EXPECT_EQ(formatter.DistanceToString(text, std::nan(""), 2, 2), -5001);
}

// A distance whose count of fractional units passes the whole numbers the forms round
// to has no fractional text (an error); just below, it has.
TEST_F(UnitsFormatter, DistancesTooLargeForFractionalForms)
{
    const struct
    {
        double value;
        int lunits;
        int luprec;
        int code;
        const char* text;
    } cases[] = {
        {5e17, 4, 8, -5001, ""},
        {-5e17, 4, 8, -5001, ""},
        {1e19, 5, 8, -5001, ""},
        {1e300, 5, 0, -5001, ""},
        {9223372036854775808.0, 5, 0, -5001, ""},
        {1e16, 5, 8, 5100, "10000000000000000"},
        {-1e16, 5, 8, 5100, "-10000000000000000"},
        {4611686018427387904.0, 5, 0, 5100, "4611686018427387904"},
        {1.2e17, 4, 0, 5100, "10000000000000000'-0\""},
        {5e17, 2, 2, 5100, "500000000000000000.00"},
    };
    for (const auto& entry : cases)
    {
        CTqString text;
        EXPECT_EQ(formatter.DistanceToString(text, entry.value, entry.lunits, entry.luprec), entry.code)
            << entry.value << " in " << entry.lunits;
        if (entry.code == 5100)
        {
            EXPECT_EQ(std::string(text.ansi_str()), entry.text) << entry.value << " in " << entry.lunits;
        }
    }
    // A point's coordinate too large for the form is shown as a decimal number.
    CTqString point;
    EXPECT_EQ(formatter.PointToString(point, OdGePoint3d(5e18, 1.5, 0), false, 4, 1, L','), 5100);
    EXPECT_EQ(point, L"5000000000000000000.0,1 1/2\",0\"");
}

TEST_F(UnitsFormatter, DistancesAreReadInTheDrawingsOrAnyUnits)
{
    const struct
    {
        const wchar_t* text;
        short lunits;
        bool inDrawingUnits;
        bool ok;
        double value;
    } cases[] = {
        {L"12", 2, true, true, 12},           {L"-1.5e2", 2, true, true, -150},
        {L"2'6", 2, true, false, 0},          {L"2'6", 2, false, true, 30},
        {L"2'-6 1/2\"", 4, true, true, 30.5}, {L"6\"", 3, true, true, 6},
        {L"1/4", 5, true, true, 0.25},        {L"1 1/2", 2, false, true, 1.5},
        {L"abc", 2, false, false, 0},         {L"", 2, false, false, 0},
        {L"3/0", 5, true, false, 0},          {L"2'x", 4, true, false, 0},
    };
    for (const auto& entry : cases)
    {
        database->setLUNITS(entry.lunits);
        double value = -99;
        const int code =
            formatter.StringToDistance(value, CTqString(entry.text), entry.inDrawingUnits);
        EXPECT_EQ(code, entry.ok ? 5100 : -5001) << CTqString(entry.text).ansi_str();
        if (entry.ok)
        {
            EXPECT_DOUBLE_EQ(value, entry.value) << CTqString(entry.text).ansi_str();
        }
        else
        {
            EXPECT_EQ(value, -99);
        }
    }
}

TEST_F(UnitsFormatter, PointsAreAbsoluteRelativeOrPolar)
{
    const OdGePoint3d base(10, 10, 1);
    const struct
    {
        const wchar_t* text;
        const OdGePoint3d* base;
        int flags;
        OdGePoint3d expected;
    } cases[] = {
        {L"1,2", nullptr, 0, OdGePoint3d(1, 2, 0)},
        {L" 1 , 2 , 3 ", nullptr, 0, OdGePoint3d(1, 2, 3)},
        {L"@1,2", &base, 1, OdGePoint3d(11, 12, 1)},
        {L"@1,2,3", &base, 1, OdGePoint3d(11, 12, 4)},
        {L"@2<90", &base, 3, OdGePoint3d(10, 12, 1)},
        {L"2<180", nullptr, 2, OdGePoint3d(-2, 0, 0)},
        {L"@", &base, 1, base},
        {L" @ ", &base, 1, base},
    };
    for (const auto& entry : cases)
    {
        OdGePoint3d point;
        CTqUnitsFormatter::_Flags flags = CTqUnitsFormatter::kNone;
        ASSERT_EQ(formatter.StringToPoint(point, CTqString(entry.text), &flags, entry.base), 5100)
            << CTqString(entry.text).ansi_str();
        EXPECT_NEAR(point.distanceTo(entry.expected), 0, 1e-12) << CTqString(entry.text).ansi_str();
        EXPECT_EQ(int(flags), entry.flags);
    }
    for (const wchar_t* bad : {L"1", L"1,2,3,4", L"a,b", L"@@", L"@,", L"1<", L"<45", L"12"})
    {
        OdGePoint3d point(7, 7, 7);
        EXPECT_EQ(formatter.StringToPoint(point, CTqString(bad), nullptr, nullptr), -5001)
            << CTqString(bad).ansi_str();
        EXPECT_EQ(point, OdGePoint3d(7, 7, 7));
    }
}

TEST_F(UnitsFormatter, TypedPointsAreInTheCurrentUcs)
{
    database->setUCSORG(OdGePoint3d(100, 0, 0));
    database->setUCSXDIR(OdGeVector3d(0, 1, 0));
    database->setUCSYDIR(OdGeVector3d(-1, 0, 0));
    OdGePoint3d point;
    ASSERT_EQ(formatter.StringToPoint(point, CTqString(L"1,2"), nullptr, nullptr), 5100);
    EXPECT_NEAR(point.distanceTo(OdGePoint3d(98, 1, 0)), 0, 1e-12);
    CTqString text;
    formatter.PointToString(text, point, false, 2, 1, L',');
    EXPECT_EQ(text, L"1.0,2.0,0.0");
}

TEST_F(UnitsFormatter, AnglesAreReadPerAngularUnitsOrAnyForm)
{
    const struct
    {
        const wchar_t* text;
        int aunits;
        bool ok;
        double degrees;
    } cases[] = {
        {L"90", 0, true, 90},
        {L"100", 2, true, 90},
        {L"1.5", 3, true, 85.94366926962348},
        {L"45d30'", 1, true, 45.5},
        {L"45d30'36\"", -1, true, 45.51},
        {L"100g", -1, true, 90},
        {L"100g", 0, false, 0},
        {L"N 45d E", 4, true, 45},
        {L"S", 4, true, 270},
        {L"s 30 w", -1, true, 240},
        {L"N 95d E", 4, false, 0},
        {L"east", -1, false, 0},
        {L"-90", 0, true, -90},
    };
    for (const auto& entry : cases)
    {
        double radians = -99;
        const int code = formatter.StringToAngle(radians, CTqString(entry.text), entry.aunits);
        EXPECT_EQ(code, entry.ok ? 5100 : -5001) << CTqString(entry.text).ansi_str();
        if (entry.ok)
        {
            EXPECT_NEAR(radians * 180 / s_pi, entry.degrees, 1e-9)
                << CTqString(entry.text).ansi_str();
        }
    }
}

TEST_F(UnitsFormatter, AnglesAreWrittenPerAngularUnits)
{
    EXPECT_EQ(angle(s_pi / 2, 0, 0), "90");
    EXPECT_EQ(angle(s_pi / 4 + 0.5 * s_pi / 180, 1, 2), "45d30'");
    EXPECT_EQ(angle(s_pi / 2, 2, 1), "100.0g");
    EXPECT_EQ(angle(1.5, 3, 2), "1.50r");
    EXPECT_EQ(angle(s_pi / 4, 4, 0), "N 45d E");
    EXPECT_EQ(angle(s_pi, 4, 0), "W");
    EXPECT_EQ(angle(-s_pi / 2, 0, 0), "270");
    CTqString text;
    EXPECT_EQ(formatter.AngleToString(text, 1.0, false, 7, 0), -5001);
}

// Seconds to more decimals than a real can step through give no text, not a number
// made of nothing.
TEST_F(UnitsFormatter, AnglePrecisionBeyondARealIsAnError)
{
    for (const double radians : {0.0, 1.0, 6.0})
        for (const int aunits : {1, 4})
        {
            CTqString text;
            EXPECT_EQ(formatter.AngleToString(text, radians, false, aunits, 400), aunits == 4 && radians == 0.0 ? 5100 : -5001)
                << radians << " in " << aunits;
        }
    EXPECT_EQ(angle(1.0, 1, 16).rfind("57d17'44.80624709", 0), 0u) << angle(1.0, 1, 16);
    EXPECT_EQ(angle(1.0, 1, 8), "57d17'44.8062\"");
}

TEST(KernelUtils, AngleHelpersAndResultTexts)
{
    double radians = 0;
    EXPECT_EQ(CTqUtils::ConvertAngle(radians, 200, 2), 5100);
    EXPECT_DOUBLE_EQ(radians, s_pi);
    EXPECT_EQ(CTqUtils::ConvertAngle(radians, 1, 9), -5001);
    EXPECT_NEAR(CTqUtils::getRemAngleOf(s_pi / 2, false, s_pi), 3 * s_pi / 2, 1e-12);
    // The answer is counter-clockwise from the base, also where angles are typed clockwise.
    EXPECT_NEAR(CTqUtils::getRemAngleOf(s_pi / 2, true, s_pi), 3 * s_pi / 2, 1e-12);
    EXPECT_NEAR(CTqUtils::getRemAngleOf(1, false, 0), 1, 1e-12);

    const struct
    {
        OdResBufPtr value;
        const char* text;
    } cases[] = {
        {OdResBuf::newRb(5001, 12.0), "12"},
        {OdResBuf::newRb(5010, 7), "7"},
        {OdResBuf::newRb(5009, OdGePoint3d(1, 2.5, 3)), "1,2.5,3"},
        {OdResBuf::newRb(5002, OdGePoint3d(1, 2, 0)), "1,2"},
        {OdResBuf::newRb(5005, OdString(L"abc")), "abc"},
        {OdResBuf::newRb(5019), "nil"},
    };
    for (const auto& entry : cases)
    {
        CTqString text;
        EXPECT_EQ(CTqUtils::ConvertToString(text, entry.value.get()), 5100);
        EXPECT_EQ(text.ansi_str(), entry.text);
    }
    CTqString text;
    EXPECT_EQ(CTqUtils::ConvertToString(text, OdResBuf::newRb(5007).get()), -5001);
    EXPECT_EQ(CTqUtils::ConvertToString(text, nullptr), -5001);
}
