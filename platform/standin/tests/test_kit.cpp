#include <StandIn/Answers.h>
#include <StandIn/CallLog.h>
#include <StandIn/Environment.h>
#include <StandIn/Reset.h>

#include <QCoreApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{

int g_counter = 0;
const bool g_registered = standin::registerReset([] { g_counter = 0; });

} // namespace

TEST(CallLog, TakeSplitsByStandInAndRemovesOnlyThose)
{
    standin::CallLog::add("odroot", "linker: loadApp TQCommands ok");
    standin::CallLog::add("tqdcl", "dlg_start_dialog 1");
    standin::CallLog::add("odroot", "linker: unloadApp TQCommands");

    EXPECT_EQ(standin::CallLog::take("odroot"),
              (std::vector<std::string>{"linker: loadApp TQCommands ok",
                                        "linker: unloadApp TQCommands"}));
    EXPECT_TRUE(standin::CallLog::take("odroot").empty());
    EXPECT_EQ(standin::CallLog::take(), std::vector<std::string>{"dlg_start_dialog 1"});
    EXPECT_TRUE(standin::CallLog::take().empty());
}

TEST(Answers, FifoThenEmpty)
{
    standin::Answers<int> answers;
    answers.push(1);
    answers.push(2);
    EXPECT_EQ(answers.next(), 1);
    EXPECT_EQ(answers.next(), 2);
    EXPECT_FALSE(answers.next().has_value());
}

TEST(Reset, ResetAllRunsRegisteredFunctionsAndClearsLog)
{
    ASSERT_TRUE(g_registered);
    g_counter = 5;
    standin::CallLog::add("x", "y");
    standin::resetAll();
    EXPECT_EQ(g_counter, 0);
    EXPECT_TRUE(standin::CallLog::take().empty());
}

TEST(Environment, HeadlessAppAndScratchUserFolders)
{
    ASSERT_NE(QCoreApplication::instance(), nullptr);
    EXPECT_STREQ(std::getenv("QT_QPA_PLATFORM"), "offscreen");
    EXPECT_STREQ(std::getenv("QT_HASH_SEED"), "0");
    const QString scratch = standin::Environment::scratchDir();
    ASSERT_FALSE(scratch.isEmpty());
    EXPECT_TRUE(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                    .startsWith(scratch));
    EXPECT_NE(std::getenv("TQ_MODULE_PATH"), nullptr);
}
