// The display's workers run every part of a job exactly once, whatever their number,
// hand a part's failure to the caller after the others finished, and stay usable; with
// no memory left for more threads they work with those that started.
#include "../src/DrawingWalkWorkers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <atomic>
#include <stdexcept>
#include <vector>

#include <fstream>
#include <string>

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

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

namespace
{
// The address space this process takes now, in bytes.
rlim_t WorkersTestAddressSpaceInUse()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmSize:", 0) == 0)
            return rlim_t(std::stoull(line.substr(7))) * 1024;
    return 0;
}

size_t WorkersTestThreadStackSize()
{
    pthread_attr_t attributes;
    size_t size = 8u << 20;
    if (pthread_getattr_default_np(&attributes) == 0)
    {
        pthread_attr_getstacksize(&attributes, &size);
        pthread_attr_destroy(&attributes);
    }
    return size;
}

// In a child process: leaves room bytes of address space, runs a job on eight asked-for
// workers and ends with 0 when every part ran and fewer threads than asked started.
void WorkersTestRunWithRoom(size_t room)
{
    alarm(20); // a hang ends the child, and the case fails
    const rlim_t limit = WorkersTestAddressSpaceInUse() + rlim_t(room);
    const rlimit memory{limit, limit};
    setrlimit(RLIMIT_AS, &memory);
    int started = 0;
    int ran = 0;
    {
        DrawingWorkers workers(8);
        started = workers.Threads();
        std::atomic<int> runs{0};
        workers.Run(40, [&](int) { ++runs; });
        ran = runs.load();
    }
    std::_Exit(ran == 40 && started >= 1 && started < 8 ? 0 : 1);
}
} // namespace

// With the address space nearly spent, the threads that cannot start are done without:
// the constructor returns (it hung when the failure left it with threads waiting) and
// every part still runs, on the threads that started or on the caller alone.
TEST(DrawingWorkers, ThreadsThatCannotStartAreDoneWithout)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const size_t stack = WorkersTestThreadStackSize();
    // Room for no thread's stack; room for about two of them.
    for (const size_t room : {size_t(1) << 20, 2 * stack + stack / 2})
    {
        EXPECT_EXIT(WorkersTestRunWithRoom(room), testing::ExitedWithCode(0), "")
            << "room " << room;
    }
}
