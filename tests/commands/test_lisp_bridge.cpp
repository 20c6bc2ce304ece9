// The document's LISP kernel as the engine meets it: commands that LISP code defines,
// their state and help, library loading, and evaluation with and without an engine.

#include "LispRoadTestSupport.h"
#include "../support/NewDrawing.h"

#include "commands/TqLISPCommand.h"
#include "commands/TqLISPKernelImpl.h"

#include <Tq/CTqCommand.h>
#include <Tq/CTqCommandContext.h>
#include <Tq/CTqExpressionParser.h>

#include <OdDb/OdEdCommandStack.h>
#include <OdDb/OdEdCommandStackReactor.h>
#include <OdRoot/OdRxDictionary.h>
#include <OdRoot/OdRxDynamicLinker.h>
#include <OdRoot/OdStaticRxObject.h>

#include <TqLISP/TqLISPEntry.h>
#include <TqRenderBase/CTqEditor.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

using namespace commandroad;

namespace
{

// Services whose LISP module hands out one recording engine.
class LispServices : public RecordingServices
{
public:
    // Wired up during construction, so the LISP module is in place when a document first asks for
    // it. The pointers refer to members of this object, which therefore must not be copied or
    // moved while in use.
    LispServices()
    {
        module.engine = &engine;
        lispModule = &module;
    }
    fakelisp::RecordingEngine engine;
    fakelisp::EngineModule module;
};

class LispBridgeTest : public CommandRoadTestWith<LispServices>
{
protected:
    // Belongs to the document and is not valid after the document is released.
    CTqLISPKernelImpl* kernel() const { return document->GetLISPProcessor(); }
    // The name is worked out from the document, so a test that outlives its document has to take a
    // copy first.
    OdString group() const { return OdString(CTqCommand::GetLISPGroupName(document.get())); }
    // Looks in this document's LISP group alone. The returned smart pointer keeps the command
    // alive even after it has been replaced or removed from the stack.
    OdEdCommandPtr inGroup(const wchar_t* name) const
    {
        return odedRegCmds()->lookupCmd(OdString(name), 3, group());
    }
    // Walks the whole stack instead of looking names up, because a look-up does not find a
    // disabled command, and a hidden duplicate would go unnoticed.
    int commandsInGroup() const
    {
        int count = 0;
        for (OdRxIteratorPtr it = odedRegCmds()->newIterator(); !it->done(); it->next())
            if (OdEdCommand::cast(it->object().get())->groupName() == group())
                ++count;
        return count;
    }
    std::vector<std::string>& calls() { return services.engine.calls; }
};

TEST_F(LispBridgeTest, TheDocumentsEngineKnowsItsKernelAndInterfaceObject)
{
    // Compared as base pointers, since the engine stores the kernel by its interface type.
    EXPECT_EQ(services.engine.kernel, static_cast<CTqLISPKernel*>(kernel()));
    EXPECT_EQ(kernel()->GetTqLisp(), &services.engine);
    EXPECT_EQ(document->GetTqLISP(), &services.engine);
    // The fixture put a recording interface object in after the attach: the engine
    // follows the replacement.
    EXPECT_EQ(kernel()->GetTqAPI(), static_cast<CTqAPI*>(document->GetTqAPIImpl()));

    // Drops what the engine recorded while the document was set up, leaving just the expression
    // below.
    calls().clear();
    send(L"(+ 1 2) ");
    EXPECT_EQ(calls(), std::vector<std::string>{"eval:(+ 1 2)"});
}

TEST_F(LispBridgeTest, RegisteredCommandEvaluatesItsFunctionAndIsReplacedAndRemoved)
{
    // The name is given in lower case and stored in upper case, both as global and as local name.
    EXPECT_EQ(kernel()->ZVCO_RegisterCmd(L"mycmd", 0), 0);
    OdEdCommandPtr first = inGroup(L"MYCMD");
    auto* command = dynamic_cast<CTqLISPCommand*>(first.get());
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(CTqString(command->globalName()), L"MYCMD");
    EXPECT_EQ(CTqString(command->localName()), L"MYCMD");
    EXPECT_EQ(command->groupName(), group());
    // The flags are compared as a whole, so one gained or lost is noticed.
    EXPECT_EQ(command->flags(), 0x1000803);
    EXPECT_EQ(command->GetType(), 0);

    calls().clear();
    EXPECT_EQ(code(send(L"mycmd ")), 5000);
    // Typing the name does not call the function directly: the command builds the expression
    // (C:MYCMD) and has the engine evaluate it.
    EXPECT_EQ(calls(), std::vector<std::string>{"eval:(C:MYCMD)"});

    EXPECT_EQ(kernel()->ZVCO_RegisterCmd(L"MyCmd", 3), 0);
    OdEdCommandPtr second = inGroup(L"MYCMD");
    ASSERT_FALSE(second.isNull());
    // The first command is still held, so its memory cannot have been reused, and a different
    // address does mean a new object.
    EXPECT_NE(second.get(), first.get());
    EXPECT_EQ(dynamic_cast<CTqLISPCommand*>(second.get())->GetType(), 3);
    EXPECT_EQ(commandsInGroup(), 1);

    EXPECT_EQ(kernel()->ZVCO_UnregisterCmd(L"MyCmd"), 0);
    EXPECT_TRUE(inGroup(L"MYCMD").isNull());
    // Already removed by the call above, so there is nothing left to take out.
    EXPECT_EQ(kernel()->ZVCO_UnregisterCmd(L"MyCmd"), -1);

    // The cast gives both elements the same type, without which the compiler could not deduce the
    // list.
    for (const wchar_t* bad : {static_cast<const wchar_t*>(nullptr), L""})
    {
        EXPECT_EQ(kernel()->ZVCO_RegisterCmd(bad, 0), -1);
        EXPECT_EQ(kernel()->ZVCO_UnregisterCmd(bad), -1);
        EXPECT_EQ(kernel()->ZVCO_SetCommandState(bad, 1), -1);
    }
    EXPECT_EQ(commandsInGroup(), 0);
}

TEST_F(LispBridgeTest, ADisabledLispCommandIsReplacedNotDuplicated)
{
    kernel()->ZVCO_RegisterCmd(L"twice", 0);
    // Hides the command from ordinary look-ups, so registering the name again has to find the old
    // one some other way.
    EXPECT_EQ(kernel()->ZVCO_SetCommandState(L"TWICE", 0), 1);
    EXPECT_EQ(kernel()->ZVCO_RegisterCmd(L"twice", 1), 0);
    EXPECT_EQ(commandsInGroup(), 1);
    EXPECT_EQ(kernel()->ZVCO_UnregisterCmd(L"twice"), 0);
    EXPECT_EQ(commandsInGroup(), 0);
}

TEST_F(LispBridgeTest, RunningTheCommandAnswersTheEvaluationAndKeepsTheResultSwitch)
{
    kernel()->ZVCO_RegisterCmd(L"probe", 0);
    // The temporary smart pointer is gone after this line; the pointer stays good because the
    // command stack still holds the command.
    auto* probe = dynamic_cast<CTqLISPCommand*>(inGroup(L"PROBE").get());
    ASSERT_NE(probe, nullptr);
    std::vector<int> answers;
    std::vector<bool> switches;
    add(L"OUTER")->body = [&](OdEdCommandContext* context)
    {
        // Called directly instead of through typed input, so the command's own return value can be
        // seen.
        answers.push_back(probe->Execute(dynamic_cast<CTqCommandContext*>(context)));
        // Read after the run: the evaluation was asked for without a result, yet the parser's
        // switch must be on as before.
        switches.push_back(document->GetTqUserIOImpl()->GetParameterParser()->IsLispResultWanted());
    };
    CTqSystemServices::CTqExpressionParserData wanted;
    wanted.m_bLispResultWanted = true;

    // A cancelled evaluation has already become "no result" when the command sees it.
    struct Case
    {
        int engine;
        int command;
    };
    // Success and cancel both give 5100, and just the failing 65516 becomes -5001.
    for (const Case c : {Case{0, 5100}, Case{65516, -5001}, Case{-5002, 5100}})
    {
        // Refers to the loop's case, so it is valid within one round; the next round replaces it
        // before anything is evaluated.
        services.engine.evaluate = [&](const CTqString&, OdResBufPtr&, bool) { return c.engine; };
        TqSendCommand(true, document.get(), &wanted, 1000, L"OUTER ", 5000);
    }
    EXPECT_EQ(answers, (std::vector<int>{5100, -5001, 5100}));
    EXPECT_EQ(switches, (std::vector<bool>{true, true, true}));
    // The function's value is not an answer to a prompt: never asked for.
    EXPECT_EQ(services.engine.resultWanted, (std::vector<bool>{false, false, false}));
}

// What the command-stack reactors hear of how each command ended.
class LispBridgeOutcomes : public OdEdCommandStackReactor
{
public:
    std::vector<std::string> heard;
    void commandEnded(OdEdCommand* command, OdEdCommandContext*) override { note("ended", command); }
    void commandCancelled(OdEdCommand* command, OdEdCommandContext*) override { note("cancelled", command); }
    void commandFailed(OdEdCommand* command, OdEdCommandContext*) override { note("failed", command); }

private:
    void note(const char* how, OdEdCommand* command)
    {
        // The reactor hears of all commands on the stack; just the one under test is recorded.
        if (CTqString(command->globalName()) == L"PROBE")
            heard.emplace_back(how);
    }
};

TEST_F(LispBridgeTest, AFailedOrCancelledLispCommandDoesNotEndAsCompleted)
{
    kernel()->ZVCO_RegisterCmd(L"probe", 0);
    // A local object that the stack merely refers to, so it has to be removed again before the
    // test returns.
    OdStaticRxObject<LispBridgeOutcomes> outcomes;
    odedRegCmds()->addReactor(&outcomes);
    // The program's editor, which tells of a cancelled evaluation.
    CTqEditor::rxInit();
    OdSmartPtr<CTqEditor> editor = CTqEditor::createObject();
    OdRxObjectPtr previous = odrxSysRegistry()->getAt(OdString(L"OdEditor"));
    odrxSysRegistry()->putAt(OdString(L"OdEditor"), editor.get());
    struct Case
    {
        int engine;
        const char* outcome;
    };
    for (const Case c : {Case{0, "ended"}, Case{65516, "failed"}, Case{-5002, "cancelled"}})
    {
        services.engine.evaluate = [&](const CTqString&, OdResBufPtr&, bool) { return c.engine; };
        // Emptied for each case, so the list must hold exactly one outcome; a command reported as
        // both failed and ended would not match.
        outcomes.heard.clear();
        send(L"PROBE ");
        EXPECT_EQ(outcomes.heard, std::vector<std::string>{c.outcome}) << c.engine;
    }
    odedRegCmds()->removeReactor(&outcomes);
    // The order matters: the registry lets go of the editor first, then the editor is released,
    // and its class is unregistered last.
    odrxSysRegistry()->putAt(OdString(L"OdEditor"), previous.get());
    editor.release();
    CTqEditor::rxUninit();
}

TEST_F(LispBridgeTest, WithoutAParserTheCommandRefusesToRun)
{
    kernel()->ZVCO_RegisterCmd(L"idle", 0);
    auto* idle = dynamic_cast<CTqLISPCommand*>(inGroup(L"IDLE").get());
    ASSERT_NE(idle, nullptr);
    // The precondition of this test: outside of sent input the document has no parser.
    ASSERT_EQ(document->GetTqUserIOImpl()->GetParameterParser(), nullptr);
    calls().clear();
    // Answers as a failed evaluation does, and the empty call list shows the engine was not
    // reached.
    EXPECT_EQ(idle->Execute(document.get()), -5001);
    EXPECT_TRUE(calls().empty());
}

TEST_F(LispBridgeTest, CommandStateAndHelp)
{
    // An ordinary command, not one defined by LISP, since the state call works on those too.
    TestCommand* zap = add(L"ZAP");
    // State 2 is accepted with 1 but does not disable the command.
    EXPECT_EQ(kernel()->ZVCO_SetCommandState(L"zap", 2), 1);
    EXPECT_FALSE(zap->isUndefined());
    // State 0 disables it, and the name is matched without regard to case.
    EXPECT_EQ(kernel()->ZVCO_SetCommandState(L"zap", 0), 1);
    EXPECT_TRUE(odedRegCmds()->lookupCmd(OdString(L"ZAP")).isNull());
    // The stack's look-up no longer sees it, yet it can be enabled again.
    EXPECT_EQ(kernel()->ZVCO_SetCommandState(L"Zap", 1), 1);
    EXPECT_FALSE(odedRegCmds()->lookupCmd(OdString(L"ZAP")).isNull());
    EXPECT_EQ(kernel()->ZVCO_SetCommandState(L"NOSUCH", 1), -1);

    kernel()->ZVCO_RegisterCmd(L"helped", 0);
    // Answers -1 here just as for an unknown name, so the return value does not tell the two
    // apart; the stored file and key below do.
    EXPECT_EQ(kernel()->ZVCO_SetExtCmdHelp(L"Helped", L"tools.chm", L"helped_key"), -1);
    auto* helped = dynamic_cast<CTqLISPCommand*>(inGroup(L"HELPED").get());
    ASSERT_NE(helped, nullptr);
    EXPECT_EQ(helped->GetHelpFile(), L"tools.chm");
    EXPECT_EQ(helped->GetHelpKey(), L"helped_key");
    EXPECT_EQ(kernel()->ZVCO_SetExtCmdHelp(L"NOSUCH", L"a", L"b"), -1);
    EXPECT_EQ(kernel()->ZVCO_SetExtCmdHelp(nullptr, L"a", L"b"), -1);
}

TEST_F(LispBridgeTest, ADocumentWithoutEngineLeavesResultsAlone)
{
    // Has to come before the new document gets its drawing, because the engine is taken over at
    // that point.
    services.module.engine = nullptr;
    CTqDocumentImpl bare(2);
    AttachNewDrawing(bare);
    CTqLISPKernelImpl* lisp = bare.GetLISPProcessor();
    EXPECT_EQ(lisp->GetTqLisp(), nullptr);
    EXPECT_EQ(bare.GetTqLISP(), nullptr);

    // Filled in advance with 9, so a result left alone can be told from one that was cleared or
    // overwritten.
    OdResBufPtr result = OdResBuf::newRb(OdResBuf::kRtLong, 9);
    lisp->ExecuteLISP(CTqString(L"(+ 1 2)"), result, true);
    EXPECT_EQ(code(result), OdResBuf::kRtLong);
    EXPECT_EQ(result->getInt32(), 9);
    lisp->RunStartup();
    // A typed expression is still consumed as input and answers 5000, as one without a kept result
    // does.
    EXPECT_EQ(code(TqSendCommand(true, &bare, nullptr, 1000, L"(+ 1 2) ", 5000)), 5000);
    bare.DetachDatabase();
}

TEST_F(LispBridgeTest, LibrariesOpenOnlyFromTheModuleFolder)
{
    // The first folder of the colon-separated list counts, so /a:/b gives /a; when the variable is
    // empty the program's own folder is used.
    const QStringList moduleFolders =
        qEnvironmentVariable("TQ_MODULE_PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    const QString engineFile = moduleFolders.value(0, QCoreApplication::applicationDirPath()) +
                               QStringLiteral("/libTQLISP.so");
    ASSERT_TRUE(QFile::exists(engineFile));
    QTemporaryDir elsewhere;
    const QString copy = elsewhere.filePath(QStringLiteral("libTQLISP.so"));
    // The copy is a real library under the same name, so a refusal can be due to its folder alone
    // and not to its content.
    ASSERT_TRUE(QFile::copy(engineFile, copy));

    EXPECT_EQ(kernel()->LoadLib(copy.toStdWString().c_str()), nullptr);
    void* handle = kernel()->LoadLib(L"libTQLISP.so");
    EXPECT_NE(handle, nullptr);
    // EXPECT_NE does not stop the test, so the handle is checked again before the library is
    // unloaded.
    if (handle != nullptr)
        odrxDynamicLinker()->unloadLibrary(handle);
}

TEST_F(LispBridgeTest, TheDocumentsLispCommandsLeaveWithIt)
{
    kernel()->ZVCO_RegisterCmd(L"bye", 0);
    // Copied while the document exists, since the look-up after its release still needs the name.
    const OdString lispGroup = group();
    // Closing the document is enough to remove its commands; the object itself lives on.
    document->OnDestroy();
    EXPECT_TRUE(odedRegCmds()->lookupCmd(OdString(L"BYE"), 3, lispGroup).isNull());

    // Released without being closed, the document takes its commands along too.
    CTqDocumentImpl* kept = document.get();
    // The kernel still accepts registrations after OnDestroy, which gives the release below a
    // command to clean up.
    kept->GetLISPProcessor()->ZVCO_RegisterCmd(L"again", 0);
    document.reset();
    EXPECT_TRUE(odedRegCmds()->lookupCmd(OdString(L"AGAIN"), 3, lispGroup).isNull());
}

} // namespace

namespace
{

// Adds nothing to its base; it gives the tests below a suite name of their own.
class RealEngineTest : public RealLispTest
{
};

TEST_F(RealEngineTest, TypedExpressionsAnswerOnTheCommandLine)
{
    // Removes what was shown during start-up, so the checks see the answers to these three
    // expressions.
    services.lines.clear();
    send(L"(+ 1 2)\n");
    send(L"(strcat \"a\" \"b\")\n");
    send(L"(car 1)\n");
    const QString all = services.Shown();
    EXPECT_TRUE(all.contains(QStringLiteral("3\n"))) << all.toStdString();
    // What LISP prints is plain text: its quotes and angle brackets show as they are.
    EXPECT_TRUE(all.contains(QStringLiteral("\"ab\"\n"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("; error: bad argument type"))) << all.toStdString();
}

// Printed text is not markup: a string holding a tag reaches the command window encoded,
// so the window shows the tag's characters instead of taking them as formatting.
TEST_F(RealEngineTest, PrintedTextIsEncodedForTheCommandWindow)
{
    services.lines.clear();
    send(L"(princ \"<b>a</b> & b\")\n");
    QString all;
    // Joined from the raw lines and not taken from Shown, because the encoded form is what is
    // being checked.
    for (const QString& line : services.lines)
        all += line;
    // princ's text, then the expression's value as prin1 shows it.
    EXPECT_TRUE(all.contains(QStringLiteral("&lt;b&gt;a&lt;/b&gt; &amp; b&quot;&lt;b&gt;")))
        << all.toStdString();
}

TEST_F(RealEngineTest, AFunctionDefinedAsCommandRunsByItsName)
{
    // The c: prefix makes the function a command that can be typed as HELLO. The closing (princ)
    // without arguments keeps the command from showing a value.
    send(L"(defun c:hello () (setq greeted (+ 40 2)) (princ))\n");
    // Drops the output of the definition, so the 42 has to come from the two lines that follow.
    services.lines.clear();
    send(L"HELLO\n");
    // The exclamation mark asks for the value of a LISP variable. HELLO set it to 40 + 2, so 42
    // proves that the function body ran.
    send(L"!greeted\n");
    QString all;
    for (const QString& line : services.lines)
        all += line;
    EXPECT_TRUE(all.contains(QStringLiteral("42\n"))) << all.toStdString();
}

} // namespace
