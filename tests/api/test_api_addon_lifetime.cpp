// What add-ons and LISP leave behind: the hooks of an add-on that is unloaded without
// taking them back, the selection sets LISP values no longer hold, and the interface
// road that the test add-on walks (arguments, results, LISP calls, commands, sets).

#include "LispBridgeTestSupport.h"

#include "api/KSXLibraryReactor.h"
#include "api/KSXMouseReactor.h"
#include "api/TqMouseHookCommand.h"
#include "api/KSXWrapper.h"

#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdEdCommandStack.h>
#include <OdRoot/OdRxDynamicLinker.h>
#include <OdRoot/OdStaticRxObject.h>

#include <string>
#include <vector>

namespace
{

class AddOnLifetime : public lispbridgetest::LispBridgeFixture
{
protected:
    void SetUp() override
    {
        LispBridgeFixture::SetUp();
        odrxDynamicLinker()->addReactor(&libraries);
        CTqMouseHookCommand::Create();
    }
    void TearDown() override
    {
        evaluate(L"(xunload \"libTqTestAddOn.so\")");
        odrxDynamicLinker()->removeReactor(&libraries);
        CTqMouseHookCommand::Destroy();
        LispBridgeFixture::TearDown();
    }

    // The value of expression as interface nodes ("5005:a", "5003:4").
    std::vector<std::string> value(const wchar_t* expression)
    {
        const std::wstring kept = std::wstring(L"(setq tqvalue ") + expression + L")";
        EXPECT_EQ(evaluate(kept.c_str()), 5100) << CTqString(expression).ansi_str();
        return symbol(L"tqvalue");
    }
    int liveSets() const
    {
        return static_cast<int>(document->GetKSXWrapper()->GetKSXSelectionSets()->GetSSCount());
    }
    void drawLines(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            const double from[3] = {double(i), 0.0, 0.0};
            const double to[3] = {double(i), 1.0, 0.0};
            ASSERT_EQ(api->ksx_commandW(5005, L"_LINE", 5002, from, 5002, to, 5005, L"", 0), 5100);
        }
    }

    OdStaticRxObject<CKSXLibraryReactor> libraries;
};

TEST_F(AddOnLifetime, HooksAnAddOnLeavesBehindGoWithItsLibrary)
{
    ASSERT_EQ(evaluate(L"(xload \"libTqTestAddOn.so\")"), 5100);
    ASSERT_EQ(value(L"(tqaddon-leave)"), std::vector<std::string>{"5021"});
    const std::size_t drawingReactors = document->GetDatabase()->databaseReactors().size();
    const std::size_t commandReactors = odedRegCmds()->reactors().size();
    ASSERT_EQ(api->ksx_isdbmodhook(), 5100);
    ASSERT_EQ(api->ksx_isselecthook(), 5100);
    ASSERT_NE(CKSXMouseReactor::GetHook(), nullptr);
    // The add-on lends its dialog engine and leaves it lent.
    ASSERT_EQ(value(L"(tqaddon-dialog)"), std::vector<std::string>{"5003:7"});
    // A hook of the program's own stays: only the library's code goes.
    const auto own = [](const unsigned long*) { return 5100; };
    ASSERT_EQ(api->ksx_setdbmodhookW(own, L"TQOWN"), 5100);

    ASSERT_EQ(evaluate(L"(xunload \"libTqTestAddOn.so\")"), 5100);
    EXPECT_EQ(api->ksx_isselecthook(), -5001);
    EXPECT_EQ(CKSXMouseReactor::GetHook(), nullptr);
    int id = 0;
    EXPECT_EQ(api->dlg_DialogLoadW(L"again.dcl", &id), -5001);
    ASSERT_EQ(document->GetKSXWrapper()->GetDatabaseReactor()->GetHooks().size(), 1u);
    EXPECT_EQ(document->GetKSXWrapper()->GetDatabaseReactor()->GetHooks().front().application,
              CTqString(L"TQOWN"));
    EXPECT_EQ(document->GetDatabase()->databaseReactors().size(), drawingReactors - 1);
    // Its own command reactor goes, and with its editor reactor the command-stack
    // forwarder the editor keeps for it.
    EXPECT_EQ(odedRegCmds()->reactors().size(), commandReactors - 2);
    // The next drawing change, command and selection call no code of the gone library.
    drawLines(1);
    EXPECT_EQ(evaluate(L"(setq s (ssadd (entlast) (ssadd)))"), 5100);
    EXPECT_EQ(value(L"(sslength s)"), std::vector<std::string>{"5003:1"});
}

TEST_F(AddOnLifetime, SetsAreFreedWhenNoLispValueHoldsThem)
{
    drawLines(3);
    ASSERT_EQ(liveSets(), 0);
    struct Step
    {
        const wchar_t* expression;
        int sets;
    };
    const Step steps[] = {
        {L"(repeat 50 (ssget \"X\"))", 0},
        {L"(setq a (ssget \"X\"))", 1},
        {L"(setq b a c (list a a))", 1},
        {L"(setq a nil b nil)", 1},
        {L"(setq c nil)", 0},
        {L"(setq n (ssadd))", 1},
        {L"(ssadd (entlast) n)", 1},
        {L"(setq n nil)", 0},
        {L"(repeat 20 (setq k (ssadd (entlast))))", 1},
        {L"(setq k nil)", 0},
    };
    for (const Step& step : steps)
    {
        ASSERT_EQ(evaluate(step.expression), 5100) << CTqString(step.expression).ansi_str();
        EXPECT_EQ(liveSets(), step.sets) << CTqString(step.expression).ansi_str();
    }
}

TEST_F(AddOnLifetime, ASetFreedByAnAddOnLeavesTheLispValueHarmless)
{
    drawLines(2);
    ASSERT_EQ(evaluate(L"(xload \"libTqTestAddOn.so\")"), 5100);
    ASSERT_EQ(evaluate(L"(setq s (ssget \"X\"))"), 5100);
    ASSERT_EQ(liveSets(), 1);
    EXPECT_EQ(value(L"(tqaddon-ssfree s)"), std::vector<std::string>{"5021"});
    EXPECT_EQ(liveSets(), 0);
    EXPECT_EQ(value(L"(tqaddon-ssfree s)"), std::vector<std::string>{"5019"});
    // The name no longer names a set: the set functions say so, nothing breaks.
    EXPECT_EQ(value(L"(ssname s 0)"), std::vector<std::string>{"5019"});
    EXPECT_EQ(evaluate(L"(setq s nil)"), 5100);
    EXPECT_EQ(liveSets(), 0);
}

TEST_F(AddOnLifetime, TheAddOnRoadReachesArgumentsResultsLispAndCommands)
{
    drawLines(1);
    ASSERT_EQ(evaluate(L"(xload \"libTqTestAddOn.so\")"), 5100);
    struct Case
    {
        const wchar_t* expression;
        std::vector<std::string> nodes;
    };
    const Case cases[] = {
        {L"(tqaddon-echo 1 \"a\" 2.5 '(1 2 3))",
         {"5016", "5003:1", "5005:a", "5001:2.5", "5009:1,2,3", "5017"}},
        {L"(tqaddon-ret \"int\")", {"5003:4464"}},
        {L"(tqaddon-ret \"real\")", {"5001:2.25"}},
        {L"(tqaddon-ret \"point\")", {"5009:1.5,2.5,3.5"}},
        {L"(tqaddon-ret \"str\")", {"5005:add-on text"}},
        {L"(tqaddon-ret \"t\")", {"5021"}},
        {L"(tqaddon-ret \"nil\")", {"5019"}},
        {L"(equal (tqaddon-ret \"name\" (entlast)) (entlast))", {"5021"}},
        // Here every expression runs through ksx_invoke_lispW, which refuses to run
        // inside its own evaluation (the program's command line reaches it).
        {L"(tqaddon-eval \"(+ 40 2)\")", {"5019"}},
        {L"(tqaddon-command \"_CIRCLE\" \"5,5\" \"2\")", {"5021"}},
        {L"(cdr (assoc 40 (entget (entlast))))", {"5001:2"}},
        {L"(progn (tqaddon-refuse T) (ssadd (entlast) (ssadd)))", {"5019"}},
        {L"(progn (tqaddon-refuse nil) (sslength (ssadd (entlast) (ssadd))))", {"5003:1"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(value(c.expression), c.nodes) << CTqString(c.expression).ansi_str();
}

} // namespace
