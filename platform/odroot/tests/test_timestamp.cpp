#include <OdRoot/OdTimeStamp.h>
#include <OdRoot/StandInTimeHooks.h>

#include <StandIn/Reset.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace
{

constexpr OdInt32 kJan1st2000 = 2451545; // a Saturday
constexpr OdInt32 kJul1st2000 = kJan1st2000 + 182;

struct DateParts
{
    short month, day, year, hour, minute, second, msec;
};

DateParts partsOf(const OdTimeStamp& t)
{
    DateParts p{};
    t.getDate(p.month, p.day, p.year);
    t.getTime(p.hour, p.minute, p.second, p.msec);
    return p;
}

// Runs the test body in a fixed time zone and restores the caller's afterwards.
class InBerlin : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (const char* tz = std::getenv("TZ"))
            m_saved = tz;
        ::setenv("TZ", "Europe/Berlin", 1);
        ::tzset();
    }
    void TearDown() override
    {
        if (m_saved)
            ::setenv("TZ", m_saved->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    std::optional<std::string> m_saved;
};

} // namespace

TEST(OdTimeStamp, InitialValuesReadTheFixedNow)
{
    standin::odroot::setNow(OdTimeStamp(kJan1st2000, 3723004));

    EXPECT_EQ(OdTimeStamp(OdTimeStamp::kInitZero).packedValue(), 0u);
    EXPECT_EQ(OdTimeStamp().packedValue(), 0u);
    EXPECT_EQ(OdTimeStamp(OdTimeStamp::kInitUniversalTime), OdTimeStamp(kJan1st2000, 3723004));

    const OdTimeStamp timeOfDay(static_cast<OdTimeStamp::InitialValue>(3));
    EXPECT_EQ(timeOfDay.julianDay(), 0);
    EXPECT_EQ(timeOfDay.packedValue(), 3723004u);

    OdTimeStamp now;
    now.getUniversalTime();
    const DateParts p = partsOf(now);
    EXPECT_EQ(p.year, 2000);
    EXPECT_EQ(p.month, 1);
    EXPECT_EQ(p.day, 1);
    EXPECT_EQ(p.hour, 1);
    EXPECT_EQ(p.minute, 2);
    EXPECT_EQ(p.second, 3);
    EXPECT_EQ(p.msec, 4);
    EXPECT_EQ(now.weekday(), 6);
    EXPECT_EQ(now.packedValue(), OdUInt64(kJan1st2000) * 86400000u + 3723004u);

    standin::resetAll();
    OdTimeStamp real(OdTimeStamp::kInitUniversalTime);
    EXPECT_GT(partsOf(real).year, 2020);
}

TEST(OdTimeStamp, WeekdaysAcrossAWeek)
{
    const short expected[] = {6, 0, 1, 2, 3, 4, 5, 6};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(OdTimeStamp(kJan1st2000 + i, 0).weekday(), expected[i]) << i;
}

TEST(OdTimeStamp, JulianFractionAndArithmetic)
{
    OdTimeStamp t;
    t.setJulianFraction(kJan1st2000 + 0.75);
    EXPECT_EQ(t, OdTimeStamp(kJan1st2000, 18 * 3600000));
    EXPECT_DOUBLE_EQ(t.julianFraction(), kJan1st2000 + 0.75);

    t.setJulianFraction(double(kJan1st2000));
    EXPECT_EQ(t.msecsPastMidnight(), 0);

    OdTimeStamp later(kJan1st2000 + 1, 3600000);
    const OdTimeStamp start(kJan1st2000, 23 * 3600000);
    later -= start;
    EXPECT_EQ(later, OdTimeStamp(0, 2 * 3600000));
    later += start;
    EXPECT_EQ(later, OdTimeStamp(kJan1st2000 + 1, 3600000));
    EXPECT_TRUE(start < later);
    EXPECT_FALSE(later < start);

    OdTimeStamp negative(0, 0);
    negative -= OdTimeStamp(0, 1000);
    EXPECT_EQ(negative.julianDay(), -1);
    EXPECT_EQ(negative.msecsPastMidnight(), 86399000);
}

TEST_F(InBerlin, LocalAndUniversalFollowTheZoneAndDaylightSaving)
{
    struct Case
    {
        OdInt32 day;
        int universalHour;
        int localHour;
    };
    const Case cases[] = {{kJan1st2000, 12, 13}, {kJul1st2000, 12, 14}, {kJan1st2000, 23, 0}};
    for (const Case& c : cases)
    {
        OdTimeStamp t(c.day, c.universalHour * 3600000);
        t.universalToLocal();
        EXPECT_EQ(partsOf(t).hour, c.localHour) << c.day << " " << c.universalHour;
        t.localToUniversal();
        EXPECT_EQ(t, OdTimeStamp(c.day, c.universalHour * 3600000));
    }

    standin::odroot::setNow(OdTimeStamp(kJul1st2000, 0));
    const OdTimeStamp local(OdTimeStamp::kInitLocalTime);
    EXPECT_EQ(local, OdTimeStamp(kJul1st2000, 2 * 3600000));
}
