#pragma once
// Date and time of the CAD library: a Julian day number and the milliseconds past
// midnight. Used for drawing times (creation, update, editing time, user timer) and
// their differences, which are time stamps too.

#include <OdRoot/OdPlatform.h>

class OdTimeStamp
{
public:
    // The value 3 (no name of its own) is Julian day 0 plus the fraction of the
    // current universal day: the time of day, whose packed value fits in 32 bits.
    enum InitialValue
    {
        kInitZero = 0,
        kInitLocalTime = 1,
        kInitUniversalTime = 2
    };

    OdTimeStamp();
    explicit OdTimeStamp(InitialValue init);
    OdTimeStamp(OdInt32 julianDay, OdInt32 msecsPastMidnight);

    // Sets this stamp to the current universal time.
    void getUniversalTime();

    // Day from the integer part, time of day from the fraction.
    void setJulianFraction(double julianFraction);
    double julianFraction() const;

    void universalToLocal();
    void localToUniversal();

    // Calendar date (month 1-12, day 1-31) and time of day of the stamp.
    void getDate(short& month, short& day, short& year) const;
    void getTime(short& hour, short& minute, short& second, short& millisecond) const;
    // 0 for Sunday to 6 for Saturday.
    short weekday() const;

    // Julian day times 86,400,000 plus the milliseconds past midnight.
    OdUInt64 packedValue() const;
    OdInt32 julianDay() const { return m_julianDay; }
    OdInt32 msecsPastMidnight() const { return m_msec; }

    OdTimeStamp& operator+=(const OdTimeStamp& other);
    OdTimeStamp& operator-=(const OdTimeStamp& other);
    bool operator==(const OdTimeStamp& other) const;
    bool operator!=(const OdTimeStamp& other) const { return !(*this == other); }
    bool operator<(const OdTimeStamp& other) const;

private:
    void setTotalMsecs(OdInt64 total);
    OdInt64 totalMsecs() const;

    OdInt32 m_julianDay = 0;
    OdInt32 m_msec = 0;
};
