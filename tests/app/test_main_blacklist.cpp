// The start's reaction to the graphics-driver verdict.

#include "ApplicationTestSupport.h"

#include "app/TqMain.h"

#include <Tq/StandInHooks.h>
#include <TqRenderBase/CTqDriverBlacklist.h>
#include <TqRenderBase/StandInHooks.h>

#include <StandIn/CallLog.h>

#include <QMessageBox>

namespace
{

class ExitRecordingServices : public TestSystemServices
{
public:
    int exits = 0;
    void ExitApplication(int) override { ++exits; }
};

struct BlacklistCase
{
    int flags;
    bool checkBackBuffer;
    bool ignoreSwitch;
    int answer; // scripted box answer, 0 when no box is expected
    int displayOptionsAdded;
    bool boxShown;
    bool exitAsked;
    bool checkAfter;
};

class DriverBlacklistTest : public ::testing::TestWithParam<BlacklistCase>
{
};

TEST_P(DriverBlacklistTest, ReactsToTheFlagsAndTheAnswer)
{
    const BlacklistCase& c = GetParam();
    standin::renderbase::driver().blacklisted = true;
    standin::renderbase::driver().flags = c.flags;
    standin::renderbase::driver().info = QStringLiteral("GL 1.0");
    if (c.answer)
        standin::kernel::messageBoxAnswers().push(c.answer);
    ExitRecordingServices services;
    services.host.setDISPLAYOPTIONS(0x4);
    standin::CallLog::clear();

    CTqDriverBlacklist blacklist;
    const bool checkAfter =
        reactToDriverBlacklist(blacklist, services.host, services, c.checkBackBuffer,
                               c.ignoreSwitch, QStringLiteral("https://help.example"));

    EXPECT_EQ(services.host.getDISPLAYOPTIONS(), 0x4 | c.displayOptionsAdded);
    const std::vector<std::string> boxes = standin::CallLog::take("kernel");
    EXPECT_EQ(!boxes.empty(), c.boxShown);
    if (c.boxShown)
    {
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].find("Driver incompatibility: The video card driver GL 1.0 is "
                                "out-dated"),
                  std::string::npos)
            << boxes[0];
        EXPECT_NE(boxes[0].find("<a href=\"https://help.example\">https://help.example</a>"),
                  std::string::npos);
    }
    EXPECT_EQ(services.exits, c.exitAsked ? 1 : 0);
    EXPECT_EQ(checkAfter, c.checkAfter);
}

INSTANTIATE_TEST_SUITE_P(
    FlagsAndAnswers, DriverBlacklistTest,
    ::testing::Values(
        // flags 0: 0x10000 and the box; Ignore turns the check off, Abort keeps it.
        BlacklistCase{0, true, false, QMessageBox::Ignore, 0x10000, true, false, false},
        BlacklistCase{0, true, false, QMessageBox::Abort, 0x10000, true, true, true},
        // flags -1: the box without 0x10000.
        BlacklistCase{-1, true, false, QMessageBox::Ignore, 0, true, false, false},
        BlacklistCase{-1, true, false, QMessageBox::Abort, 0, true, true, true},
        // other flags are OR-ed in silently.
        BlacklistCase{0x300, true, false, 0, 0x300, false, false, false},
        // no box with the preference off or the skip switch given.
        BlacklistCase{0, false, false, 0, 0x10000, false, false, false},
        BlacklistCase{-1, true, true, 0, 0, false, false, false}));

TEST(DriverProblems, BackBufferIntelAndAtom)
{
    standin::renderbase::driver().backBufferProblem = true;
    standin::renderbase::driver().intelProblem = true;
    standin::renderbase::driver().intelAtomProblem = true;
    ExitRecordingServices services;
    services.host.setDISPLAYOPTIONS(0x2);
    services.host.setDEVOPTIONS(0);
    services.host.setHIGHLIGHTCOLOR(0);
    services.host.setWINDOWAREACOLOR(7);

    CTqDriverBlacklist blacklist;
    EXPECT_FALSE(
        reactToDriverBlacklist(blacklist, services.host, services, true, false, QString()));
    EXPECT_EQ(services.host.getDISPLAYOPTIONS(), 0x1 | 0x110000);
    EXPECT_EQ(services.host.getDEVOPTIONS(), 0x8);
    EXPECT_EQ(services.host.getHIGHLIGHTCOLOR(), 7);
}

TEST(DriverProblems, BackBufferProblemNeedsTheRememberedPreference)
{
    standin::renderbase::driver().backBufferProblem = true;
    ExitRecordingServices services;
    services.host.setDISPLAYOPTIONS(0x2);
    CTqDriverBlacklist blacklist;
    EXPECT_FALSE(
        reactToDriverBlacklist(blacklist, services.host, services, false, false, QString()));
    EXPECT_EQ(services.host.getDISPLAYOPTIONS(), 0x2);
}

} // namespace
