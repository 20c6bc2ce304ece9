// The drawing's list of recently erased objects: what delete-like commands publish,
// what cancels and clearing commands do, exact command names, and that commands run
// in another drawing leave this drawing's list alone.

#include "../sysvars/SysVarTestSupport.h"

#include <documents/TqRecentlyErasedImpl.h>

#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbLine.h>
#include <OdDb/OdEdCancel.h>
#include <OdDb/OdEdCommand.h>
#include <OdDb/OdEdCommandContext.h>
#include <OdDb/OdEdCommandStack.h>

#include <functional>
#include <stdexcept>

using namespace sysvartest;

namespace
{

// Stands in for a command under whatever name a test needs. The name and the body are plain fields
// set after creation, because the object comes from createObject(), which takes no arguments.
class HistoryErasedCommand : public OdEdCommand
{
public:
    OdString name;
    std::function<void()> body;
    const OdString groupName() const override { return OdString(L"TESTS"); }
    const OdString globalName() const override { return name; }
    void execute(OdEdCommandContext*) override
    {
        // Calling an empty std::function throws std::bad_function_call, which would turn a command
        // without a body into a failing one. With the check, run(L"_DELETE") ends normally.
        if (body)
            body();
    }
};

// Tells the command stack which drawing a command runs in. The drawing pointer is borrowed from
// the fixture and stays null until SetUp fills it in.
class Context : public OdEdCommandContext
{
public:
    OdRxObject* drawing = nullptr;
    OdEdUserIO* userIO() override { return nullptr; }
    OdRxObject* baseDatabase() override { return drawing; }
};

class RecentlyErased : public ::testing::Test
{
protected:
    void SetUp() override
    {
        odInitialize(nullptr);
        SetTqSystemServices(&services);
        for (OdSmartPtr<TestDatabase>& db : dbs)
        {
            db = OdRxObjectImpl<TestDatabase>::createObject();
            db->initialize();
        }
        // List i, context i and drawing i belong together, so the one drawing index passed to
        // run(), addLine() and published() picks a matching set.
        for (int i = 0; i < 2; ++i)
        {
            lists[i].SetDatabase(dbs[i].get());
            contexts[i].drawing = dbs[i].get();
        }
    }
    void TearDown() override
    {
        // Detaches the lists while the drawings they follow still exist: dbs is a member and is
        // released only when the fixture itself is destroyed, after this method.
        for (CTqRecentlyErasedImpl& list : lists)
            list.SetDatabase(nullptr);
        SetTqSystemServices(nullptr);
    }

    // Returns the id and not the object. The smart pointers to the line and the space end with the
    // call, so a later erase() can open the line for writing.
    OdDbObjectId addLine(int drawing = 0)
    {
        OdDbLinePtr line = OdDbLine::createObject();
        OdDbBlockTableRecordPtr space = dbs[drawing]->getModelSpaceId().openObject(OdDb::kForWrite);
        return space->appendOdDbEntity(line.get());
    }
    static void erase(const OdDbObjectId& id, bool eraseIt = true)
    {
        // The second argument also opens objects that are erased. Without it erase(id, false)
        // could not reach the line it has to bring back.
        OdDbObjectPtr object = id.openObject(OdDb::kForWrite, true);
        object->erase(eraseIt);
    }

    // Runs the named command in a drawing through the command stack; how it ends is
    // up to the body (return, OdEdCancel, or another exception).
    void run(const wchar_t* name, std::function<void()> body = {}, int drawing = 0)
    {
        OdSmartPtr<HistoryErasedCommand> command = OdRxObjectImpl<HistoryErasedCommand>::createObject();
        command->name = OdString(name);
        command->body = std::move(body);
        try
        {
            // Some bodies throw on purpose to end the command as cancelled or failed. Whatever
            // still leaves executeCommand is swallowed here, so the test can go on and look at the
            // list that ending left.
            odedRegCmds()->executeCommand(command.get(), &contexts[drawing]);
        }
        catch (...)
        {
        }
    }

    // Returns a copy, so a result can be compared with a plain vector and does not change when a
    // later command replaces the list.
    std::vector<OdDbObjectId> published(int drawing = 0) const
    {
        const OdArray<OdDbObjectId>& ids = lists[drawing].GetObjects();
        return std::vector<OdDbObjectId>(ids.begin(), ids.end());
    }

    Services services;
    OdSmartPtr<TestDatabase> dbs[2];
    OdStaticRxObject<Context> contexts[2];
    CTqRecentlyErasedImpl lists[2];
};

TEST_F(RecentlyErased, ADeleteCommandPublishesItsErasuresInOrder)
{
    // The lines are made as a, b, c but erased as b, a, c, so the expected list can only come from
    // the order of erasing, not from the order of creation.
    const OdDbObjectId a = addLine(), b = addLine(), c = addLine();
    run(L"_DELETE",
        [&]
        {
            erase(b);
            erase(a);
            erase(c);
        });
    EXPECT_EQ(published(), (std::vector<OdDbObjectId>{b, a, c}));

    // Each tracked command replaces the list, even with nothing erased.
    run(L"_-MAKEBLOCK");
    EXPECT_TRUE(published().empty());
}

TEST_F(RecentlyErased, EndingsOfTrackedAndClearingCommands)
{
    const OdDbObjectId a = addLine(), b = addLine();
    run(L"_DELETE", [&] { erase(a); });
    ASSERT_EQ(published().size(), 1u);

    // Two ways for a tracked command to end without finishing. In both, its erasures must be
    // dropped and the list of the last finished command must stay.
    struct Case
    {
        const char* how;
        std::function<void()> end;
    };
    const Case endings[] = {
        {"cancelled", [] { throw OdEdCancel(); }},
        {"failed", [] { throw std::runtime_error("fails"); }},
    };
    for (const Case& ending : endings)
    {
        SCOPED_TRACE(ending.how);
        // The body erases b before it throws, so there is a pending erasure that could wrongly be
        // published. The list must still hold a from the earlier _DELETE.
        run(L"_EXPORTDRAWING",
            [&]
            {
                erase(b);
                ending.end();
            });
        EXPECT_EQ(published(), (std::vector<OdDbObjectId>{a})) << "kept";
        // Brings b back, so that the next round erases a live line again.
        erase(b, false);
    }

    // Unlike a tracked command, _UNDELETE must empty the list however it ends: normally, cancelled
    // or failed.
    const std::function<void()> clearingEndings[] = {[] {}, [] { throw OdEdCancel(); },
                                                     [] { throw std::runtime_error("fails"); }};
    for (const auto& ending : clearingEndings)
    {
        run(L"_DELETE", [&] { erase(b); });
        // Makes sure there is something to clear. With an empty list the check after _UNDELETE
        // would pass without proving anything.
        ASSERT_FALSE(published().empty());
        run(L"_UNDELETE", ending);
        EXPECT_TRUE(published().empty());
        erase(b, false);
    }
}

TEST_F(RecentlyErased, OnlyTheExactGlobalNamesCount)
{
    const OdDbObjectId a = addLine(), b = addLine();
    run(L"_DELETE", [&] { erase(a); });
    // Near misses of the real names: one lacks the underscore, one differs in case, one is another
    // word, and the last is the clearing command without its underscore.
    for (const wchar_t* name : {L"DELETE", L"_delete", L"_ERASE", L"UNDELETE"})
    {
        run(name,
            [&]
            {
                // If one of these names were tracked, the list would become {b}; if it were taken
                // for the clearing command, the list would be empty. Restoring b readies it for
                // the next name.
                erase(b);
                erase(b, false);
            });
        EXPECT_EQ(published(), (std::vector<OdDbObjectId>{a})) << CTqString(name).ansi_str();
    }
}

TEST_F(RecentlyErased, UnerasuresAndOtherDrawingsAreNotRecorded)
{
    const OdDbObjectId a = addLine(), other = addLine(1);
    run(L"_DELETE",
        [&]
        {
            erase(a);
            erase(a, false);
            erase(a);
            erase(other);
        });
    // a is erased twice and appears twice: the unerase in between neither adds an entry nor takes
    // the first one out. The line of drawing 1 is missing because it is not in this list's
    // drawing.
    EXPECT_EQ(published(), (std::vector<OdDbObjectId>{a, a}));
    EXPECT_EQ(published(1), (std::vector<OdDbObjectId>{}))
        << "the other drawing's command did not run";
}

// Command events reach every drawing's list; one drawing's commands must not empty
// another drawing's list.
TEST_F(RecentlyErased, CommandsOfAnotherDrawingLeaveTheListAlone)
{
    const OdDbObjectId a = addLine(0), b = addLine(1);
    run(
        L"_DELETE", [&] { erase(a); }, 0);
    // Drawing 1 publishes b while list 0 must keep a. The _UNDELETE that follows in drawing 1 then
    // empties list 1 alone.
    run(
        L"_DELETE", [&] { erase(b); }, 1);
    EXPECT_EQ(published(0), (std::vector<OdDbObjectId>{a}));
    EXPECT_EQ(published(1), (std::vector<OdDbObjectId>{b}));
    run(L"_UNDELETE", {}, 1);
    EXPECT_EQ(published(0), (std::vector<OdDbObjectId>{a}));
    EXPECT_TRUE(published(1).empty());
}

TEST_F(RecentlyErased, RecordingCanBeSwitchedDirectly)
{
    const OdDbObjectId a = addLine();
    // Switches recording on by hand, with no command running. The erasure is then pending but not
    // published, since publishing happens when a tracked command ends.
    lists[0].setEnabled(true);
    erase(a);
    lists[0].setEnabled(false);
    EXPECT_TRUE(published().empty()) << "nothing is published without a tracked command ending";
    // This command erases nothing. Had its start not emptied the pending list, its end would
    // publish the a recorded by hand above.
    run(L"_DELETE");
    EXPECT_TRUE(published().empty()) << "the start of a tracked command empties the pending list";
}

} // namespace
