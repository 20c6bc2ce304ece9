#include "CommandRoadTestSupport.h"
#include "../app/FakeLispEngine.h"
#include "../support/NewDrawing.h"

#include "commands/TqCommandParser.h"
#include "commands/TqCommandRoadBridge.h"
#include "commands/TqScriptEngineImpl.h"

#include <Tq/CTqDocumentManager.h>
#include <Tq/CTqExecutionContext.h>
#include <Tq/CTqExpressionParser.h>

#include <TqLISP/CTqLISP.h>
#include <TqRenderBase/CTqEditor.h>

#include <OdDb/OdEdCancel.h>
#include <OdDb/OdEditorReactor.h>
#include <OdRoot/OdRxDictionary.h>
#include <OdRoot/OdRxObjectImpl.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

using namespace commandroad;

namespace
{
// A LISP engine whose evaluation the test chooses.
class ScriptedLisp : public CTqLISP
{
public:
    // May stay empty: Evaluate then answers 0 and leaves the result as it was.
    std::function<int(const CTqString&, OdResBufPtr&, bool)> evaluate;
    // One entry per evaluation, in call order, holding the flag the engine was called with.
    std::vector<bool> keeps;

    int LoadLisp(const CTqString&) override { return 0; }
    void Attach(CTqLISPKernel*) override {}
    void RunStartup() override {}
    void Shutdown() override {}
    CTqString GetFunctionName() override { return CTqString(L""); }
    int Evaluate(const CTqString& expression, OdResBufPtr& result, bool resultWanted) override
    {
        keeps.push_back(resultWanted);
        return evaluate ? evaluate(expression, result, resultWanted) : 0;
    }
    void GetLoadedLispApps(std::vector<CTqString>&) override {}
};

// Only the active document is asked for.
class ActiveOnlyManager : public CTqDocumentManager
{
public:
    // Not owned. Tests point it at a document and may change it while input is still being run.
    CTqDocument* active = nullptr;
    CTqDocument* GetActiveDocument() const override { return active; }

    CTqDocument* NewDocument(const CTqString&, unsigned long, const OdString&,
                             const CTqString&) override
    {
        // Aborting makes an unexpected request to the manager end the test run at once, where a
        // made-up answer could let a wrong path pass.
        std::abort();
    }
    CTqDocument* OpenDocument(const CTqString&, OdCodePageId*, unsigned long,
                              const OdString&) override
    {
        std::abort();
    }
    void CloseDocument(CTqDocument*) override { std::abort(); }
    CTqDocument* SetActiveDocument(CTqDocument*) override { std::abort(); }
    CTqDocument* SetActiveDocument(QWidget*) override { std::abort(); }
    unsigned short GetDocumentCount() const override { std::abort(); }
    CTqDocument* GetDocumentByIndex(unsigned short) const override { std::abort(); }
    CTqDocument* GetDocumentByTqNumber(unsigned short) const override { std::abort(); }
    CTqDocument* GetDocumentByFileName(const CTqString&) const override { std::abort(); }
    CTqDocument* GetTqDocument(const OdDbDatabase*) const override { std::abort(); }
    void AddReactor(CTqDocumentManagerReactor*) override { std::abort(); }
    void RemoveReactor(CTqDocumentManagerReactor*) override { std::abort(); }
    OdSmartPtr<CTqDocumentIterator> CreateDocumentIterator() const override { std::abort(); }
    CTqDocument* SetActiveDocumentImpl(CTqDocument*) override { std::abort(); }
    CTqDocument* SetActiveDocumentImpl(QWidget*) override { std::abort(); }
    void OnIdle() override {}
};

// Has to be installed with SetTqSystemServices, and taken out again before the object goes out of
// scope.
class ManagedServices : public RecordingServices
{
public:
    ActiveOnlyManager manager;
    CTqDocumentManager* GetTqDocumentManager() override { return &manager; }
};

class LispEvents : public OdEditorReactor
{
public:
    std::vector<std::string> events;
    void lispWillStart(OdEdCommandContext*, const OdString& text) override
    {
        // The expression is recorded with the event, so one comparison covers both the order of
        // events and the text passed on.
        events.push_back("start:" + CTqString(text).ansi_str());
    }
    void lispEnded(OdEdCommandContext*) override { events.push_back("ended"); }
    void lispCancelled(OdEdCommandContext*) override { events.push_back("cancelled"); }
};

// The document takes the scripted engine from the services' LISP module when its
// drawing is attached.
class LispTest : public CommandRoadTest
{
protected:
    LispTest()
    {
        module.engine = &lisp;
        services.lispModule = &module;
    }
    ScriptedLisp lisp;
    fakelisp::EngineModule module;
};
} // namespace

TEST_F(LispTest, ResultIsKeptOnlyInsideACommandThatWantsIt)
{
    // Supplies a value on each call, whatever the flag says, so the two sends below differ just in
    // where they come from.
    lisp.evaluate = [](const CTqString&, OdResBufPtr& value, bool)
    {
        value = OdResBuf::newRb(OdResBuf::kRtLong, 3);
        return 0;
    };
    CTqSystemServices::CTqExpressionParserData wanted;
    wanted.m_bLispResultWanted = true;
    // With no command running, the wish for a result is not honoured: the engine is called with
    // false and the answer is a bare 5000, although a value was supplied. The arguments after the
    // parser data form a list of code and value pairs that 5000 closes.
    EXPECT_EQ(code(TqSendCommand(true, document.get(), &wanted, 1000, L"(+ 1 2) ", 5000)), 5000);
    OdResBufPtr inside;
    add(L"ASK")->body = [&](OdEdCommandContext*)
    { inside = TqSendCommand(true, document.get(), &wanted, 1000, L"(+ 1 2) ", 5000); };
    send(L"ASK ");
    EXPECT_EQ(code(inside), OdResBuf::kRtLong);
    // The first entry is the send outside a command, the second the one from within ASK.
    EXPECT_EQ(lisp.keeps, std::vector<bool>({false, true}));
}

TEST_F(LispTest, ErrorsAndCancels)
{
    // The engine's codes are not passed through as they are: 65516 comes back as -5001, while
    // -5002, a cancel outside a command, comes back as plain 5000.
    lisp.evaluate = [](const CTqString& text, OdResBufPtr&, bool)
    { return text == L"(fail)" ? 65516 : -5002; };
    EXPECT_EQ(code(send(L"(fail) ")), -5001);
    EXPECT_EQ(code(send(L"(cancel) ")), 5000);
    // Neither stop may leave traces; a command still on the history's stack would make the
    // document look busy to the next input.
    EXPECT_TRUE(document->IsQuiescent());
    EXPECT_EQ(CTqCommandsHistoryImpl::GetCurrentCommand(), nullptr);
}

TEST_F(LispTest, CancelInACommandRunFromLispDropsTheRest)
{
    // Stands behind CANCELS in the same string, so its run counter tells whether the remaining
    // text was dropped.
    TestCommand* more = add(L"MORE");
    add(L"CANCELS")->body = [](OdEdCommandContext*) { throw OdEdCancel(); };
    OdResBufPtr nested;
    lisp.evaluate = [&](const CTqString&, OdResBufPtr&, bool)
    {
        // The engine sends commands while its own evaluation is still going on. The inner answer
        // is caught here because the outer send reports on the LISP expression instead.
        nested = send(L"CANCELS MORE ");
        return 0;
    };
    send(L"(command \"CANCELS\") ");
    EXPECT_EQ(code(nested), -5002);
    EXPECT_EQ(more->runs, 0);
}

TEST_F(LispTest, EditorHearsTheLispEvents)
{
    // The class has to be registered before an editor can be created, and stays registered until
    // the editor is released below.
    CTqEditor::rxInit();
    OdSmartPtr<CTqEditor> editor = CTqEditor::createObject();
    // The registry outlives this test, so the earlier entry is kept and put back; otherwise later
    // tests would find this editor there.
    OdRxObjectPtr previous = odrxSysRegistry()->getAt(OdString(L"OdEditor"));
    odrxSysRegistry()->putAt(OdString(L"OdEditor"), editor.get());
    OdSmartPtr<LispEvents> events = OdRxObjectImpl<LispEvents>::createObject();
    editor->addReactor(events.get());
    lisp.evaluate = [](const CTqString&, OdResBufPtr&, bool) { return -5002; };
    send(L"(getpoint) ");
    editor->removeReactor(events.get());
    odrxSysRegistry()->putAt(OdString(L"OdEditor"), previous.get());
    editor.release();
    CTqEditor::rxUninit();
    // A cancelled evaluation is reported twice, first as cancelled and then as ended. The list can
    // still be read here because the smart pointer keeps the reactor alive after its removal.
    EXPECT_EQ(events->events, std::vector<std::string>({"start:(getpoint)", "cancelled", "ended"}));
}

TEST_F(CommandRoadTest, ScriptInputFollowsTheActiveDocument)
{
    ManagedServices managed;
    SetTqSystemServices(&managed);
    CTqDocumentImpl other(2);
    // Commands are to run in this document too, and for that it needs a drawing of its own.
    AttachNewDrawing(other);
    managed.manager.active = document.get();
    // Changes the active document in the middle of the input, with NEXT still waiting to be read.
    add(L"SWITCH")->body = [&](OdEdCommandContext*) { managed.manager.active = &other; };
    std::vector<OdEdCommandContext*> ranIn;
    add(L"NEXT")->body = [&](OdEdCommandContext* context) { ranIn.push_back(context); };

    // No script is active, so NEXT stays with the document the text was sent to.
    send(L"SWITCH NEXT ");
    // The first round left the other document active; both rounds have to start from the same
    // state.
    managed.manager.active = document.get();
    document->GetTqScriptEngineImpl()->SetActive(true);
    send(L"SWITCH NEXT ");
    document->GetTqScriptEngineImpl()->SetActive(false);
    // Put back ahead of the assertions, since ASSERT_EQ may leave the function and the local
    // services end with it.
    SetTqSystemServices(&services);

    ASSERT_EQ(ranIn.size(), 2u);
    EXPECT_EQ(ranIn[0], static_cast<OdEdCommandContext*>(document.get()));
    EXPECT_EQ(ranIn[1], static_cast<OdEdCommandContext*>(&other));
}

TEST_F(CommandRoadTest, RepeatSendsTheNextCommandAgainUntilTheDepthLimit)
{
    add(L"_REPEAT", L"REPEAT");
    TestCommand* line = add(L"LINE");
    // REPEAT takes LINE as the name to repeat, and nothing else is typed after it.
    send(L"REPEAT LINE ");
    EXPECT_TRUE(services.Wrote(QStringLiteral("Specify command name")));
    // Each repetition runs nested; the eleventh level is the last one allowed.
    EXPECT_EQ(line->runs, 11);
    EXPECT_TRUE(services.Wrote(QStringLiteral("Exceeded maximum command stack depth 'LINE'")));
    EXPECT_TRUE(document->IsQuiescent());
}

TEST_F(CommandRoadTest, PromptSwitchingCommandCancelsAnotherOnesPrompt)
{
    CTqUserIOImpl* io = document->GetTqUserIOImpl();
    CTqCommandRoadBridge bridge;
    TestCommand* pan = add(L"PAN", L"", OdEdCommand::kViewCommand | OdEdCommand::kTransparent);
    TestCommand* zoom = add(L"ZOOM", L"", OdEdCommand::kViewCommand | OdEdCommand::kTransparent);
    zoom->body = [&](OdEdCommandContext*)
    {
        // Guards against a nested run: should 'ZOOM start the command again, it returns here
        // without opening a second prompt, and the counter check below fails.
        if (zoom->runs > 1)
            return;
        commandroad::BeginWaitingPrompt(io, CTqString(L"Window:"));
        send(L"'ZOOM ");
        bridge.ProcessNextInputToken(document.get()); // own prompt: ignored
        EXPECT_EQ(zoom->runs, 1);
        send(L"'PAN ");
        // PAN is a different command from the one that is prompting, so its token ends the prompt
        // with -5002 as the answer.
        EXPECT_TRUE(bridge.ProcessNextInputToken(document.get()));
        EXPECT_EQ(code(bridge.GetLastAnswer()), -5002);
        commandroad::EndWaitingPrompt(io);
    };
    send(L"ZOOM ");
    // The cancelled prompt's input was sent again: PAN ran after ZOOM ended.
    EXPECT_EQ(pan->runs, 1);
}

TEST_F(CommandRoadTest, ReferenceEditingRefusesMarkedCommands)
{
    TestCommand* xref = add(L"XATTACH", L"", OdEdCommand::kNoRefEdit);
    TestCommand* after = add(L"AFTER");
    document->SetRefeditActive(true);
    // AFTER carries no mark and could run by itself; it stays at zero because the refusal drops
    // the rest of the line.
    send(L"XATTACH AFTER ");
    EXPECT_EQ(xref->runs, 0);
    EXPECT_EQ(after->runs, 0);
    EXPECT_TRUE(
        services.Wrote(QStringLiteral("XATTACH command not allowed during reference editing.")));
}

TEST_F(CommandRoadTest, StaticParserIsReleasedAfterEveryEarlyStop)
{
    // Sends itself without end, so the depth limit is what stops it.
    add(L"DEEP")->body = [&](OdEdCommandContext*) { send(L"DEEP "); };
    send(L"DEEP "); // depth refusal
    send(L"^C ");   // cancel
    CTqDocumentImpl fresh(3);
    TqSendCommand(true, &fresh, nullptr, 1000, L"X ", 5000); // drawing not attached
    commandroad::BeginWaitingPrompt(document->GetTqUserIOImpl(), CTqString(L"Point:"));
    send(L"0,0 "); // answer to a prompt
    commandroad::EndWaitingPrompt(document->GetTqUserIOImpl());
    // Checked once after four different stops: refusal, cancel, no drawing, and text taken by a
    // prompt.
    EXPECT_EQ(CTqExpressionParser::GetStaticExpressionParser(), nullptr);
}

TEST_F(CommandRoadTest, SetVarTokenForAVariableName)
{
    TestCommand* setvar = add(L"_SETVAR", L"SETVAR");
    // Starts empty, so the comparison also fails if the body never runs.
    QString seen;
    setvar->body = [&](OdEdCommandContext*)
    {
        seen = document->GetActiveCommandToken()->IsSetVarCommand() ? QStringLiteral("setvar")
                                                                    : QStringLiteral("plain");
    };
    // No command of this name is registered; the variable name alone leads to SETVAR, and the
    // token remembers that.
    send(L"LTSCALE ");
    EXPECT_EQ(seen, QStringLiteral("setvar"));
}

TEST_F(CommandRoadTest, QuiescentStateIsReported)
{
    struct Quiet : CTqInputContextReactor
    {
        std::vector<std::string> events;
        void BeginQuiescentState() override { events.push_back("begin"); }
        void EndQuiescentState() override { events.push_back("end"); }
    } quiet;
    document->GetTqUserIOImpl()->AddInputContextReactor(&quiet);
    add(L"LINE");
    send(L"LINE ");
    document->GetTqUserIOImpl()->RemoveInputContextReactor(&quiet);
    // The document is already quiescent when the reactor joins, so the first event is the end of
    // that state and the second its return after LINE.
    EXPECT_EQ(quiet.events, std::vector<std::string>({"end", "begin"}));
}

TEST_F(CommandRoadTest, BridgeSavesTheCommandLogAndNamesTheActiveCommand)
{
    CTqCommandRoadBridge bridge;
    CTqString active;
    // Asked from inside the body, while LINE is the active command.
    add(L"LINE")->body = [&](OdEdCommandContext*)
    { bridge.GetActiveCommandName(document.get(), active); };
    send(L"LINE NOSUCH ");
    EXPECT_EQ(active.toQString(), QStringLiteral("LINE"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("history.log"));
    ASSERT_TRUE(bridge.SaveHistory(document.get(), CTqString(path)));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString saved = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(saved.contains(QStringLiteral("LINE")));
    EXPECT_TRUE(saved.contains(QStringLiteral("NOSUCH")));
    // The folder does not exist, and saving reports failure.
    EXPECT_FALSE(bridge.SaveHistory(document.get(),
                                    CTqString(dir.filePath(QStringLiteral("no/such/dir/x")))));
}
