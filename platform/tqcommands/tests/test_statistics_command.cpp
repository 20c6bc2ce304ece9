// STATISTICS over the named scope timers: Show lists what was recorded, Clear
// empties it, and an off monitor is said to be off.

#include "CommandTestSupport.h"

#include "TqStatisticsCommand.h"

#include <Tq/CTqIncrementalTimer.h>

using namespace commandtest;

namespace
{

bool statisticsCommandWrote(const ScriptedIO& io, const char* text)
{
    for (const CTqString& line : io.written)
        if (line.toQString().contains(QString::fromUtf8(text)))
            return true;
    return false;
}

TEST_F(CommandTest, StatisticsShowsAndClearsTheCounters)
{
    CTqIncrementalTimerManager::clear();
    CTqIncrementalTimerManager::enable(true);
    {
        CTqIncrementalTimerHelper timed(CTqString(L"CTqMainTracker::Update"));
    }
    OdStaticRxObject<CTqStatisticsCommand> statistics;
    Queue({Keyword(L"_Counters"), Keyword(L"_Show")});
    statistics.execute(&document);
    EXPECT_TRUE(statisticsCommandWrote(io(), "CTqMainTracker::Update: 1 calls"));

    Queue({Keyword(L"_Counters"), Keyword(L"_Clear")});
    statistics.execute(&document);
    EXPECT_TRUE(CTqIncrementalTimerManager::totals().empty());

    CTqIncrementalTimerManager::enable(false);
    Queue({Enter(), Enter()});
    statistics.execute(&document);
    EXPECT_TRUE(statisticsCommandWrote(io(), "performance monitor is off"));
    EXPECT_TRUE(io().answers.empty());
}

} // namespace
