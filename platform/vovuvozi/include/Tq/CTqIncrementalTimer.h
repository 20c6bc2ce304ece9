#pragma once
// Named scope timers. A CTqIncrementalTimerHelper measures the time from its
// construction to its destruction (monotonic clock) and adds it to the total of
// its name, but only while the manager is enabled (-perfmon, performance monitor).

#include <Tq/CTqString.h>
#include <Tq/TqExport.h>

#include <QElapsedTimer>

#include <vector>

class VOVUVOZI_EXPORT CTqIncrementalTimerHelper
{
public:
    // The three switches choose the report's detail; every scope is recorded alike.
    explicit CTqIncrementalTimerHelper(const CTqString& name, bool b1 = true, bool b2 = true,
                                       bool b3 = false);
    ~CTqIncrementalTimerHelper();

    CTqIncrementalTimerHelper(const CTqIncrementalTimerHelper&) = delete;
    CTqIncrementalTimerHelper& operator=(const CTqIncrementalTimerHelper&) = delete;

private:
    CTqString m_name;
    QElapsedTimer m_timer;
    bool m_recording;
};

class VOVUVOZI_EXPORT CTqIncrementalTimerManager
{
public:
    struct Total
    {
        CTqString name;
        qint64 nanoseconds = 0;
        int count = 0;
    };

    static void enable(bool enabled);
    static bool isEnabled();

    // Totals per name, in the order the names were first recorded.
    static std::vector<Total> totals();
    static void clear();
};
