// Add-on applications and the LISP bridge: functions add-ons register and call from
// LISP, their arguments and return values, symbols, evaluations for add-ons, the
// lists of loaded applications and the help of LISP commands.

#include "LispBridgeTestSupport.h"

#include "commands/TqLISPCommand.h"

#include <OdDb/OdEdCommandStack.h>
#include <OdRoot/OdRxDynamicLinker.h>

#include <QFile>
#include <QFileInfo>

#include <functional>

namespace
{
using lispbridgetest::describeList;
using ApiLispBridgeNodes = std::vector<std::string>;

// Drives the add-on API and the document's LISP engine against each other: a test registers a
// plain C++ function, evaluates LISP text that calls it and reads the outcome back from a LISP
// symbol. Registered functions take no parameters, so they reach the API through the static s_api,
// which must be set before LISP calls them. The static s_body lets a test change what TQRUN does
// between two evaluations without registering it again. Values are compared as text nodes of type
// and content, such as "5003:9" for the integer 9; 5100 is the success code and -5001 a failure.
class LispBridgeTest : public lispbridgetest::LispBridgeFixture
{
protected:
    void SetUp() override
    {
        // The base set-up runs first so that api, which is copied next, is the one of this test.
        LispBridgeFixture::SetUp();
        s_api = api;
    }
    void TearDown() override
    {
        // Both statics outlive the test, so they are emptied here. A lambda left in s_body refers
        // to locals of the finished test body and must not be callable while the base tears down.
        s_api = nullptr;
        s_body = nullptr;
        LispBridgeFixture::TearDown();
    }

public:
    // Borrowed from the fixture and not released here. Public, like s_body, because the free
    // functions registered with LISP use it.
    static CTqAPIImpl* s_api;
    // What the registered function TQRUN does; its result is the function's.
    static std::function<int()> s_body;
};

CTqAPIImpl* LispBridgeTest::s_api = nullptr;
std::function<int()> LispBridgeTest::s_body;

// The sum of the 16-bit integers it is given.
int lispBridgeSum()
{
    // The list is this function's to release. A null list is fine: the loop does not run and the
    // sum stays 0.
    ksx_resbufW* args = LispBridgeTest::s_api->ksx_getargsW();
    int sum = 0;
    // Nodes of a type other than 5003 count as 0. For (tqsum 2 3 4) the walk adds 2, 3 and 4, and
    // LISP receives 9.
    for (const ksx_resbufW* node = args; node != nullptr; node = node->rbnext)
        sum += node->restype == 5003 ? node->resval.rint : 0;
    LispBridgeTest::s_api->ksx_relrbW(args);
    // The sum travels to LISP through the API; the C++ return value is just the status of setting
    // it.
    return LispBridgeTest::s_api->ksx_retint(sum);
}

// An API object whose evaluation answers as a test says, so that every answer of
// the document's evaluation can be mapped.
class LispBridgeScriptedInvoke : public CTqAPIImpl
{
public:
    // What the next evaluation reports. A test sets it before each call; 0 stands for success and
    // is the one answer that comes with a value.
    int answer = 0;
    int Invoke(const wchar_t*, ksx_resbufW** out) override
    {
        if (out != nullptr && answer == 0)
            *out = ksx_buildlistW(5003, 5, 0);
        return answer;
    }
};

// Registered as TQRUN. With an empty s_body it reports success without setting a value.
int lispBridgeRun()
{
    return LispBridgeTest::s_body ? LispBridgeTest::s_body() : 5100;
}

// Follows a function through its life: registered, called, unregistered, gone. The mixed spelling
// is deliberate, since LISP names are matched without regard to case: r is also read as R, and
// tqsum is removed as TQSUM.
TEST_F(LispBridgeTest, AnAddOnFunctionIsCalledFromLispWithItsArguments)
{
    ASSERT_EQ(api->ksx_register_funcW(L"tqsum", lispBridgeSum), 5100);
    EXPECT_EQ(evaluate(L"(setq r (tqsum 2 3 4))"), 5100);
    EXPECT_EQ(symbol(L"r"), (ApiLispBridgeNodes{"5003:9"}));
    // The narrow form registers the same way.
    ASSERT_EQ(api->ksx_register_funcA("tqsum2", lispBridgeSum), 5100);
    EXPECT_EQ(evaluate(L"(setq r (tqsum2 1))"), 5100);
    EXPECT_EQ(symbol(L"R"), (ApiLispBridgeNodes{"5003:1"}));

    EXPECT_EQ(api->ksx_unregisterW(L"TQSUM"), 5100);
    // Emptied so that the message looked for below must come from the next evaluation.
    services.output.clear();
    EXPECT_EQ(evaluate(L"(tqsum 1)"), -5001);
    EXPECT_TRUE(services.output.contains(QStringLiteral("no function definition: TQSUM")));
    // The name went with the first removal, so a second one fails. A null function is refused on
    // registration as well.
    EXPECT_EQ(api->ksx_unregisterW(L"TQSUM"), -5001);
    EXPECT_EQ(api->ksx_register_funcW(L"tqnone", nullptr), -5001);

    // Outside a registered function there are no arguments and no value to set.
    EXPECT_EQ(api->ksx_getargsW(), nullptr);
    EXPECT_EQ(api->ksx_retint(1), -5001);
}

// Runs each ret function as the body of TQRUN and checks three things apart: the result of the
// evaluation, the status of the ret call and the value LISP stored in r.
TEST_F(LispBridgeTest, ReturnValuesReachTheEngineAsValues)
{
    ASSERT_EQ(api->ksx_register_funcW(L"tqrun", lispBridgeRun), 5100);
    const double point[3] = {1.0, 2.0, 3.0};
    // An integer, a group code 8 with its text, and a string. The two list cases below differ in
    // what they make of the group code: retlist leaves it out, retval turns it into a dotted pair.
    ksx_resbufW* mixed = api->ksx_buildlistW(5003, 1, 8, L"0", 5005, L"a", 0);
    ksx_resbufW* layer = api->ksx_buildlistW(8, L"0", 0);
    ASSERT_NE(mixed, nullptr);
    struct Case
    {
        const char* what;
        std::function<int()> body;
        // Status of the ret call itself. It can be -5001 although the evaluation around it
        // succeeds.
        int result;
        ApiLispBridgeNodes value;
    };
    // Worked values: 70000 - 65536 = 4464 for retint. For the layer list retval gives (8 . "0"),
    // seen as the nodes 5016, 5003:8, 5018, 5005:0 and 5017. The last three cases fail for want of
    // input, and r then holds nil, which is node 5019.
    const Case cases[] = {
        {"retint keeps the low 16 bits",
         [&] { return api->ksx_retint(70000); },
         5100,
         {"5003:4464"}},
        {"retreal", [&] { return api->ksx_retreal(2.5); }, 5100, {"5001:2.5"}},
        {"retpoint", [&] { return api->ksx_retpoint(point); }, 5100, {"5009:1,2,3"}},
        {"retnil", [&] { return api->ksx_retnil(); }, 5100, {"5019"}},
        {"rett", [&] { return api->ksx_rett(); }, 5100, {"5021"}},
        {"retstrW", [&] { return api->ksx_retstrW(L"abc"); }, 5100, {"5005:abc"}},
        {"retstrA", [&] { return api->ksx_retstrA("xyz"); }, 5100, {"5005:xyz"}},
        {"retlist drops group codes",
         [&] { return api->ksx_retlistW(mixed); },
         5100,
         {"5016", "5003:1", "5005:a", "5017"}},
        {"retlist of nothing is nil", [&] { return api->ksx_retlistW(nullptr); }, 5100, {"5019"}},
        {"retval keeps group codes",
         [&] { return api->ksx_retvalW(layer); },
         5100,
         {"5016", "5003:8", "5018", "5005:0", "5017"}},
        {"retval of nothing", [&] { return api->ksx_retvalW(nullptr); }, -5001, {"5019"}},
        {"retname of no name", [&] { return api->ksx_retname(nullptr, 0); }, -5001, {"5019"}},
        {"retstr of no text", [&] { return api->ksx_retstrW(nullptr); }, -5001, {"5019"}},
    };
    for (const Case& c : cases)
    {
        int result = 0;
        // The lambda refers to c and result, which live for one pass of the loop, so it is
        // replaced on each pass before LISP calls it again.
        s_body = [&]
        {
            result = c.body();
            return result;
        };
        // Expected to succeed in the failing cases too: a function that returns -5001 yields nil
        // and does not stop the program.
        EXPECT_EQ(evaluate(L"(setq r (tqrun))"), 5100) << c.what;
        EXPECT_EQ(result, c.result) << c.what;
        EXPECT_EQ(symbol(L"r"), c.value) << c.what;
    }
    // The caller's lists stay as they were.
    EXPECT_EQ(describeList(mixed), (ApiLispBridgeNodes{"5003:1", "8", "5005:a"}));
    api->ksx_relrbW(mixed);
    api->ksx_relrbW(layer);
}

TEST_F(LispBridgeTest, NarrowAddOnsSeeNarrowArgumentsAndReturnNarrowLists)
{
    ASSERT_EQ(api->ksx_register_funcW(L"tqrun", lispBridgeRun), 5100);
    std::string seen;
    s_body = [&]
    {
        // The strings arrive as char text although the function was registered through the wide
        // form; the width is chosen by the call that fetches the arguments.
        ksx_resbufA* args = api->ksx_getargsA();
        for (const ksx_resbufA* node = args; node != nullptr; node = node->rbnext)
            seen += node->restype == 5005 ? std::string(node->resval.rstring) + ";" : "?;";
        // The arguments go back as a list, the value as they came.
        const int status = api->ksx_retlistA(args);
        // Released before LISP stores the value. That r still shows both strings means retlistA
        // does not depend on these nodes afterwards.
        api->ksx_relrbA(args);
        return status;
    };
    EXPECT_EQ(evaluate(L"(setq r (tqrun \"a\" \"b\"))"), 5100);
    EXPECT_EQ(seen, "a;b;");
    EXPECT_EQ(symbol(L"r"), (ApiLispBridgeNodes{"5016", "5005:a", "5005:b", "5017"}));

    // Registers an application, not a function: a name with a path. The list of loaded
    // applications gives the name in upper case.
    ASSERT_EQ(api->ksx_registerW(L"tqnarrowapp", L"/apps/n"), 5100);
    ksx_resbufA* names = api->ksx_loadedA();
    ASSERT_NE(names, nullptr);
    EXPECT_STREQ(names->resval.rstring, "TQNARROWAPP");
    api->ksx_relrbA(names);
}

// Covers the ways an add-on reaches LISP from outside a registered function: setting a symbol,
// reading one, and calling a function by a list, each in wide and narrow form.
TEST_F(LispBridgeTest, SymbolsAndInvocationsFromAddOns)
{
    ksx_resbufW* hello = api->ksx_buildlistW(5005, L"hi", 0);
    EXPECT_EQ(api->ksx_putsymW(L"tqx", hello), 5100);
    // Released before LISP reads tqx, so the symbol must hold its own value.
    api->ksx_relrbW(hello);
    EXPECT_EQ(evaluate(L"(setq y (strcat tqx \"!\"))"), 5100);
    EXPECT_EQ(symbol(L"y"), (ApiLispBridgeNodes{"5005:hi!"}));

    // The first string names the function and the rest are its arguments, so this stands for
    // (strcat "a" "b"). The result is a separate list with its own release.
    ksx_resbufW* call = api->ksx_buildlistW(5005, L"strcat", 5005, L"a", 5005, L"b", 0);
    ksx_resbufW* result = nullptr;
    EXPECT_EQ(api->ksx_invokeW(call, &result), 5100);
    EXPECT_EQ(describeList(result), (ApiLispBridgeNodes{"5005:ab"}));
    api->ksx_relrbW(result);
    api->ksx_relrbW(call);

    // The narrow forms convert both ways.
    ksx_resbufA* narrow = api->ksx_buildlistA(5003, 7, 0);
    EXPECT_EQ(api->ksx_putsymA("tqn", narrow), 5100);
    api->ksx_relrbA(narrow);
    ksx_resbufA* back = nullptr;
    EXPECT_EQ(api->ksx_getsymA("tqn", &back), 5100);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->restype, 5003);
    EXPECT_EQ(back->resval.rint, 7);
    api->ksx_relrbA(back);
    // Mixed types in one call: itoa gets the integer 12 and answers the text "12", converted to
    // char on the way back.
    ksx_resbufA* callA = api->ksx_buildlistA(5005, "itoa", 5003, 12, 0);
    ksx_resbufA* resultA = nullptr;
    EXPECT_EQ(api->ksx_invokeA(callA, &resultA), 5100);
    ASSERT_NE(resultA, nullptr);
    EXPECT_STREQ(resultA->resval.rstring, "12");
    api->ksx_relrbA(resultA);
    api->ksx_relrbA(callA);

    // An empty name is refused.
    EXPECT_EQ(api->ksx_getsymW(L"", &result), -5001);
}

TEST_F(LispBridgeTest, EvaluationsForAddOnsNeverNest)
{
    ASSERT_EQ(api->ksx_register_funcW(L"tqrun", lispBridgeRun), 5100);
    int nested = 0;
    // A marker address that is neither null nor ever followed. Finding it unchanged afterwards
    // shows that the refused call did not touch the output.
    ksx_resbufW* nestedOut = reinterpret_cast<ksx_resbufW*>(0x10);
    s_body = [&]
    {
        // Runs while (tqrun) is still being evaluated, which is what makes this call a nested one.
        nested = api->ksx_invoke_lispW(L"(+ 1 2)", &nestedOut);
        return 5100;
    };
    EXPECT_EQ(evaluate(L"(tqrun)"), 5100);
    EXPECT_EQ(nested, -5001);
    EXPECT_EQ(nestedOut, reinterpret_cast<ksx_resbufW*>(0x10)) << "nothing was evaluated";
    s_body = nullptr;

    struct Case
    {
        const wchar_t* expression;
        int result;
    };
    // The failure stands between two successes on purpose: the last expression shows that a failed
    // evaluation does not block the next one, and z ends as 2. The output becomes null in all
    // three, so even a success hands back no value here.
    for (const Case c :
         {Case{L"(setq z 1)", 5100}, Case{L"(car 1)", -5001}, Case{L"(setq z 2)", 5100}})
    {
        ksx_resbufW* out = reinterpret_cast<ksx_resbufW*>(0x10);
        EXPECT_EQ(api->ksx_invoke_lispW(c.expression, &out), c.result)
            << QString::fromWCharArray(c.expression).toStdString();
        EXPECT_EQ(out, nullptr);
    }
    EXPECT_EQ(symbol(L"z"), (ApiLispBridgeNodes{"5003:2"}));
    ksx_resbufA* narrow = reinterpret_cast<ksx_resbufA*>(0x10);
    EXPECT_EQ(api->ksx_invoke_lispA("(setq z 3)", &narrow), 5100);
    EXPECT_EQ(narrow, nullptr);
    EXPECT_EQ(symbol(L"z"), (ApiLispBridgeNodes{"5003:3"}));
}

TEST_F(LispBridgeTest, LoadedApplicationsListInTheirOrder)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("tqapp.lsp"));
    QFile lisp(file);
    ASSERT_TRUE(lisp.open(QIODevice::WriteOnly));
    lisp.write("(setq tqloaded 1)\n");
    // Closed first so that the text is on disk when the engine loads the file.
    lisp.close();
    EXPECT_EQ(api->ksx_loadW(CTqString(file).wide_str()), 5100);
    EXPECT_EQ(symbol(L"tqloaded"), (ApiLispBridgeNodes{"5003:1"}));
    EXPECT_EQ(api->ksx_loadW(L"/no/such/file.lsp"), -5001);

    // The expected lists come from the dynamic linker itself, in its own order, once with full
    // names and once with bare file names, so the test does not depend on which modules are
    // loaded.
    ApiLispBridgeNodes modules;
    ApiLispBridgeNodes moduleFiles;
    for (OdUInt32 i = 0; i < odrxDynamicLinker()->numModules(); ++i)
    {
        const QString name = CTqString(odrxDynamicLinker()->moduleName(i)).toQString();
        modules.push_back("5005:" + name.toStdString());
        moduleFiles.push_back("5005:" + QFileInfo(name).fileName().toStdString());
    }
    ASSERT_FALSE(modules.empty()) << "the command module is loaded";
    // LISP files come before the modules.
    ApiLispBridgeNodes all{"5005:" + file.toStdString()};
    all.insert(all.end(), modules.begin(), modules.end());
    struct Case
    {
        int flags;
        ApiLispBridgeNodes names;
    };
    // As the cases show, 1 selects LISP files, 2 selects modules and 0x100 cuts names down to the
    // file name, while 0 means all kinds. So 0x102 gives the modules' file names, 0x101 gives
    // tqapp.lsp, and 0x100 selects no kind and gives an empty list.
    for (const Case& c : {Case{0, all}, Case{7, all}, Case{0x102, moduleFiles}, Case{0x1, {all[0]}},
                          Case{0x101, {"5005:tqapp.lsp"}}, Case{0x100, {}}})
    {
        ksx_resbufW* list = nullptr;
        EXPECT_EQ(api->ksx_loaded_appsW(c.flags, &list), 5100);
        EXPECT_EQ(describeList(list), c.names) << c.flags;
        api->ksx_relrbW(list);
    }
    ksx_resbufA* narrow = nullptr;
    EXPECT_EQ(api->ksx_loaded_appsA(0x101, &narrow), 5100);
    ASSERT_NE(narrow, nullptr);
    EXPECT_STREQ(narrow->resval.rstring, "tqapp.lsp");
    api->ksx_relrbA(narrow);
    // Without a place for the list the call fails.
    EXPECT_EQ(api->ksx_loaded_appsW(0, nullptr), -5001);

    // Applications that registered themselves with the engine.
    EXPECT_EQ(api->ksx_loadedW(), nullptr);
    EXPECT_EQ(api->ksx_registerW(L"tqfirst", L"/apps/first"), 5100);
    EXPECT_EQ(api->ksx_registerA("tqsecond", "/apps/second"), 5100);
    ksx_resbufW* registered = api->ksx_loadedW();
    EXPECT_EQ(describeList(registered), (ApiLispBridgeNodes{"5005:TQFIRST", "5005:TQSECOND"}));
    api->ksx_relrbW(registered);
    // The LISP function ads shows the same names in the same order, enclosed as a list by 5016 and
    // 5017.
    EXPECT_EQ(evaluate(L"(setq r (ads))"), 5100);
    EXPECT_EQ(symbol(L"r"), (ApiLispBridgeNodes{"5016", "5005:TQFIRST", "5005:TQSECOND", "5017"}));
}

TEST_F(LispBridgeTest, ApplicationLibrariesOpenOnlyFromTheEngineFolder)
{
    services.output.clear();
    EXPECT_EQ(api->ksx_xloadW(L"/tmp/libnowhere.so"), -5001);
    EXPECT_EQ(api->ksx_xunloadW(L"/tmp/libnowhere.so"), -5001);
    // LISP's xload answers its failure argument, or fails.
    EXPECT_EQ(evaluate(L"(setq r (xload \"libnowhere.so\" \"missing\"))"), 5100);
    EXPECT_EQ(symbol(L"r"), (ApiLispBridgeNodes{"5005:missing"}));
    // Without a failure argument the same missing library ends the program with an error and a
    // message.
    EXPECT_EQ(evaluate(L"(xload \"libnowhere.so\")"), -5001);
    EXPECT_TRUE(services.output.contains(QStringLiteral("XLOAD failed")));

    // A library of the engine folder opens, is listed and closes again.
    EXPECT_EQ(api->ksx_xloadA("libTQDWFIO.so"), 5100);
    // Listed by file name in upper case, extension included. Loading adds the entry and unloading
    // removes it, so a second unload has nothing to close and fails.
    ksx_resbufW* loaded = api->ksx_loadedW();
    EXPECT_EQ(describeList(loaded), (ApiLispBridgeNodes{"5005:LIBTQDWFIO.SO"}));
    api->ksx_relrbW(loaded);
    EXPECT_EQ(api->ksx_xunloadW(L"libTQDWFIO.so"), 5100);
    EXPECT_EQ(api->ksx_loadedW(), nullptr);
    EXPECT_EQ(api->ksx_xunloadW(L"libTQDWFIO.so"), -5001);
}

TEST_F(LispBridgeTest, HelpGoesOnlyToLispCommands)
{
    // The prefix c: makes the function a command. The API names it without the prefix, while
    // LISP's setfunhelp below is given it with the prefix.
    ASSERT_EQ(evaluate(L"(defun c:tqhelped () (princ))"), 5100);
    EXPECT_EQ(api->ksx_setfunhelpW(L"tqhelped", L"my.chm", L"topic", 0), 5100);
    // This smart pointer has to stay in scope for the whole test, since lisp is a raw pointer into
    // the same object.
    OdEdCommandPtr command = odedRegCmds()->lookupCmd(OdString(L"TQHELPED"));
    auto* lisp = dynamic_cast<CTqLISPCommand*>(command.get());
    ASSERT_NE(lisp, nullptr);
    EXPECT_EQ(lisp->GetHelpFile(), CTqString(L"my.chm"));
    EXPECT_EQ(lisp->GetHelpKey(), CTqString(L"topic"));

    EXPECT_EQ(evaluate(L"(setq r (setfunhelp \"c:tqhelped\" \"other.chm\" \"key\"))"), 5100);
    EXPECT_EQ(symbol(L"r"), (ApiLispBridgeNodes{"5005:c:tqhelped"}));
    // Read through the pointer taken earlier: the help is changed on the registered command
    // itself, not on a replacement.
    EXPECT_EQ(lisp->GetHelpFile(), CTqString(L"other.chm"));

    EXPECT_EQ(api->ksx_setfunhelpW(L"LINE", L"my.chm", L"topic", 0), -5001) << "not a LISP command";
    // An empty topic and an empty command name are both refused.
    EXPECT_EQ(api->ksx_setfunhelpW(L"tqhelped", L"my.chm", L"", 0), -5001);
    EXPECT_EQ(api->ksx_setfunhelpW(L"", L"my.chm", L"topic", 0), -5001);
    EXPECT_EQ(api->ksx_setfunhelpA("tqhelped", "a.chm", "b", 0), 5100);
    EXPECT_EQ(lisp->GetHelpFile(), CTqString(L"a.chm"));
}

// Needs no document or fixture, because the scripted Invoke answers in place of an engine.
TEST(LispBridgeInvoke, TheEvaluationsAnswerBecomesAResultCode)
{
    LispBridgeScriptedInvoke api;
    struct Case
    {
        int evaluation;
        int result;
        bool value;
    };
    // An evaluation answer of 0 becomes 5100 with a value, -20 becomes -5002 and -1 becomes -5001.
    // In both failures the marker must have been replaced by null.
    for (const Case c : {Case{0, 5100, true}, Case{-20, -5002, false}, Case{-1, -5001, false}})
    {
        api.answer = c.evaluation;
        ksx_resbufW* out = reinterpret_cast<ksx_resbufW*>(0x10);
        EXPECT_EQ(api.ksx_invoke_lispW(L"(x)", &out), c.result) << c.evaluation;
        EXPECT_EQ(out != nullptr, c.value) << c.evaluation;
        if (c.value)
            EXPECT_EQ(describeList(out), (ApiLispBridgeNodes{"5003:5"}));
        api.ksx_relrbW(out);
    }
}

using LispBridgeWithoutEngine = apitest::LooseApi;

TEST_F(LispBridgeWithoutEngine, EveryForwarderFailsAndEvaluationAnswersEmpty)
{
    // Zeroed, so its next pointer is null and it forms a list of one. It lives on the stack and
    // must not be released as a built list would be.
    ksx_resbufW node{};
    node.restype = 5019;
    ksx_resbufW* out = reinterpret_cast<ksx_resbufW*>(0x10);
    const unsigned long param = 1;
    struct Case
    {
        const char* what;
        std::function<int()> call;
    };
    const Case cases[] = {
        {"Register", [&] { return api.Register(L"a", L"b", nullptr); }},
        {"Register with a parameter", [&] { return api.Register(L"a", L"NOTIFY", &param); }},
        {"RegFunc", [&] { return api.RegFunc(L"a", lispBridgeSum); }},
        {"UnregFunc", [&] { return api.UnregFunc(L"a"); }},
        {"Load", [&] { return api.Load(L"a", true); }},
        {"Unload", [&] { return api.Load(L"a", false); }},
        {"LoadLisp", [&] { return api.LoadLisp(L"a.lsp"); }},
        {"SetReturnResBuf", [&] { return api.SetReturnResBuf(&node); }},
        {"Invoke", [&] { return api.Invoke(&node, &out); }},
        {"GetSym", [&] { return api.GetSym(L"a", &out); }},
        {"SetSym", [&] { return api.SetSym(L"a", &node); }},
        {"ClearSS", [&] { return api.ClearSS(0); }},
        {"ksx_retnil", [&] { return api.ksx_retnil(); }},
        {"ksx_setfunhelpW", [&] { return api.ksx_setfunhelpW(L"a", L"b", L"c", 0); }},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.call(), -5001) << c.what;
    EXPECT_EQ(api.GetArguments(), nullptr);
    EXPECT_EQ(api.Loaded(), nullptr);
    // Nothing to evaluate with: success and no value.
    EXPECT_EQ(api.ksx_invoke_lispW(L"(+ 1 2)", &out), 5100);
    EXPECT_EQ(out, nullptr);
}

} // namespace
