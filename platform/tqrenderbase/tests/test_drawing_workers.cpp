// The display's workers run every part of a job exactly once, whatever their number,
// hand a part's failure to the caller after the others finished, and stay usable.
#include "../src/DrawingWalkWorkers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <vector>

using tqrenderbase::DrawingWorkers;

TEST(DrawingWorkers, EveryPartRunsOnce)
{
    for (const int threads : {1, 2, 3, 8})
    {
        DrawingWorkers workers(threads);
        EXPECT_EQ(workers.Threads(), threads);
        for (const int parts : {0, 1, 5, 100})
        {
            std::vector<std::atomic<int>> runs(static_cast<size_t>(parts));
            workers.Run(parts, [&](int part) { ++runs[size_t(part)]; });
            for (int part = 0; part < parts; ++part)
                EXPECT_EQ(runs[size_t(part)].load(), 1)
                    << threads << " threads, " << parts << " parts, part " << part;
        }
    }
}

TEST(DrawingWorkers, AFailingPartIsPassedOnAfterTheOthers)
{
    for (const int threads : {1, 4})
    {
        DrawingWorkers workers(threads);
        std::atomic<int> finished{0};
        EXPECT_THROW(workers.Run(16,
                                 [&](int part)
                                 {
                                     if (part == 3)
                                         throw std::runtime_error("a failing part");
                                     ++finished;
                                 }),
                     std::runtime_error)
            << threads << " threads";
        EXPECT_EQ(finished.load(), 15) << threads << " threads";
        // Still serving.
        std::atomic<int> again{0};
        workers.Run(6, [&](int) { ++again; });
        EXPECT_EQ(again.load(), 6) << threads << " threads";
    }
}

TEST(DrawingWorkers, TheSharedWorkersAreOnePerUsableProcessorAtMostEight)
{
    const int expected = std::min(DrawingWorkers::UsableProcessors(), 8);
    EXPECT_GE(DrawingWorkers::UsableProcessors(), 1);
    EXPECT_EQ(DrawingWorkers::Shared().Threads(), expected);
}
