// Long sessions keep bounded histories: the input histories and the command log keep
// their newest entries, and the command window's output keeps the document's line
// limit while it still shows, and scrolls to, the last line written.

#include "CommandRoadTestSupport.h"

#include <Tq/CTqHistoryArg.h>
#include <Tq/CTqHistoryCommand.h>

using namespace commandroad;

namespace
{
using Names = CTqHistoryImplT<CTqString, predicate<CTqString>>;

// The number makes each value distinct, so an expected first or last entry can be worked out from
// how many were added: numbered(7) is "V7".
CTqString numbered(std::size_t n)
{
    return CTqString(QStringLiteral("V%1").arg(n));
}

// The text argument of a log entry made for an unrecognised name.
QString loggedText(const CTqHistoryObject* entry)
{
    // The text is looked for in the first child, so the entry must have at least one. A first
    // child of another kind gives an empty string, which fails the comparison instead of crashing
    // the test.
    const auto* arg = dynamic_cast<const CTqHistoryArg*>(entry->GetChildren().front());
    return arg ? CTqString(arg->GetValue()->getString()).toQString() : QString();
}
} // namespace

TEST(BoundedHistoryList, KeepsTheNewestEntriesAndWalksThem)
{
    Names list;
    // Seven more than the limit: V0 to V6 must drop out, which leaves V7 as the oldest entry.
    const std::size_t added = Names::kMaxEntries + 7;
    for (std::size_t n = 0; n < added; ++n)
        list.Add(numbered(n));
    ASSERT_EQ(list.GetEntries().size(), Names::kMaxEntries);
    EXPECT_EQ(list.GetEntries().front(), numbered(7));
    EXPECT_EQ(list.GetEntries().back(), numbered(added - 1));
    // After an add the cursor stands one past the newest entry, so the first step back returns
    // that entry and does not skip it.
    EXPECT_EQ(list.GetCursor(), Names::kMaxEntries);

    CTqString out;
    ASSERT_TRUE(list.GetPrevHistory(out));
    EXPECT_EQ(out, numbered(added - 1));
    // These are more steps than there are entries, so the walk runs into the old end. It has to
    // stay on V7, from where one step forward gives V8.
    for (std::size_t n = 0; n < Names::kMaxEntries + 3; ++n)
        list.GetPrevHistory(out);
    EXPECT_EQ(out, numbered(7)); // stops on the oldest kept
    EXPECT_TRUE(list.GetNextHistory(out));
    EXPECT_EQ(out, numbered(8));
}

TEST(BoundedHistoryList, ARepeatedNewestValueDoesNotPushOutAnOldOne)
{
    Names list;
    for (std::size_t n = 0; n < Names::kMaxEntries; ++n)
        list.Add(numbered(n));
    // The list is exactly full and its last value comes again. Were it stored twice, V0 would be
    // pushed out and V1 would be at the front.
    list.Add(numbered(Names::kMaxEntries - 1));
    ASSERT_EQ(list.GetEntries().size(), Names::kMaxEntries);
    EXPECT_EQ(list.GetEntries().front(), numbered(0));
}

TEST_F(CommandRoadTest, PromptHistoriesOfALongSessionKeepTheNewestValues)
{
    const int added = int(CTqCommandsHistoryImpl::ValueHistory::kMaxEntries) + 20;
    for (int n = 0; n < added; ++n)
    {
        // A begin and end pair stands for one answered prompt and puts n into the integer history.
        // With 20 answers over the limit, 0 to 19 are lost and 20 is the oldest kept.
        document->BeginGetInteger(nullptr, nullptr);
        document->EndGetInteger(5100, nullptr, n);
    }
    const auto& integers = document->GetParamHistory(CTqCommandsHistoryImpl::kInteger);
    ASSERT_EQ(integers.GetEntries().size(), CTqCommandsHistoryImpl::ValueHistory::kMaxEntries);
    EXPECT_EQ(integers.GetEntries().front()->getInt32(), 20);
    // A new integer request is open while the history is stepped back, and the first step must
    // give the last answer.
    document->BeginGetInteger(nullptr, nullptr);
    const OdResBufPtr newest = document->GetPrevHistory(true);
    ASSERT_FALSE(newest.isNull());
    EXPECT_EQ(newest->getInt32(), added - 1);
}

TEST_F(CommandRoadTest, TheCommandLogKeepsTheNewestTopLevelEntries)
{
    const std::size_t added = CTqCommandsHistoryImpl::kMaxLogEntries + 5;
    for (std::size_t n = 0; n < added; ++n)
    {
        CTqCommandsHistoryImpl::SetCurrentCommand(numbered(n));
        // This ends the entry opened by the call before it. Without it the next name would nest
        // under the open entry, and the top level would not grow.
        CTqCommandsHistoryImpl::SetCurrentCommand(CTqString(L""));
    }
    const auto& log = CTqCommandsHistoryImpl::GetHistoryImpl();
    ASSERT_EQ(log.size(), CTqCommandsHistoryImpl::kMaxLogEntries);
    EXPECT_EQ(loggedText(log.front()), QStringLiteral("V5"));
    EXPECT_EQ(loggedText(log.back()), numbered(added - 1).toQString());
}

TEST_F(CommandRoadTest, ARunningEntryKeepsItsNestedEntriesWhateverTheLogHolds)
{
    // The log is filled to its limit first, so the entry opened next already forces an old one
    // out.
    for (std::size_t n = 0; n < CTqCommandsHistoryImpl::kMaxLogEntries; ++n)
    {
        CTqCommandsHistoryImpl::SetCurrentCommand(numbered(n));
        CTqCommandsHistoryImpl::SetCurrentCommand(CTqString(L""));
    }
    // A long-running expression: everything it runs nests under it.
    CTqCommandsHistoryImpl::SetCurrentCommand(CTqString(L"(repeat 2000 ...)"));
    // The pointer is kept to show that the same entry is still current, and still last in the log,
    // after the nested entries have come and gone.
    CTqHistoryObject* running = CTqCommandsHistoryImpl::GetCurrentCommand();
    for (int n = 0; n < 3; ++n)
    {
        CTqCommandsHistoryImpl::SetCurrentCommand(CTqString(L"inner"));
        CTqCommandsHistoryImpl::SetCurrentCommand(CTqString(L""));
    }
    EXPECT_EQ(CTqCommandsHistoryImpl::GetCurrentCommand(), running);
    EXPECT_EQ(CTqCommandsHistoryImpl::GetHistoryImpl().back(), running);
    EXPECT_EQ(running->GetChildren().size(), 4u); // its text and three nested entries
    CTqCommandsHistoryImpl::SetCurrentCommand(CTqString(L""));
    EXPECT_EQ(CTqCommandsHistoryImpl::GetCurrentCommand(), nullptr);
    EXPECT_EQ(CTqCommandsHistoryImpl::GetHistoryImpl().size(),
              CTqCommandsHistoryImpl::kMaxLogEntries);
}
