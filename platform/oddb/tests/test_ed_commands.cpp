/*
 * Drives the global command stack returned by odedRegCmds() through registration, lookup, removal,
 * execution and unknown-command handling, and checks which events are raised and in what order.
 * Commands are test doubles whose behaviour is a supplied callable. The recording reactors and the
 * root extension hook append to one shared string log, so a single vector comparison covers both
 * the events and their interleaving. The fixture initializes the library and ties a reactor to the
 * log, but tests that watch events register it themselves, at the point from which events matter.
 * The last two tests cover a command context's keyed data and database access.
 */
#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdEdCancel.h>
#include <OdDb/OdEdCommandContext.h>
#include <OdDb/OdEdCommandStack.h>
#include <OdDb/OdEdKeyword.h>

#include <OdRoot/OdError.h>
#include <OdRoot/OdInitialize.h>
#include <OdRoot/OdRxDictionary.h>
#include <OdRoot/OdRxObjectImpl.h>
#include <OdRoot/TqRootExtension.h>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
class TestCommand : public OdEdCommand
{
public:
    OdString group;
    OdString global;
    OdString local;
    // May stay empty, in which case execute() does nothing. Whatever it throws leaves execute()
    // unchanged, which the outcome test relies on.
    std::function<void()> body;

    const OdString groupName() const override { return group; }
    const OdString globalName() const override { return global; }
    // Without a local name the global one is reported, so makeCommand(L"G1", L"A") answers "A" to
    // both questions.
    const OdString localName() const override { return local.isEmpty() ? global : local; }
    void execute(OdEdCommandContext*) override
    {
        if (body)
            body();
    }
};

OdSmartPtr<TestCommand> makeCommand(const wchar_t* group, const wchar_t* global,
                                    const wchar_t* local = L"")
{
    OdSmartPtr<TestCommand> cmd = OdRxObjectImpl<TestCommand>::createObject();
    cmd->group = group;
    cmd->global = global;
    cmd->local = local;
    return cmd;
}

// Records every event as "event:GLOBALNAME".
class RecordingReactor : public OdEdCommandStackReactor
{
public:
    // Not owned. It must be set before the first event arrives, because note() dereferences it
    // unchecked.
    std::vector<std::string>* log = nullptr;
    // Handed back from unknownCommand(); left null, the reactor is asked but offers no command.
    OdEdCommandPtr answer;

    void note(const char* event, OdEdCommand* cmd)
    {
        log->push_back(std::string(event) + ":" + OdAnsiString(cmd->globalName()).c_str());
    }
    void commandAdded(OdEdCommand* c) override { note("added", c); }
    void commandWillBeRemoved(OdEdCommand* c) override { note("removed", c); }
    void commandWillStart(OdEdCommand* c, OdEdCommandContext*) override { note("start", c); }
    void commandEnded(OdEdCommand* c, OdEdCommandContext*) override { note("ended", c); }
    void commandCancelled(OdEdCommand* c, OdEdCommandContext*) override { note("cancelled", c); }
    void commandFailed(OdEdCommand* c, OdEdCommandContext*) override { note("failed", c); }
    // Logs the requested name even when there is no answer, so the log shows which reactors were
    // asked.
    OdEdCommandPtr unknownCommand(const OdString& name, OdEdCommandContext*) override
    {
        log->push_back("unknown:" + std::string(OdAnsiString(name).c_str()));
        return answer;
    }
};

// Logs both veto calls, which places them relative to the reactor's start and end events.
// AllowVeto() agrees each time, and the outcome is set through the veto flag.
class VetoHook : public CTqRootExtension
{
public:
    std::vector<std::string>* log = nullptr;
    bool veto = false;
    std::size_t seenReactors = 0;

    bool AllowVeto(const OdEdCommandStackReactorArray& reactors) override
    {
        seenReactors = reactors.size();
        log->push_back("allowVeto");
        return true;
    }
    bool IsVeto(const OdEdCommandStackReactorArray&) override
    {
        log->push_back("isVeto");
        return veto;
    }
};

class CommandStack : public ::testing::Test
{
protected:
    void SetUp() override
    {
        odInitialize(nullptr);
        reactor = OdRxObjectImpl<RecordingReactor>::createObject();
        reactor->log = &log;
    }

    // Fetched on every call instead of cached, so the test that shuts the library down asks for
    // the stack again afterwards.
    OdEdCommandStackPtr stack() { return odedRegCmds(); }

    // Declared before the reactor, so it is destroyed after it: the reactor's pointer to the log
    // stays valid while the fixture's members are torn down.
    std::vector<std::string> log;
    OdSmartPtr<RecordingReactor> reactor;
};

// Gives "group/global", or "-" for null, so a failed lookup can be compared as text like any other
// result.
std::string found(const OdEdCommandPtr& cmd)
{
    if (cmd.isNull())
        return "-";
    return std::string(OdAnsiString(cmd->groupName()).c_str()) + "/" +
           OdAnsiString(cmd->globalName()).c_str();
}

TEST_F(CommandStack, LookupRules)
{
    stack()->addCommand(makeCommand(L"G1", L"LINE", L"LINIE"));
    stack()->addCommand(makeCommand(L"G1", L"_MOUSEHOOK"));
    stack()->addCommand(makeCommand(L"G2", L"CIRCLE", L"KREIS"));
    // The local name LINE collides on purpose with the global name LINE in G1. The group in the
    // result then tells which kind of name won: G2/KREIS2 with flags 3, G1/LINE with flags 1.
    stack()->addCommand(makeCommand(L"G2", L"KREIS2", L"LINE"));
    OdSmartPtr<TestCommand> hidden = makeCommand(L"G2", L"HIDDEN");
    stack()->addCommand(hidden);
    // Undefining happens after registration: the command stays on the stack and lookup passes over
    // it.
    hidden->undefine(true);

    struct Case
    {
        const wchar_t* name;
        // Bit 1 searches global names, bit 2 local names, and 3 searches both.
        int flags;
        const wchar_t* group;
        const char* expected;
    };
    const Case cases[] = {
        {L"line", 3, L"", "G2/KREIS2"},          // a local name anywhere beats a global one
        {L"line", 1, L"", "G1/LINE"},            // globals only
        {L"linie", 1, L"", "-"},                 // local name with globals only
        {L"Linie", 2, L"", "G1/LINE"},           // local names, case ignored
        {L"_LINE", 3, L"", "G1/LINE"},           // "_" form of a global name
        {L"_linie", 3, L"", "-"},                // "_" is never a local name
        {L"_line", 2, L"", "-"},                 // "_" form needs global names
        {L"MOUSEHOOK", 3, L"", "G1/_MOUSEHOOK"}, // global name registered with "_"
        {L"_MOUSEHOOK", 1, L"", "G1/_MOUSEHOOK"},
        {L"kreis", 3, L"G1", "-"}, // the group limits the search
        {L"kreis", 3, L"G2", "G2/CIRCLE"},
        {L"line", 3, L"G1", "G1/LINE"},
        {L"HIDDEN", 3, L"", "-"}, // undefined commands are not found
        {L"NOPE", 3, L"", "-"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(found(stack()->lookupCmd(OdString(c.name), c.flags, OdString(c.group))),
                  c.expected)
            << OdAnsiString(OdString(c.name)).c_str() << " flags " << c.flags;
    }
    hidden->undefine(false);
    // The same object is found again without being re-added. Flags and group are left at their
    // defaults here.
    EXPECT_EQ(found(stack()->lookupCmd(OdString(L"hidden"))), "G2/HIDDEN");
}

TEST_F(CommandStack, DuplicateGlobalNameInGroupRaises)
{
    stack()->addReactor(reactor);
    stack()->addCommand(makeCommand(L"G1", L"LINE"));
    try
    {
        // Differs from the registered name only in case, which still counts as a duplicate within
        // the group.
        stack()->addCommand(makeCommand(L"G1", L"line"));
        FAIL() << "no error";
    }
    catch (const OdError& e)
    {
        EXPECT_EQ(e.code(), eDuplicateKey);
    }
    stack()->addCommand(makeCommand(L"G2", L"LINE")); // other group: fine
    // The two entries come from G1 and G2. The rejected command raised no event, otherwise
    // "added:line" would stand between them.
    EXPECT_EQ(log, (std::vector<std::string>{"added:LINE", "added:LINE"}));
}

TEST_F(CommandStack, RemoveCommandAndGroupWithEvents)
{
    stack()->addCommand(makeCommand(L"G1", L"A"));
    stack()->addCommand(makeCommand(L"G1", L"B"));
    OdSmartPtr<TestCommand> c = makeCommand(L"G2", L"C");
    stack()->addCommand(c);
    // Registered only now, so adding A, B and C leaves no entries and the log starts with the
    // first removal.
    stack()->addReactor(reactor);

    // Removal by name ignores case and returns the removed command; the repeat below finds nothing
    // and returns null.
    EXPECT_EQ(found(stack()->removeCmd(OdString(L"G1"), OdString(L"a"))), "G1/A");
    EXPECT_TRUE(stack()->removeCmd(OdString(L"G1"), OdString(L"A")).isNull());
    stack()->removeCmd(c.get());
    stack()->removeCmd(c.get()); // no longer there: no event
    stack()->addCommand(makeCommand(L"G2", L"D"));
    stack()->addCommand(makeCommand(L"G2", L"E"));
    // C is already gone, so the group holds D and E, and each gets its own event in the order they
    // were added.
    stack()->removeGroup(OdString(L"G2"));
    EXPECT_EQ(log, (std::vector<std::string>{"removed:A", "removed:C", "added:D", "added:E",
                                             "removed:D", "removed:E"}));

    std::vector<std::string> left;
    for (OdRxIteratorPtr it = stack()->newIterator(); !it->done(); it->next())
        left.push_back(found(OdEdCommandPtr(it->object())));
    EXPECT_EQ(left, (std::vector<std::string>{"G1/B"}));
}

TEST_F(CommandStack, GroupIteratorListsGroupsInOrder)
{
    stack()->addCommand(makeCommand(L"ZED", L"A"));
    // ALPHA sorts before ZED but is added later, so the expected order is that of first
    // registration, not alphabetical.
    stack()->addCommand(makeCommand(L"ALPHA", L"B"));
    stack()->addCommand(makeCommand(L"ZED", L"C"));
    std::vector<std::string> seen;
    for (OdRxDictionaryIteratorPtr it = stack()->newGroupIterator(); !it->done(); it->next())
    {
        // Each entry is a whole group: the key is its name and the object a dictionary of its
        // commands, hence 2 for ZED.
        OdRxDictionaryPtr commands(it->object());
        seen.push_back(std::string(OdAnsiString(it->getKey()).c_str()) + ":" +
                       std::to_string(commands->numEntries()));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"ZED:2", "ALPHA:1"}));
}

// The start event comes before the veto question, so a vetoed command is reported as started and
// then cancelled, and the call returns normally. OdEdCancel also ends as cancelled, while the
// other exceptions, a keyword included, end as failed. Thrown exceptions still reach the caller
// after the reactors have been told.
TEST_F(CommandStack, ExecuteEventOrderPerOutcome)
{
    struct Case
    {
        const char* name;
        std::function<void()> body;
        bool veto;
        const char* expectedThrow; // "", "cancel", "error", "std"
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"ended", [] {}, false, "", {"allowVeto", "start:X", "isVeto", "ended:X"}},
        {"vetoed",
         [] { throw std::logic_error("must not run"); },
         true,
         "",
         {"allowVeto", "start:X", "isVeto", "cancelled:X"}},
        {"cancel",
         [] { throw OdEdCancel(); },
         false,
         "cancel",
         {"allowVeto", "start:X", "isVeto", "cancelled:X"}},
        {"keyword",
         [] { throw OdEdKeyword(1, OdString(L"Yes")); },
         false,
         "keyword",
         {"allowVeto", "start:X", "isVeto", "failed:X"}},
        {"error",
         [] { throw OdError(eInvalidInput); },
         false,
         "error",
         {"allowVeto", "start:X", "isVeto", "failed:X"}},
        {"std",
         [] { throw std::runtime_error("x"); },
         false,
         "std",
         {"allowVeto", "start:X", "isVeto", "failed:X"}},
    };
    VetoHook hook;
    hook.log = &log;
    // Installs the address of a local object globally, so it has to be reset before this function
    // returns.
    SetTqRootExtension(&hook);
    stack()->addReactor(reactor);
    for (const Case& c : cases)
    {
        // The hook and reactor stay registered for all cases, so entries of the previous case must
        // go first.
        log.clear();
        hook.veto = c.veto;
        OdSmartPtr<TestCommand> cmd = makeCommand(L"G", L"X");
        cmd->body = c.body;
        std::string thrown;
        // C++ takes the first handler that matches, so the specific types stand before the general
        // ones, which could otherwise catch them and give the wrong label.
        try
        {
            stack()->executeCommand(cmd, nullptr);
        }
        catch (const OdEdCancel&)
        {
            thrown = "cancel";
        }
        catch (const OdEdKeyword&)
        {
            thrown = "keyword";
        }
        catch (const OdError&)
        {
            thrown = "error";
        }
        catch (const std::exception&)
        {
            thrown = "std";
        }
        EXPECT_EQ(thrown, c.expectedThrow) << c.name;
        EXPECT_EQ(log, c.expected) << c.name;
        EXPECT_EQ(hook.seenReactors, 1u) << c.name;
    }
    SetTqRootExtension(nullptr);
}

TEST_F(CommandStack, ExecuteWithoutRootHookNeverVetoes)
{
    stack()->addReactor(reactor);
    OdSmartPtr<TestCommand> cmd = makeCommand(L"G", L"X");
    bool ran = false;
    cmd->body = [&] { ran = true; };
    stack()->executeCommand(cmd, nullptr);
    EXPECT_TRUE(ran);
    // The same sequence as the "ended" case above, minus the two hook entries.
    EXPECT_EQ(log, (std::vector<std::string>{"start:X", "ended:X"}));
}

TEST_F(CommandStack, UnknownCommandTakesFirstAnswer)
{
    // Its answer stays null, so the search has to go on to the next reactor.
    OdSmartPtr<RecordingReactor> silent = OdRxObjectImpl<RecordingReactor>::createObject();
    silent->log = &log;
    OdSmartPtr<RecordingReactor> second = OdRxObjectImpl<RecordingReactor>::createObject();
    second->log = &log;
    second->answer = makeCommand(L"G", L"FOUND");
    OdSmartPtr<RecordingReactor> third = OdRxObjectImpl<RecordingReactor>::createObject();
    third->log = &log;
    third->answer = makeCommand(L"G", L"LATE");
    for (auto* r : {silent.get(), second.get(), third.get()})
        stack()->addReactor(r);

    EXPECT_EQ(found(odedFireUnknownCommand(stack(), OdString(L"ZZ"), nullptr)), "G/FOUND");
    // One entry each from the silent and the second reactor. The third is not asked once an answer
    // exists, or there would be three.
    EXPECT_EQ(log, (std::vector<std::string>{"unknown:ZZ", "unknown:ZZ"}));

    stack()->removeReactor(second);
    stack()->removeReactor(third);
    // Only the silent reactor is left, so nobody answers and the result is null. A null stack,
    // tried next, gives null too.
    EXPECT_TRUE(odedFireUnknownCommand(stack(), OdString(L"ZZ"), nullptr).isNull());
    EXPECT_TRUE(odedFireUnknownCommand(nullptr, OdString(L"ZZ"), nullptr).isNull());
}

TEST_F(CommandStack, StackIsEmptiedWhenTheLibraryStops)
{
    stack()->addCommand(makeCommand(L"G", L"X"));
    // With a command and a reactor both in place, the checks below would notice if shutdown left
    // either behind.
    stack()->addReactor(reactor);
    odUninitialize();
    EXPECT_TRUE(stack()->lookupCmd(OdString(L"X")).isNull());
    EXPECT_EQ(stack()->reactors().size(), 0u);
}

TEST(CommandContext, ArbitraryDataByKey)
{
    struct Context : OdEdCommandContext
    {
        OdRxObjectPtr db;
        OdEdUserIO* userIO() override { return nullptr; }
        OdRxObject* baseDatabase() override { return db.get(); }
    };
    // The second template argument makes the result a pointer to the base type, which is all this
    // test needs. The next test creates a plain Context because it has to set db.
    OdSmartPtr<OdEdCommandContext> ctx =
        OdRxObjectImpl<Context, OdEdCommandContext>::createObject();
    OdRxObjectPtr data = makeCommand(L"G", L"DATA");
    ctx->setArbitraryData(OdString(L"key"), data);
    EXPECT_EQ(ctx->arbitraryData(OdString(L"key")).get(), data.get());
    // Keys are case-sensitive, unlike command names.
    EXPECT_TRUE(ctx->arbitraryData(OdString(L"KEY")).isNull());
    // Storing null makes the key read as if it had never been set.
    ctx->setArbitraryData(OdString(L"key"), nullptr);
    EXPECT_TRUE(ctx->arbitraryData(OdString(L"key")).isNull());
    EXPECT_EQ(ctx->funcIO(), nullptr);
}

TEST(CommandContext, DatabaseIsTheBaseDatabaseWhenItIsOne)
{
    odInitialize(nullptr);
    struct Context : OdEdCommandContext
    {
        OdRxObjectPtr db;
        OdEdUserIO* userIO() override { return nullptr; }
        // The returned pointer is borrowed; db holds the reference that keeps the object alive.
        OdRxObject* baseDatabase() override { return db.get(); }
    };
    OdSmartPtr<Context> ctx = OdRxObjectImpl<Context>::createObject();
    EXPECT_EQ(ctx->database(), nullptr);
    ctx->db = makeCommand(L"G", L"NOT_A_DATABASE");
    // A base object of another type gives null, just as having none does, and raises no error.
    EXPECT_EQ(ctx->database(), nullptr);
    OdDbDatabasePtr db = OdDbDatabase::createObject();
    ctx->db = db;
    EXPECT_EQ(ctx->database(), db.get());
}
} // namespace
