// Recording the answers to prompts and the steps of selections: each Begin event of
// the user input opens a record, its End event finishes it with the answer, and an
// Enter without a value asks what playback shall use.

#include "RecorderRoadTestSupport.h"
#include "test_action_records_support.h"

#include "input/TqUserIOContext.h"
#include "input/TqUserIOImpl.h"
#include "macros/TqActionRecorderImpl.h"
#include "macros/TqUserCommandImpl.h"
#include "macros/TqUserInteractionImpl.h"
#include "macros/TqUserSelectionImpl.h"

#include <Tq/CTqActionRecorder.h>
#include <Tq/StandInHooks.h>

#include <TqRenderBase/CTqSelectionSetImplPrivate.h>

#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbFullSubentPath.h>
#include <OdDb/OdDbLine.h>

#include <StandIn/CallLog.h>

namespace
{

// Fires the prompt events directly, with no command running, so finished records are filed at the
// top level and can be read there at once.
class RecorderInputTest : public macrotest::RecorderRoadTest
{
protected:
    void SetUp() override
    {
        RecorderRoadTest::SetUp();
        recorder()->StartRecording(true, CTqActionRecorder::kActionMacro);
    }

    // The records filed so far, as input records.
    std::vector<CTqUserInteractionImpl*> inputs()
    {
        // A record of another kind becomes a null entry, which keeps positions equal to those in
        // the recorder's list. The pointers are borrowed and hold as long as the recorder keeps
        // the records.
        std::vector<CTqUserInteractionImpl*> out;
        for (const OdSmartPtr<CTqActionRecord>& record : recorder()->GetTopLevelRecords())
            out.push_back(dynamic_cast<CTqUserInteractionImpl*>(record.get()));
        return out;
    }
    CTqUserSelectionImpl* lastSelection()
    {
        const auto& records = recorder()->GetTopLevelRecords();
        return records.isEmpty() ? nullptr
                                 : dynamic_cast<CTqUserSelectionImpl*>(records.last().get());
    }
    // The first list holds the global names with their underscore, the second the local ones.
    // Close and Clear share their first letter, which makes "c" ambiguous in the matching test.
    void keywords()
    {
        io()->GetKeywordsResolver().SetKeywords(
            {CTqString(L"_Undo"), CTqString(L"_Close"), CTqString(L"_Clear")},
            {CTqString(L"Undo"), CTqString(L"Close"), CTqString(L"Clear")});
    }
};

QStringList recorderInputResult(const CTqUserInteractionImpl* record)
{
    return macrotest::describe(record->GetResult());
}

} // namespace

TEST_F(RecorderInputTest, EachPromptKindRecordsItsModeAndValueType)
{
    // One prompt kind: run fires its Begin and End events, mode is the number the record must
    // carry, and result is the value as "type:value".
    struct Case
    {
        std::function<void()> run;
        int mode;
        QString result;
    };
    const OdGePoint3d p(1, 2, 3);
    // The cases stand in the order of their modes, 0 to 10, so a case's index is also its mode and
    // its record's position. Several kinds share a value type: distance, scale factor and real
    // give 5001, angle and orientation 5004, colour and integer 5010. The mode is what keeps them
    // apart.
    const Case cases[] = {
        {[&]
         {
             io()->Fire_BeginGetPoint();
             io()->Fire_EndGetPoint(5100, p);
         },
         0, "5009:1,2,3"},
        {[&]
         {
             io()->Fire_BeginGetAngle();
             io()->Fire_EndGetAngle(5100, 0.5);
         },
         1, "5004:0.5"},
        {[&]
         {
             io()->Fire_BeginGetDistance();
             io()->Fire_EndGetDistance(5100, 2.5);
         },
         2, "5001:2.5"},
        {[&]
         {
             io()->Fire_BeginGetOrientation();
             io()->Fire_EndGetOrientation(5100, 1.5);
         },
         3, "5004:1.5"},
        {[&]
         {
             io()->Fire_BeginGetCorner();
             io()->Fire_EndGetCorner(5100, p);
         },
         4, "5009:1,2,3"},
        {[&]
         {
             io()->Fire_BeginGetScaleFactor();
             io()->Fire_EndGetScaleFactor(5100, 3.0);
         },
         5, "5001:3"},
        {[&]
         {
             io()->Fire_BeginGetString();
             io()->Fire_EndGetString(5100, CTqString(L"abc"));
         },
         6, "5005:abc"},
        {[&]
         {
             io()->Fire_BeginGetKeyword();
             io()->Fire_EndGetKeyword(5100, CTqString(L"_Close"));
         },
         7, "-5005:_Close"},
        {[&]
         {
             io()->Fire_BeginGetColor(nullptr);
             io()->Fire_EndGetColor(5100, 3);
         },
         8, "5010:3"},
        {[&]
         {
             io()->Fire_BeginGetInteger(nullptr);
             io()->Fire_EndGetInteger(5100, 4);
         },
         9, "5010:4"},
        {[&]
         {
             io()->Fire_BeginGetReal(nullptr);
             io()->Fire_EndGetReal(5100, 4.5);
         },
         10, "5001:4.5"},
    };
    // The keywords are set for the whole run, so a prompt that records no keyword list does so by
    // its kind and not because there were none.
    keywords();
    io()->SetCurrentPrompt(CTqString(L"Specify:"));
    for (const Case& c : cases)
    {
        // The text is set again for each prompt and is not empty, so none of these answers counts
        // as Enter alone, which would bring up the question about the value.
        io()->SetUserInput(CTqString(L"typed"));
        c.run();
    }
    const std::vector<CTqUserInteractionImpl*> records = inputs();
    ASSERT_EQ(records.size(), std::size(cases));
    for (size_t i = 0; i < records.size(); ++i)
    {
        ASSERT_NE(records[i], nullptr);
        EXPECT_EQ(int(records[i]->GetMode()), cases[i].mode) << i;
        EXPECT_EQ(records[i]->GetReturnStatus(), 5100) << i;
        EXPECT_EQ(recorderInputResult(records[i]), QStringList(cases[i].result)) << i;
        EXPECT_EQ(QString(records[i]->GetRawInput()), QStringLiteral("typed")) << i;
        EXPECT_EQ(QString(records[i]->GetActivePrompt()), QStringLiteral("Specify:")) << i;
    }
    // Only the keyword prompt's record carries the keyword lists.
    std::vector<CTqString> local, global;
    // Index 7 is the keyword prompt. The same vectors are passed again for the point prompt, and
    // the three names must be gone from the local one, so the call replaces old contents and does
    // not add to them.
    records[7]->GetKeyWordArrays(local, global);
    EXPECT_EQ(local.size(), 3u);
    records[0]->GetKeyWordArrays(local, global);
    EXPECT_TRUE(local.empty());
    EXPECT_EQ(recorder()->GetInteractionDepth(), 0u);
}

TEST_F(RecorderInputTest, AKeywordAtAPointPromptIsRecordedAsTheKeywordItMatches)
{
    struct Case
    {
        const wchar_t* typed;
        QString recorded;
    };
    // One match gives its abbreviation; none, or several ("C" stands for Close and
    // Clear), leave the text as typed.
    const Case cases[] = {{L"clo", "5005:C"}, {L"xyz", "5005:xyz"}, {L"c", "5005:c"}};
    keywords();
    for (const Case& c : cases)
    {
        // The prompt opens as a point prompt. What turns its record into a keyword record is the
        // -5005 given to its End event.
        io()->Fire_BeginGetPoint();
        io()->SetUserInput(CTqString(c.typed));
        // The point is a filler: with status -5005 the result is taken from the typed text.
        io()->Fire_EndGetPoint(-5005, OdGePoint3d());
        CTqUserInteractionImpl* record = inputs().back();
        EXPECT_EQ(int(record->GetMode()), 7) << c.recorded.toStdString();
        EXPECT_EQ(record->GetReturnStatus(), -5005);
        EXPECT_EQ(recorderInputResult(record).join(QLatin1Char(' ')).toStdString(),
                  c.recorded.toStdString());
        // The text has become the result, so it is not kept a second time as raw input.
        EXPECT_TRUE(record->GetRawInput().empty());
        std::vector<CTqString> local, global;
        record->GetKeyWordArrays(local, global);
        // A point record carries no keyword lists after a normal answer, but once answered by a
        // keyword it needs them, and here it has all three names.
        EXPECT_EQ(global.size(), 3u);
    }
}

TEST_F(RecorderInputTest, CancelledAndUnmatchedEndsAndTheLoopResult)
{
    // A cancel keeps the record, without a value.
    recorder()->SetPrimaryInteractionResult(5005);
    io()->Fire_BeginGetDistance();
    io()->SetUserInput(CTqString(L""));
    // The 1.0 that comes with the cancel is dropped. The input is empty and the loop result is
    // 5005, which on a normal end would bring up the question about the value; a cancel ends
    // without it.
    io()->Fire_EndGetDistance(-5002, 1.0);
    ASSERT_EQ(inputs().size(), 1u);
    EXPECT_EQ(inputs()[0]->GetReturnStatus(), -5002);
    EXPECT_TRUE(inputs()[0]->GetResult().isNull());
    // A finished prompt sets the loop result back to 5100, so it cannot influence the next prompt.
    EXPECT_EQ(recorder()->GetPrimaryInteractionResult(), 5100);

    // An End with nothing open changes nothing, the loop result included.
    recorder()->SetPrimaryInteractionResult(5009);
    io()->Fire_EndGetPoint(5100, OdGePoint3d());
    EXPECT_EQ(inputs().size(), 1u);
    EXPECT_EQ(recorder()->GetPrimaryInteractionResult(), 5009);

    // An End of another kind finishes the top record with its own type.
    io()->Fire_BeginGetPoint();
    io()->SetUserInput(CTqString(L"7"));
    // The mode was fixed by the Begin event and stays 0, while the value is built by the End event
    // that came: 7 as 5010, not a point.
    io()->Fire_EndGetInteger(5100, 7);
    EXPECT_EQ(int(inputs().back()->GetMode()), 0);
    EXPECT_EQ(recorderInputResult(inputs().back()), QStringList(QStringLiteral("5010:7")));

    // A prompt whose End never came stays below the later ones.
    io()->Fire_BeginGetAngle();
    // Open prompts form a stack. This one lies on top of the angle, so the End takes it and leaves
    // the angle pending, at depth 1.
    io()->Fire_BeginGetPoint();
    io()->Fire_EndGetPoint(5100, OdGePoint3d());
    EXPECT_EQ(recorder()->GetInteractionDepth(), 1u);
    EXPECT_EQ(int(inputs().back()->GetMode()), 0);
}

TEST_F(RecorderInputTest, EnterAloneAsksWhichValuePlaybackUses)
{
    // In scripted mode the message box takes its answer from the queue, so the test does not wait
    // for a user.
    standin::kernel::setScriptedMode(true);
    struct Case
    {
        int answer; // button index
        QString result;
    };
    // Button 0 records an empty string, so playback presses Enter again and takes whatever default
    // is offered then. Button 1 records the value in effect now, 2.5.
    const Case cases[] = {{0, "5005:"}, {1, "5001:2.5"}};
    for (const Case& c : cases)
    {
        standin::CallLog::clear();
        // The answer has to be queued before the End event, because the question is asked while
        // that event is handled.
        standin::kernel::messageBoxAnswers().push(c.answer);
        io()->Fire_BeginGetDistance();
        io()->SetUserInput(CTqString(L""));
        // Set again in each round, since finishing the previous prompt put it back to 5100.
        // Together with the empty input, 5005 is what marks the answer as Enter alone.
        recorder()->SetPrimaryInteractionResult(5005);
        io()->Fire_EndGetDistance(5100, 2.5);
        CTqUserInteractionImpl* record = inputs().back();
        EXPECT_EQ(recorderInputResult(record), QStringList(c.result)) << c.answer;
        // The status stays that of a normal answer for both buttons; the choice shows in the
        // result alone.
        EXPECT_EQ(record->GetReturnStatus(), 5100);
        EXPECT_TRUE(record->GetRawInput().empty());
        bool asked = false;
        for (const std::string& line : standin::CallLog::take("kernel"))
            asked = asked || line.find("No value was recorded when you pressed the Enter key. \n"
                                       "What do you want to do?") != std::string::npos;
        EXPECT_TRUE(asked) << c.answer;
    }
    // A picked point (loop result 5009) asks nothing.
    standin::CallLog::clear();
    // The input is still empty from the last round and no answer is queued, so the loop result is
    // what separates a picked point from a bare Enter.
    io()->Fire_BeginGetPoint();
    recorder()->SetPrimaryInteractionResult(5009);
    io()->Fire_EndGetPoint(5100, OdGePoint3d(1, 1, 0));
    EXPECT_TRUE(standin::CallLog::take("kernel").empty());
}

// Walks one selection prompt from Begin to End and checks which steps are kept, then tries a
// keyword answer, a cancel and steps that have no open selection to go to.
TEST_F(RecorderInputTest, SelectionStepsKeywordsAndTheWatchedSet)
{
    OdDbDatabase* db = document->GetDatabase();
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    OdDbLinePtr line = OdDbLine::createObject();
    const OdDbObjectId lineId = space->appendOdDbEntity(line);
    // The line and the space are let go before the selection starts, so neither is still open for
    // write when the set takes the line in.
    line.release();
    space.release();

    CTqSelectionSetImplPrivate watched(document.get(), false, false);
    CTqSelectionSetImplPrivate foreign(document.get(), false, false);
    commandroad::BeginWaitingPrompt(io(), CTqString(L"Select objects:"));
    // The set must be in the current context before the Begin event, where the recorder learns
    // which set to watch. The context holds a plain pointer to a local object, so the prompt has
    // to end before this function does.
    io()->GetCurrentIOContext()->m_currentSelectionSet = &watched;
    io()->Fire_BeginSSGet();
    const OdArray<OdGePoint3d> corner = macrotest::points({OdGePoint3d(1, 1, 0)});
    // Three reports, two steps kept: the window on the watched set and the single pick on the
    // foreign one. The window on the foreign set is left out.
    recorder()->OnSelection(&watched, CTqUserSelection::kWindow, corner, OdDbObjectId());
    recorder()->OnSelection(&foreign, CTqUserSelection::kSinglePick, corner, OdDbObjectId());
    recorder()->OnSelection(&foreign, CTqUserSelection::kWindow, corner, OdDbObjectId());
    struct Typed
    {
        const wchar_t* text;
        int code;
    };
    // Of the four texts "_add" and "_REMOVE" become steps, whatever their case. "_WINDOW" adds
    // none, as a window is recorded when it is reported with its points, and the empty normal
    // answer adds none either. With the two steps above that makes four.
    const Typed typed[] = {{L"_add", -5005}, {L"_REMOVE", -5005}, {L"_WINDOW", -5005}, {L"", 5100}};
    for (const Typed& t : typed)
    {
        io()->SetUserInput(CTqString(t.text));
        recorder()->OnGetPointInternal(t.code, io(), OdGePoint3d());
    }
    // The line joins the set after the steps and before the End event, because the objects are
    // read from the set at the end of the selection.
    watched.Append(lineId, false);
    io()->Fire_EndSSGet(5100, OdArray<OdDbObjectId>());
    commandroad::EndWaitingPrompt(io());

    CTqUserSelectionImpl* record = lastSelection();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetSelectionType(), CTqUserSelection::kSelectionSet);
    ASSERT_EQ(record->GetSelectionCount(), 4);
    EXPECT_EQ(record->GetSelectionMethod(0), CTqUserSelection::kWindow);
    EXPECT_EQ(record->GetSelectionMethod(1), CTqUserSelection::kSinglePick);
    EXPECT_EQ(record->GetSelectionMethod(2), CTqUserSelection::kAdd);
    EXPECT_EQ(record->GetSelectionMethod(3), CTqUserSelection::kRemove);
    EXPECT_EQ(record->GetReturnStatus(), 5100);
    // The watched set's objects, not the event's (empty) list.
    ASSERT_EQ(record->GetHandles().size(), 1u);
    EXPECT_EQ(record->GetHandles()[0], lineId.getHandle());

    // A keyword of the running command and a cancel.
    commandroad::BeginWaitingPrompt(io(), CTqString(L"Select object:"));
    io()->Fire_BeginEntsel();
    // "Undo" is no selection step but a keyword of the command that asks, so it must end up as the
    // record's result.
    io()->SetUserInput(CTqString(L"Undo"));
    recorder()->OnGetPointInternal(-5005, io(), OdGePoint3d());
    io()->Fire_EndEntsel(-5005, OdDbObjectId());
    // This selection is cancelled, yet its record is filed as well, with its own type and the
    // status -5002.
    io()->Fire_BeginNentsel();
    recorder()->OnGetPointInternal(-5002, io(), OdGePoint3d());
    io()->Fire_EndNentsel(-5002, OdDbFullSubentPath(), OdGePoint3d());
    commandroad::EndWaitingPrompt(io());
    const auto& records = recorder()->GetTopLevelRecords();
    // The cancelled pick is the last record, so the keyword answer is the one before it.
    auto* keyword = dynamic_cast<CTqUserSelectionImpl*>(records[records.size() - 2].get());
    ASSERT_NE(keyword, nullptr);
    EXPECT_EQ(keyword->GetReturnStatus(), -5005);
    EXPECT_EQ(macrotest::describe(keyword->GetResult()), QStringList(QStringLiteral("5005:Undo")));
    EXPECT_EQ(lastSelection()->GetSelectionType(), CTqUserSelection::kNestedObjectPick);
    EXPECT_EQ(lastSelection()->GetReturnStatus(), -5002);

    // With no selection open, the steps go nowhere; file-name prompts record nothing.
    const unsigned before = recorder()->GetTopLevelRecords().size();
    // The earlier selections are finished, so neither this step nor the cancel after it has a
    // record to go to, and the End event below has none to finish. The count must stay the same.
    recorder()->OnSelection(&watched, CTqUserSelection::kSinglePick, corner, OdDbObjectId());
    recorder()->OnGetPointInternal(-5002, io(), OdGePoint3d());
    io()->Fire_BeginGetFileName();
    io()->Fire_EndGetFileName(5100, CTqString(L"/tmp/x"));
    io()->Fire_EndSSGet(5100, OdArray<OdDbObjectId>());
    EXPECT_EQ(recorder()->GetTopLevelRecords().size(), before);
}

// The Enter question through a real prompt: a command asks a distance that offers a
// default, and the typed answer is Enter alone.
TEST_F(RecorderInputTest, EnterAloneAtAPromptWithADefaultAsksThroughTheTypedInput)
{
    standin::kernel::setScriptedMode(true);
    double answered = 0;
    int code = 0;
    // The body runs inside send and writes to the test's locals by reference, so code and answered
    // can be checked as soon as send returns.
    add(L"RADIUS")->body = [&](OdEdCommandContext*)
    {
        const double offered = 2.5;
        // The pointer to 2.5 is what makes Enter a valid answer: the call then returns 5100 and
        // hands the default back.
        code = io()->GetDist(CTqString(L"Radius"), &offered, nullptr, &answered);
    };
    struct Case
    {
        int button;
        QString result;
    };
    const Case cases[] = {{0, "5005:"}, {1, "5001:2.5"}};
    for (const Case& c : cases)
    {
        standin::CallLog::clear();
        standin::kernel::messageBoxAnswers().push(c.button);
        // The first line end starts the command and the second is the bare Enter at its distance
        // prompt.
        send(L"RADIUS\n\n");
        ASSERT_EQ(code, 5100);
        EXPECT_DOUBLE_EQ(answered, 2.5);
        // The answer is filed inside the command's record.
        const auto& top = recorder()->GetTopLevelRecords();
        ASSERT_FALSE(top.isEmpty());
        // Each send files one more command, so the round's own record is the last one at the top
        // level.
        auto* command = dynamic_cast<CTqUserCommandImpl*>(top.last().get());
        ASSERT_NE(command, nullptr);
        ASSERT_FALSE(command->GetNestedActions().isEmpty());
        auto* record =
            dynamic_cast<CTqUserInteractionImpl*>(command->GetNestedActions().last().get());
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(recorderInputResult(record), QStringList(c.result)) << c.button;
        EXPECT_EQ(record->GetReturnStatus(), 5100);
        EXPECT_TRUE(record->GetRawInput().empty());
        bool asked = false;
        for (const std::string& line : standin::CallLog::take("kernel"))
            asked = asked || line.find("No value was recorded") != std::string::npos;
        EXPECT_TRUE(asked) << c.button;
    }
    // A typed value asks nothing.
    standin::CallLog::clear();
    // No answer is queued for this round; the typed 4 has to get through without a question.
    send(L"RADIUS\n4\n");
    EXPECT_DOUBLE_EQ(answered, 4);
    // The lines are checked one by one instead of expecting an empty log, as running a whole
    // command may log other calls.
    for (const std::string& line : standin::CallLog::take("kernel"))
        EXPECT_EQ(line.find("No value was recorded"), std::string::npos);
}
