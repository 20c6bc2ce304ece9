// The crash manager (absent unless provided), its recorded calls and the crash
// handler's signal.

#include <TqCrashRpt/StandInHooks.h>
#include <TqCrashRpt/TqCrashRpt.h>

#include <StandIn/CallLog.h>
#include <StandIn/Reset.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using Lines = std::vector<std::string>;

class CrashRpt : public ::testing::Test
{
protected:
    void TearDown() override { standin::resetAll(); }
};

bool crashCallback(void*)
{
    return true;
}

TEST_F(CrashRpt, NoManagerUnlessProvided)
{
    EXPECT_EQ(GetCrashManager(), nullptr);
    standin::crashrpt::managerAvailable() = true;
    CTqCrashManager* manager = GetCrashManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(GetCrashManager(), manager);
    standin::resetAll();
    EXPECT_EQ(GetCrashManager(), nullptr);
}

TEST_F(CrashRpt, InstallRecordsEveryArgumentInOrder)
{
    standin::crashrpt::managerAvailable() = true;
    CTqCrashManager* manager = GetCrashManager();
    const int categories[] = {1, 2, 3, 0};
    EXPECT_TRUE(manager->install(CTqString("VIREOQT"), CTqString("1.0"), &crashCallback,
                                 CTqString("a"), CTqString("b"), CTqString("c"), categories, 0,
                                 CTqString(""), CTqString("/app/messages/en"), CTqString("/tmp/x"),
                                 CTqString(""), CTqString("")));
    EXPECT_EQ(manager->callback(), &crashCallback);
    manager->addFile(CTqString("/tmp/x/history.txt"), CTqString("command history"));
    manager->close();
    EXPECT_EQ(standin::CallLog::take("crashrpt"),
              (Lines{"install \"VIREOQT\" \"1.0\" callback \"a\" \"b\" \"c\" {1,2,3,0} 0 \"\" "
                     "\"/app/messages/en\" \"/tmp/x\" \"\" \"\"",
                     "addFile \"/tmp/x/history.txt\" \"command history\"", "close"}));
}

TEST_F(CrashRpt, InstallWithoutCategoriesOrCallback)
{
    standin::crashrpt::managerAvailable() = true;
    GetCrashManager()->install(CTqString("v"), CTqString(""), nullptr, CTqString(""), CTqString(""),
                               CTqString(""), nullptr, 0, CTqString(""), CTqString(""),
                               CTqString(""), CTqString(""), CTqString(""));
    const Lines lines = standin::CallLog::take("crashrpt");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("no callback"), std::string::npos);
    EXPECT_NE(lines[0].find("{0}"), std::string::npos);
}

TEST_F(CrashRpt, RaiseSignalOnlyRecords)
{
    ASSERT_EQ(CTqCrashHandler::instance(), CTqCrashHandler::instance());
    CTqCrashHandler::instance()->raiseSignal();
    EXPECT_EQ(standin::CallLog::take("crashrpt"), Lines{"raiseSignal"});
}

} // namespace
