/*
 * Keeps a moment as a Julian day plus milliseconds past midnight, and does its arithmetic and
 * comparisons on one 64-bit count of milliseconds. setTotalMsecs and totalMsecs convert between
 * the two forms, and setters and operators go through them. The current time comes from Qt's clock
 * unless setNow has pinned a value, which then holds until clearNow or the registered reset.
 */
#include <OdRoot/OdTimeStamp.h>
#include <OdRoot/StandInTimeHooks.h>

#include <StandIn/Reset.h>

#include <QDate>
#include <QDateTime>
#include <QTimeZone>

#include <cmath>
#include <optional>

namespace
{

constexpr OdInt64 kMsecsPerDay = 86400000;
// Julian day number of 1970-01-01, the start of Qt's millisecond count.
constexpr OdInt64 kEpochJulianDay = 2440588;

// Universal total that replaces the clock while it is set. Being optional, it lets a pinned total
// of zero still count as pinned.
std::optional<OdInt64> g_fixedNow;

const bool timeStampG_resetRegistered = standin::registerReset([] { g_fixedNow.reset(); });

OdInt64 nowUniversalTotal()
{
    if (g_fixedNow)
        return *g_fixedNow;
    return QDateTime::currentMSecsSinceEpoch() + kEpochJulianDay * kMsecsPerDay;
}

OdInt64 floorDiv(OdInt64 a, OdInt64 b)
{
    // C++ division cuts toward zero, so one is taken off when there is a remainder and the signs
    // differ: floorDiv(-1, 7) is 0 - 1 = -1.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// Offset of local time from universal time at the given universal moment.
OdInt64 localOffsetMsecs(OdInt64 universalTotal)
{
    const QDateTime utc = QDateTime::fromMSecsSinceEpoch(
        universalTotal - kEpochJulianDay * kMsecsPerDay, QTimeZone::utc());
    // Qt gives the offset in seconds, hence the factor 1000.
    return OdInt64(utc.toLocalTime().offsetFromUtc()) * 1000;
}

} // namespace

OdTimeStamp::OdTimeStamp() = default;

OdTimeStamp::OdTimeStamp(InitialValue init)
{
    switch (int(init))
    {
    case kInitLocalTime:
        getUniversalTime();
        universalToLocal();
        break;
    case kInitUniversalTime:
        getUniversalTime();
        break;
    case 3:
        // The remainder drops the whole days, so for a non-negative total the stamp holds the
        // universal time of day on Julian day 0.
        setTotalMsecs(nowUniversalTotal() % kMsecsPerDay);
        break;
    default:
        break;
    }
}

OdTimeStamp::OdTimeStamp(OdInt32 julianDay, OdInt32 msecsPastMidnight)
{
    // The milliseconds may lie outside one day, as setTotalMsecs carries them over: day 10 with -1
    // becomes day 9 with 86399999.
    setTotalMsecs(OdInt64(julianDay) * kMsecsPerDay + msecsPastMidnight);
}

void OdTimeStamp::getUniversalTime()
{
    setTotalMsecs(nowUniversalTotal());
}

void OdTimeStamp::setJulianFraction(double julianFraction)
{
    // Adding 0.5 before floor rounds to the nearest millisecond; 2.5 becomes day 2 with 43200000.
    setTotalMsecs(OdInt64(std::floor(julianFraction * double(kMsecsPerDay) + 0.5)));
}

double OdTimeStamp::julianFraction() const
{
    return double(m_julianDay) + double(m_msec) / double(kMsecsPerDay);
}

void OdTimeStamp::universalToLocal()
{
    const OdInt64 total = totalMsecs();
    setTotalMsecs(total + localOffsetMsecs(total));
}

void OdTimeStamp::localToUniversal()
{
    // The offset belongs to the universal moment; two passes settle it across a
    // change of daylight-saving time.
    const OdInt64 local = totalMsecs();
    OdInt64 universal = local - localOffsetMsecs(local);
    universal = local - localOffsetMsecs(universal);
    setTotalMsecs(universal);
}

void OdTimeStamp::getDate(short& month, short& day, short& year) const
{
    const QDate date = QDate::fromJulianDay(m_julianDay);
    month = short(date.month());
    day = short(date.day());
    year = short(date.year());
}

void OdTimeStamp::getTime(short& hour, short& minute, short& second, short& millisecond) const
{
    hour = short(m_msec / 3600000);
    minute = short(m_msec / 60000 % 60);
    second = short(m_msec / 1000 % 60);
    millisecond = short(m_msec % 1000);
}

short OdTimeStamp::weekday() const
{
    // Julian day 0 was a Monday.
    const OdInt64 shifted = OdInt64(m_julianDay) + 1;
    // Sunday gives 0: Julian day 6 shifts to 7, and 7 - 1 * 7 = 0. Floor division keeps the result
    // within 0 to 6 for negative days too.
    return short(shifted - floorDiv(shifted, 7) * 7);
}

OdUInt64 OdTimeStamp::packedValue() const
{
    return OdUInt64(totalMsecs());
}

OdTimeStamp& OdTimeStamp::operator+=(const OdTimeStamp& other)
{
    setTotalMsecs(totalMsecs() + other.totalMsecs());
    return *this;
}

OdTimeStamp& OdTimeStamp::operator-=(const OdTimeStamp& other)
{
    setTotalMsecs(totalMsecs() - other.totalMsecs());
    return *this;
}

bool OdTimeStamp::operator==(const OdTimeStamp& other) const
{
    return totalMsecs() == other.totalMsecs();
}

bool OdTimeStamp::operator<(const OdTimeStamp& other) const
{
    return totalMsecs() < other.totalMsecs();
}

void OdTimeStamp::setTotalMsecs(OdInt64 total)
{
    // Floor division keeps m_msec within 0 to 86399999 even when a subtraction went below zero: a
    // total of -1 becomes day -1 with 86399999. getTime relies on that range.
    const OdInt64 day = floorDiv(total, kMsecsPerDay);
    m_julianDay = OdInt32(day);
    m_msec = OdInt32(total - day * kMsecsPerDay);
}

OdInt64 OdTimeStamp::totalMsecs() const
{
    return OdInt64(m_julianDay) * kMsecsPerDay + m_msec;
}

namespace standin::odroot
{

void setNow(const OdTimeStamp& universalNow)
{
    // packedValue carries the signed total as unsigned; the cast back restores a negative one.
    g_fixedNow = OdInt64(universalNow.packedValue());
}

void clearNow()
{
    g_fixedNow.reset();
}

} // namespace standin::odroot
