// The ending signals' handler: repeats of a signal that the event loop has not yet
// taken are the same request, while the program shows it works; only a program that
// shows nothing for seconds is ended by a later signal as the signal's default would.
// Each case runs in a child process of its own (the handlers are process-wide).

#include "app/TqEndSignals.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{

// Installs the handlers, raises the signals with no event loop running in between,
// then lets the loop take what came and reports the signals received on stderr.
void raiseThenTake(const std::vector<int>& sent)
{
    if (QCoreApplication::instance() == nullptr)
        std::_Exit(4);
    std::vector<int> received;
    CTqEndSignals ending;
    if (!ending.Install([&received](int signal) { received.push_back(signal); }))
        std::_Exit(3);
    for (const int signal : sent)
        ::raise(signal);
    QCoreApplication::processEvents();
    ending.TakePending();
    for (const int signal : received)
        std::fprintf(stderr, "received %d\n", signal);
    std::_Exit(received.size() == 1 ? 0 : 2);
}

// One signal, then seconds in which the program works on (a save writing): a repeat
// there is the same request. Then seconds with no sign of work: a repeat ends it.
void repeatAfterWorkThenAfterHang()
{
    if (QCoreApplication::instance() == nullptr)
        std::_Exit(4);
    CTqEndSignals ending;
    if (!ending.Install([](int) {}))
        std::_Exit(3);
    ::raise(SIGTERM);
    QElapsedTimer working;
    working.start();
    while (working.elapsed() < 7000)
    {
        CTqEndSignals::StillWorking();
        QThread::msleep(100);
    }
    ::raise(SIGHUP);
    std::fprintf(stderr, "alive after working\n");
    QThread::sleep(7);
    ::raise(SIGHUP);
    std::fprintf(stderr, "alive after hanging\n");
    std::_Exit(0);
}

TEST(EndSignalsDeathTest, SignalsBeforeTheFirstIsTakenAreOneRequest)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::vector<std::vector<int>> cases = {
        {SIGTERM, SIGHUP}, {SIGHUP, SIGHUP}, {SIGINT, SIGINT, SIGINT}, {SIGHUP}};
    for (const std::vector<int>& sent : cases)
    {
        SCOPED_TRACE(sent.size());
        EXPECT_EXIT(raiseThenTake(sent), testing::ExitedWithCode(0),
                    "received " + std::to_string(sent.front()));
    }
}

TEST(EndSignalsDeathTest, OnlyAProgramThatShowsNoWorkForSecondsIsEndedByARepeat)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(repeatAfterWorkThenAfterHang(), testing::KilledBySignal(SIGHUP),
                "alive after working");
}

} // namespace
