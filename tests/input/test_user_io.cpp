/*
 * Exercises the user input manager that a document's prompts run through, using the scripted
 * services of the shared fixture. BeginInput opens a nested input level and EndInput closes it;
 * flags, prompt, wait count and current selection set are checked as the state of the innermost
 * level, so the calls must stay balanced. Other tests cover reactors called around point input,
 * the global timer counter, and text output. Tests that need a drawing start the CAD library and
 * attach a database first, then undo both in reverse order.
 */
#include "InputTestSupport.h"

#include "app/TqSystemServicesImpl.h"
#include "input/TqMainSelectionSet.h"

#include <Tq/CTqInputContextReactor.h>

#include <OdDb/OdDbDatabase.h>
#include <OdRoot/OdInitialize.h>

using namespace inputtest;

namespace
{
// Notes each notification in a log shared between listeners, so one vector shows the order across
// all of them. The log pointer starts null and is used unchecked, so it must be set before any
// event is fired.
class Listener : public CTqInputContextReactor
{
public:
    std::vector<std::string>* log = nullptr;
    std::string name;
    std::function<void()> onEndGetPoint;
    void BeginGetPoint(CTqUserIO*) override { log->push_back(name + ":begin"); }
    void EndGetPoint(int code, CTqUserIO*, const OdGePoint3d&) override
    {
        // The entry is written before the callback runs, so a listener that removes itself in the
        // callback still leaves a record of this call.
        log->push_back(name + ":end" + std::to_string(code));
        if (onEndGetPoint)
            onEndGetPoint();
    }
};
} // namespace

TEST_F(InputTest, NewObjectHasOneIdleLevel)
{
    CTqUserIOImpl* io = IO();
    EXPECT_EQ(io->GetInputContextCount(), 1);
    EXPECT_EQ(io->InitgetFlags(), 0);
    EXPECT_FALSE(io->IsPending());
    EXPECT_TRUE(io->GetCurrentPrompt().empty());
    // No drawing yet, so no main selection set either.
    EXPECT_EQ(io->GetTqCurrentSelectionSet(), nullptr);
    EXPECT_EQ(io->getLASTPOINT(), OdGePoint3d());
    io->setLASTPOINT(OdGePoint3d(1, 2, 3));
    // Without a drawing the point just set is not kept, and reading it back still gives the
    // origin.
    EXPECT_EQ(io->getLASTPOINT(), OdGePoint3d());
}

TEST_F(InputTest, NestedLevelInheritsFlagsAndPrimaryPointAndLastLevelForgetsFlags)
{
    CTqUserIOImpl* io = IO();
    io->BeginInput();
    io->Initget(33, {CTqString(L"_Undo")}, {CTqString(L"Undo")});
    io->SetPrimaryPoint(OdGePoint3d(1, 1, 0), false);
    io->SetCurrentPrompt(CTqString(L"Next point:"));

    io->BeginInput();
    // The idle level plus two BeginInput calls makes three.
    EXPECT_EQ(io->GetInputContextCount(), 3);
    EXPECT_EQ(io->InitgetFlags(), 33);
    EXPECT_EQ(io->GetPrimaryPoint(), OdGePoint3d(1, 1, 0));
    // This replaces the flags of the nested level only; 33 must come back once that level ends.
    io->Initget(1, {}, {});
    io->SetPrimaryPoint(OdGePoint3d(7, 8, 0), false);
    io->EndInput();

    // The outer level keeps its own flags; the nested level's point carries over.
    EXPECT_EQ(io->InitgetFlags(), 33);
    EXPECT_EQ(io->GetPrimaryPoint(), OdGePoint3d(7, 8, 0));
    // Unlike the flags, the keywords and prompt given to the outer level before nesting are gone
    // after the nested level ends.
    EXPECT_TRUE(io->GetActiveGlobalKeywords().empty());
    EXPECT_TRUE(io->GetCurrentPrompt().empty());

    io->EndInput();
    EXPECT_EQ(io->GetInputContextCount(), 1);
    EXPECT_EQ(io->InitgetFlags(), 0);
}

TEST_F(InputTest, NewRequestOnADrawingUndoesTheSnapOverride)
{
    odInitialize(nullptr);
    OdDbDatabasePtr database = OdDbDatabase::createObject();
    database->initialize();
    document->AttachDatabase(database);
    CTqUserIOImpl* io = IO();
    // One more than the host's value, so the check after BeginInput can only pass if the override
    // was really dropped.
    io->SetCurrentOSMODE(short(services.host.getOSMODE() + 1));
    io->SetPrimaryPoint(OdGePoint3d(4, 4, 0), false);
    io->BeginInput();
    EXPECT_EQ(io->GetCurrentOSMODE(), services.host.getOSMODE());
    // The enclosing level's own point, not the manager's current one, is inherited.
    io->GetCurrentIOContext()->SetPrimaryPoint(OdGePoint3d(2, 3, 0));
    io->BeginInput();
    EXPECT_EQ(io->GetPrimaryPoint(), OdGePoint3d(2, 3, 0));
    io->EndInput();
    io->EndInput();
    // The database is detached and its last local reference dropped before the library shuts down,
    // because a database object must not outlive the library.
    document->DetachDatabase();
    database = OdDbDatabasePtr();
    odUninitialize();
}

TEST_F(InputTest, PendingFollowsTheWaitCountOfTheCurrentLevel)
{
    CTqUserIOImpl* io = IO();
    io->BeginInput();
    // The count belongs to the level, not the manager: opening a nested level hides it, and
    // closing that level brings it back into view.
    io->GetCurrentIOContext()->IncrementWaitCount();
    EXPECT_TRUE(io->IsPending());
    io->BeginInput(); // a transparent command's level, not yet waiting
    EXPECT_FALSE(io->IsPending());
    io->EndInput();
    EXPECT_TRUE(io->IsPending());
    io->GetCurrentIOContext()->DecrementWaitCount();
    io->EndInput();
    EXPECT_FALSE(io->IsPending());
}

TEST_F(InputTest, ListenerRemovingItselfIsNotCalledAgainWhileOthersAre)
{
    std::vector<std::string> log;
    Listener first, second;
    first.log = second.log = &log;
    first.name = "first";
    second.name = "second";
    // Removes a listener from inside its own notification, so the list changes while the manager
    // is still going through it; the second listener must still get its turn.
    first.onEndGetPoint = [&] { IO()->RemoveInputContextReactor(&first); };
    IO()->AddInputContextReactor(&first);
    IO()->AddInputContextReactor(&second);

    IO()->Fire_EndGetPoint(5100, OdGePoint3d());
    IO()->Fire_BeginGetPoint();
    // Both listeners are locals registered by address, so the second is taken out here before it
    // goes out of scope; the first has already removed itself.
    IO()->RemoveInputContextReactor(&second);
    EXPECT_EQ(log, (std::vector<std::string>{"first:end5100", "second:end5100", "second:begin"}));
}

TEST_F(InputTest, WriteIsALineOfItsOwn)
{
    IO()->Write(CTqString(L"Line"));
    EXPECT_EQ(services.written, (std::vector<QString>{QStringLiteral("\nLine")}));
}

TEST_F(InputTest, FinalReleaseKeepsTheLevelsUsable)
{
    IO()->BeginInput();
    IO()->GetCurrentIOContext()->SetWorkingPlaneComputed(true);
    IO()->FinalRelease();
    EXPECT_EQ(IO()->GetInputContextCount(), 2);
    // FinalRelease clears the computed working plane but leaves both levels in place, so the
    // EndInput below still has a level to close.
    EXPECT_FALSE(IO()->GetCurrentIOContext()->IsWorkingPlaneComputed());
    IO()->EndInput();
}

TEST(InputTimer, AnswersOnlyOnceTheIntervalHasPassed)
{
    ResetTimer();
    EXPECT_FALSE(IsTimerSet(60000));
    // Moving the start back by 1000 stands in for waiting: 1000 is short of 60000 but past 500, so
    // the next two calls answer false and then true.
    gl_Counter -= 1000;
    EXPECT_FALSE(IsTimerSet(60000));
    EXPECT_TRUE(IsTimerSet(500));
    // Answering true resets the start.
    EXPECT_FALSE(IsTimerSet(60000));
    SetTimer(false);
    EXPECT_FALSE(gl_bTimer);
    // The timer flag is global, so it is switched on again for the tests that follow.
    SetTimer(true);
}

TEST_F(InputTest, CurrentSelectionSetIsThePromptsSetElseTheMainSet)
{
    odInitialize(nullptr);
    OdDbDatabasePtr database = OdDbDatabase::createObject();
    database->initialize();
    document->AttachDatabase(database);
    CTqUserIOImpl* io = IO();
    CTqSelectionSet* main = document->GetTqMainSelectionSet();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(io->GetTqCurrentSelectionSet(), main);

    // Attaching takes over the reference that creation returned instead of adding another, so the
    // single release below balances it.
    OdSmartPtr<CTqSelectionSet> prompts(document->CreateSelectionSet(false, false),
                                        kOdRxObjAttach);
    io->BeginInput();
    EXPECT_EQ(io->GetTqCurrentSelectionSet(), main);
    io->GetCurrentIOContext()->m_currentSelectionSet = prompts.get();
    EXPECT_EQ(io->GetTqCurrentSelectionSet(), prompts.get());
    // Through the kernel's interface, as a command module asks.
    EXPECT_EQ(static_cast<CTqUserIO*>(io)->GetTqCurrentSelectionSet(), prompts.get());
    io->EndInput();
    EXPECT_EQ(io->GetTqCurrentSelectionSet(), main);

    prompts.release();
    document->DetachDatabase();
    database = OdDbDatabasePtr();
    odUninitialize();
}

TEST_F(InputTest, AnEmptyPreviousSelectionKeepsTheOneBefore)
{
    CTqUserIO* io = IO();
    OdArray<OdDbObjectId> ids;
    // An id built from an arbitrary non-null address is enough, since the test only compares ids
    // and opens no object.
    ids.push_back(OdDbObjectId(reinterpret_cast<OdDbStub*>(0x10)));
    io->SetPreviousSelectionSet(ids);
    io->SetPreviousSelectionSet(OdArray<OdDbObjectId>());
    // An assertion that stops the test, because the next line indexes the first element.
    ASSERT_EQ(io->GetPreviousSelectionSet().size(), 1u);
    EXPECT_EQ(io->GetPreviousSelectionSet()[0], ids[0]);
}

// Text the CAD library's commands put out goes to the command line as it is, whatever
// the parser suppresses: not through the suppressing Write.
TEST_F(InputTest, PutStringWritesExactlyAlsoWhenOutputIsSuppressed)
{
    // The fixture's services record what Write puts out, so an empty record shows that putString
    // takes another path.
    IO()->putString(OdString(L"fake services"));
    EXPECT_TRUE(services.written.empty());

    // The real services replace the fixture's for this part, with an echo to standard error that
    // the test can capture. The object is a local, so the fixture's services must be set again
    // before the test ends.
    CTqSystemServicesImpl exact;
    exact.SetEchoToStandardError(true);
    SetTqSystemServices(&exact);
    parser->SuppressSystemOutput(true);
    testing::internal::CaptureStderr();
    IO()->putString(OdString(L"partial answer"));
    const std::string echoed = testing::internal::GetCapturedStderr();
    parser->SuppressSystemOutput(false);
    SetTqSystemServices(&services);
    EXPECT_NE(echoed.find("partial answer"), std::string::npos) << echoed;
}
