/*
 * Drives text through TqSendCommand into commands whose bodies the tests choose, then checks the
 * result code, the run counts, the written lines, the notifications and the state left on the
 * document. Input sent while no prompt waits is run before the call returns, whereas input sent at
 * a waiting prompt is chained, to be taken by the bridge's ProcessNextInputToken or run after the
 * asking command ends. Cancel text is the exception and acts at once. Many tests therefore send
 * again from inside a command body, and they must close the prompt they opened before that body
 * returns. The command stack, the command log and the active parser are shared state that has to
 * be back at rest after a run.
 */
#include "CommandRoadTestSupport.h"

#include "app/TqCustomEvent.h"
#include "commands/TqCommandRoadBridge.h"
#include "commands/TqExecutionContextImpl.h"
#include "input/TqUserIOImpl.h"

#include <TqRenderBase/CTqSelectionSetImplPrivate.h>

#include <Tq/CTqCommand.h>
#include <Tq/CTqExecutionContext.h>
#include <Tq/CTqExpressionParser.h>
#include <Tq/CTqMainFrame.h>

#include <OdDb/OdDbBlockTableRecord.h>
#include <OdDb/OdDbLine.h>
#include <OdDb/OdEdCancel.h>
#include <OdRoot/OdError.h>

#include <QApplication>
#include <QWidget>

#include <stdexcept>

using namespace commandroad;

namespace
{
// The codes decide how the variable arguments are read, so each value must have the type its code
// calls for, and the list must finish with an ending code such as 5000 or 0. Otherwise the reading
// would go on past the last argument.
OdResBufPtr chainOf(int first, ...)
{
    va_list values;
    va_start(values, first);
    OdResBufPtr chain = CreateRbCommandChain(first, values);
    va_end(values);
    return chain;
}
} // namespace

TEST(CreateRbCommandChain, ReadsPairsAndKeepsTheLow16Bits)
{
    // Code 5003 stores 16 bits, so 70000 becomes 70000 - 65536 = 4464. Code -5002 takes no value,
    // which is why two in a row make two nodes, and the 7 belongs to 5010.
    OdResBufPtr chain = chainOf(1000, L"LINE ", 5003, 70000, -5002, -5002, 5010, 7, 5000);
    ASSERT_FALSE(chain.isNull());
    EXPECT_EQ(chain->restype(), 1000);
    OdResBufPtr shortNode = chain->next();
    EXPECT_EQ(shortNode->restype(), 5003);
    EXPECT_EQ(shortNode->getInt16(), static_cast<OdInt16>(70000 & 0xFFFF));
    EXPECT_EQ(shortNode->next()->restype(), -5002);
    EXPECT_EQ(shortNode->next()->next()->restype(), -5002);
    EXPECT_EQ(shortNode->next()->next()->next()->getInt32(), 7);
    // An ending code in first place gives a null chain, not a chain with one empty node.
    EXPECT_TRUE(chainOf(5000).isNull());
    EXPECT_TRUE(chainOf(0).isNull());
}

TEST_F(CommandRoadTest, SendsACommandWithNotificationsAndOneLogEntry)
{
    // The notifications can be observed only through the recording object, and api is null when
    // the document type does not accept one.
    if (api == nullptr)
        GTEST_SKIP() << "the document keeps its own API object";
    TestCommand* line = add(L"LINE");
    OdResBufPtr result = TqSendCommand(true, document.get(), nullptr, 1000, L"LINE ", 5000);
    EXPECT_EQ(code(result), 5000);
    EXPECT_EQ(line->runs, 1);
    // One run gives two notes in this order: 10 with the command's name before it, and 11 with the
    // result code after it.
    ASSERT_EQ(api->notes.size(), 2u);
    EXPECT_EQ(api->notes[0], std::make_pair(10, QStringLiteral("LINE")));
    EXPECT_EQ(api->notes[1], std::make_pair(11, QStringLiteral("5000")));
    EXPECT_EQ(CTqCommandsHistoryImpl::GetHistoryImpl().size(), 1u);
    EXPECT_TRUE(document->IsQuiescent());
}

TEST_F(CommandRoadTest, NullInputAndNoDocument)
{
    EXPECT_EQ(code(TqSendCommand(true, document.get(), nullptr, OdResBufPtr())), 5000);
    TestCommand* plain = add(L"PLAIN");
    TestCommand* free = add(L"FREE", L"", OdEdCommand::kNoDocument);
    // One text holds two tokens. Without a document PLAIN is passed over, yet the rest of the
    // input is still read, and FREE runs because of its kNoDocument flag.
    TqSendCommand(true, nullptr, nullptr, 1000, L"PLAIN FREE ", 5000);
    EXPECT_EQ(plain->runs, 0);
    EXPECT_EQ(free->runs, 1);
}

TEST_F(CommandRoadTest, UnknownCommandIsReported)
{
    if (api == nullptr)
        GTEST_SKIP() << "the document keeps its own API object";
    // An unknown name is not an error of the call: the result is still 5000. The end is announced
    // with 11, but no 10 comes before it because no command started.
    EXPECT_EQ(code(send(L"FOO ")), 5000);
    EXPECT_TRUE(services.Wrote(QStringLiteral("Unrecognized command FOO. Press F1 for help.")));
    ASSERT_EQ(api->notes.size(), 1u);
    EXPECT_EQ(api->notes[0], std::make_pair(11, QStringLiteral("5000")));
}

// The command window shows messages as rich text: a typed name never becomes markup.
TEST_F(CommandRoadTest, AnUnknownCommandNameIsShownAsTypedNotAsMarkup)
{
    // A space would end the token, so the name is joined by an ampersand, which has to be encoded
    // as well. Wrote compares the raw lines, whereas Shown would turn the entities back and hide
    // the difference.
    send(L"<img&src=x> ");
    EXPECT_TRUE(services.Wrote(QStringLiteral("Unrecognized command &lt;img&amp;src=x&gt;.")));
    // The echo of the typed text stays as typed: the window encodes user input itself.
    EXPECT_FALSE(services.Wrote(QStringLiteral("command <img")));
}

TEST_F(CommandRoadTest, EmptyInputRepeatsTheLastCommandOrAsksForHelp)
{
    TestCommand* help = add(L"_HELP", L"HELP");
    // No command has run yet, so the empty line falls back to HELP. After LINE has run, the same
    // input repeats LINE, which brings its count to 2.
    send(L"\n");
    EXPECT_EQ(help->runs, 1);
    TestCommand* line = add(L"LINE");
    send(L"LINE\n");
    send(L"\n");
    EXPECT_EQ(line->runs, 2);
    EXPECT_EQ(document->GetLastCommandName(false).toQString(), QStringLiteral("LINE"));
}

TEST_F(CommandRoadTest, CancelTextCancelsAlsoAtAPrompt)
{
    EXPECT_EQ(code(send(L"^c ")), -5002);
    commandroad::BeginWaitingPrompt(document->GetTqUserIOImpl(), CTqString(L"Point:"));
    // A cancel is not chained behind the waiting prompt as other text is: the call itself returns
    // -5002. Both the small and the capital letter are accepted.
    EXPECT_EQ(code(send(L"^C ")), -5002);
    commandroad::EndWaitingPrompt(document->GetTqUserIOImpl());
}

TEST_F(CommandRoadTest, AnotherSpellingEchoesTheLocalName)
{
    TestCommand* line = add(L"_LINE", L"LINIE");
    // Clearing first makes index 0 the echo of the typed text. Index 1 is the local name, written
    // on a new line because LINE was typed where the local name is LINIE.
    services.lines.clear();
    send(L"LINE ");
    EXPECT_EQ(line->runs, 1);
    ASSERT_GE(services.lines.size(), 2u);
    EXPECT_EQ(services.lines[0], QStringLiteral("LINE"));
    EXPECT_EQ(services.lines[1], QStringLiteral("\nLINIE"));
}

TEST_F(CommandRoadTest, TwelfthNestedTokenIsRefused)
{
    TestCommand* deep = add(L"DEEP");
    OdResBufPtr refused;
    deep->body = [&](OdEdCommandContext*)
    {
        // The body sends its own name, so each level opens the next. Levels 1 to 11 run, and the
        // send made at level 11 would be the twelfth, so it returns -5001.
        OdResBufPtr result = send(L"DEEP ");
        // The depth is read after the nested send has returned and its token is gone, so a body
        // sees its own level here. Only the innermost one sees 11 and keeps the refused result.
        if (document->GetCommandStackDepth() == 11)
            refused = result;
    };
    send(L"DEEP ");
    EXPECT_EQ(deep->runs, 11);
    EXPECT_EQ(code(refused), -5001);
    EXPECT_TRUE(services.Wrote(
        QStringLiteral("Exceeded maximum command stack depth 'DEEP' was not executed.")));
    EXPECT_TRUE(document->IsQuiescent());
}

TEST_F(CommandRoadTest, TransparentCommandAtAPromptRestoresIt)
{
    CTqUserIOImpl* io = document->GetTqUserIOImpl();
    TestCommand* zoom = add(L"ZOOM", L"", OdEdCommand::kTransparent);
    CTqCommandRoadBridge bridge;
    bool restored = false;
    QString cmdnames;
    zoom->body = [&](OdEdCommandContext*)
    {
        cmdnames = document->get_CMDNAMES().toQString();
        // The transparent command overwrites the flags, the keywords and the prompt text. Without
        // these changes the check for restored values would pass even if nothing were restored.
        io->Initget(0, {}, {});
        io->SetCurrentPrompt(CTqString(L"Specify corner of window:"));
    };
    TestCommand* line = add(L"LINE");
    line->body = [&](OdEdCommandContext*)
    {
        io->Initget(1, {CTqString(L"_Undo")}, {CTqString(L"Undo")});
        commandroad::BeginWaitingPrompt(io, CTqString(L"Specify next point:"));
        EXPECT_EQ(code(send(L"'ZOOM ")), 5000); // chained behind the waiting prompt
        // The chained token runs here, while the prompt of LINE still waits. The state has to be
        // compared before the prompt is closed, or there would be no interrupted prompt to look
        // at.
        bridge.ProcessNextInputToken(document.get());
        restored = io->GetCurrentPrompt() == L"Specify next point:" && io->GetInitGetFlags() == 1 &&
                   io->GetKeywordsResolver().GetKeywordsLocal().size() == 1;
        commandroad::EndWaitingPrompt(io);
    };
    send(L"LINE ");
    EXPECT_EQ(zoom->runs, 1);
    // The names are listed from the outer command to the inner one, with the quote of the
    // transparent call between them.
    EXPECT_EQ(cmdnames, QStringLiteral("LINE'ZOOM"));
    EXPECT_TRUE(restored);
    EXPECT_TRUE(services.Wrote(QStringLiteral("Resuming LINE command.")));
}

// A transparent command that erases an object of the selection being made leaves the
// selection without it once the interrupted prompt resumes.
TEST_F(CommandRoadTest, ATransparentCommandsErasedObjectsLeaveTheSelectionBeingMade)
{
    CTqUserIOImpl* io = document->GetTqUserIOImpl();
    OdDbDatabase* drawing = document->GetDatabase();
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(
        drawing->getModelSpaceId().safeOpenObject(OdDb::kForWrite).get());
    OdDbLinePtr first = OdDbLine::createObject();
    OdDbLinePtr second = OdDbLine::createObject();
    const OdDbObjectId kept = space->appendOdDbEntity(first.get());
    const OdDbObjectId erased = space->appendOdDbEntity(second.get());
    // The new object already carries one reference, and attaching takes it over without adding
    // another. Without the attach flag the count would stay one too high and the set would never
    // be freed.
    OdSmartPtr<CTqSelectionSetImplPrivate> picked(
        new CTqSelectionSetImplPrivate(document.get(), false, true), kOdRxObjAttach);
    picked->Append(kept, false);
    picked->Append(erased, false);

    TestCommand* eraser = add(L"ERASELAST", L"", OdEdCommand::kTransparent);
    eraser->body = [&](OdEdCommandContext*) { erased.safeOpenObject(OdDb::kForWrite)->erase(); };
    TestCommand* select = add(L"PICKSOME");
    CTqCommandRoadBridge bridge;
    std::vector<OdDbObjectId> after;
    select->body = [&](OdEdCommandContext*)
    {
        commandroad::BeginWaitingPrompt(io, CTqString(L"Select objects:"));
        // The context gets a plain pointer while picked stays the owner. It is set back to null
        // before the prompt ends, so the context does not keep a pointer to a set that is freed
        // with this test.
        io->GetCurrentIOContext()->m_currentSelectionSet = picked.get();
        send(L"'ERASELAST ");
        bridge.ProcessNextInputToken(document.get());
        // The ids are copied while the prompt is still open, so they show the selection as the
        // resumed prompt would go on with it.
        for (const OdDbObjectId& id : picked->GetIdArray())
            after.push_back(id);
        io->GetCurrentIOContext()->m_currentSelectionSet = nullptr;
        commandroad::EndWaitingPrompt(io);
    };
    send(L"PICKSOME ");
    EXPECT_EQ(eraser->runs, 1);
    EXPECT_EQ(after, std::vector<OdDbObjectId>{kept});
}

TEST_F(CommandRoadTest, NonTransparentCommandIsRefusedWhileAnotherRuns)
{
    if (api == nullptr)
        GTEST_SKIP() << "the document keeps its own API object";
    CTqUserIOImpl* io = document->GetTqUserIOImpl();
    TestCommand* line = add(L"LINE");
    TestCommand* zoom = add(L"ZOOM", L"", OdEdCommand::kTransparent);
    CTqCommandRoadBridge bridge;
    zoom->body = [&](OdEdCommandContext*)
    {
        commandroad::BeginWaitingPrompt(io, CTqString(L"Window:"));
        // The start of ZOOM has already been noted with code 10. Clearing here leaves just what
        // the refusal and the end of ZOOM add.
        api->notes.clear();
        // The quote alone does not make a command transparent: LINE was registered without
        // kTransparent, so it is refused when its token is taken.
        send(L"'LINE ");
        bridge.ProcessNextInputToken(document.get());
        commandroad::EndWaitingPrompt(io);
    };
    send(L"ZOOM ");
    EXPECT_EQ(line->runs, 0);
    EXPECT_TRUE(services.Wrote(
        QStringLiteral("Command cannot be activated while another command is active")));
    // Only the end of ZOOM itself was announced after the refusal.
    ASSERT_EQ(api->notes.size(), 1u);
    EXPECT_EQ(api->notes[0].first, 11);
}

TEST_F(CommandRoadTest, CommandExceptionsBecomeResultCodes)
{
    // The kind of exception picks the code: a cancel gives -5002, while a library error and a
    // foreign exception both give -5001.
    add(L"CANCELS")->body = [](OdEdCommandContext*) { throw OdEdCancel(); };
    add(L"FAILS")->body = [](OdEdCommandContext*) { throw OdError(eInvalidInput); };
    add(L"THROWS")->body = [](OdEdCommandContext*) { throw std::runtime_error("boom"); };
    TestCommand* after = add(L"AFTER");
    // Set to a non-zero value so that the cancelled command can be seen to put it back to 0.
    document->SetInitdia(1);
    EXPECT_EQ(code(send(L"CANCELS ")), -5002);
    EXPECT_EQ(document->GetInitdia(), 0);
    EXPECT_EQ(code(send(L"FAILS ")), -5001);
    // Both names are in one text. The exception drops the rest of that input, so AFTER does not
    // run until it is sent again below.
    EXPECT_EQ(code(send(L"THROWS AFTER ")), -5001);
    // The foreign exception left the command road clean.
    EXPECT_EQ(after->runs, 0);
    EXPECT_TRUE(document->IsQuiescent());
    EXPECT_EQ(CTqCommandsHistoryImpl::GetCurrentCommand(), nullptr);
    EXPECT_EQ(CTqExpressionParser::GetStaticExpressionParser(), nullptr);
    EXPECT_EQ(CTqExecutionContext::GetActiveTqExecutionContext()->GetTqExpressionParser(), nullptr);
    EXPECT_EQ(CTqExecutionContext::GetActiveTqExecutionContext()->GetExecutionMode(), 0);
    EXPECT_EQ(code(send(L"AFTER ")), 5000);
    EXPECT_EQ(after->runs, 1);
}

// The document manager closes no document whose input a parser still runs: the
// document counts as running for the whole run, a script's lines and a run that an
// exception ended among them, and no longer.
TEST_F(CommandRoadTest, ADocumentRunsWhileAParserRunsItsInput)
{
    struct Case
    {
        const char* name;
        const wchar_t* input;
        bool throws;
    };
    const Case cases[] = {
        {"a command", L"LOOK ", false},
        {"a script's line", L"LOOKSCRIPT ", false},
        {"a command that throws", L"LOOK ", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        bool runningInside = false;
        add(L"LOOK")->body = [&](OdEdCommandContext*)
        {
            // Read inside LOOK, before the throw, so the value is recorded in the throwing case
            // too.
            runningInside = CTqExecutionContextImpl::IsRunning(document.get());
            if (c.throws)
                throw std::runtime_error("boom");
        };
        add(L"LOOKSCRIPT")->body = [&](OdEdCommandContext*)
        { document->SetExpressionToExecute(chainOf(1000, L"LOOK\n", 5000)); };
        EXPECT_FALSE(CTqExecutionContextImpl::IsRunning(document.get()));
        send(c.input);
        EXPECT_TRUE(runningInside);
        EXPECT_FALSE(CTqExecutionContextImpl::IsRunning(document.get()));
        // The bodies hold references to runningInside and c, which end with this pass, so the
        // commands must be gone before the next pass registers the same names again.
        odedRegCmds()->removeGroup(L"M9TESTS");
    }
}

TEST_F(CommandRoadTest, BeforeTheDrawingOnlyDocInitPasses)
{
    // No drawing is attached to this document, unlike the one of the fixture. Other input is
    // handed back unrun as code 5005, with its text unchanged down to the trailing space.
    CTqDocumentImpl fresh(2);
    TestCommand* docinit = add(L"_DOCINIT", L"DOCINIT");
    OdResBufPtr passed = TqSendCommand(true, &fresh, nullptr, 1000, L"LINE ", 5000);
    EXPECT_EQ(code(passed), 5005);
    EXPECT_EQ(CTqString(passed->getString()).toQString(), QStringLiteral("LINE "));
    TqSendCommand(true, &fresh, nullptr, 5005, L"._DOCINIT", 5000);
    EXPECT_EQ(docinit->runs, 1);
    // The static parser slot is never left pointing at a deleted parser.
    EXPECT_EQ(CTqExpressionParser::GetStaticExpressionParser(), nullptr);
}

TEST_F(CommandRoadTest, ExpressionToExecuteRunsAfterTheTokenOnlyTheLastOne)
{
    TestCommand* first = add(L"FIRST");
    TestCommand* second = add(L"SECOND");
    add(L"QUEUE")->body = [&](OdEdCommandContext*)
    {
        // There is room for one waiting expression, so the second call replaces the first. It runs
        // once the token of QUEUE is finished, not inside the body.
        document->SetExpressionToExecute(chainOf(1000, L"FIRST ", 5000));
        document->SetExpressionToExecute(chainOf(1000, L"SECOND ", 5000));
    };
    send(L"QUEUE ");
    EXPECT_EQ(first->runs, 0);
    EXPECT_EQ(second->runs, 1);
}

TEST_F(CommandRoadTest, CommandContextAnswersFromItsStack)
{
    EXPECT_TRUE(document->IsQuiescent());
    EXPECT_EQ(document->GetActiveCommandToken(), nullptr);
    EXPECT_TRUE(document->GetActiveCommandName().empty());
    EXPECT_TRUE(document->get_CMDNAMES().empty());
    add(L"ZOOM", L"", OdEdCommand::kTransparent);
    // The token is pushed by hand, without a command running beneath it. A transparent command
    // needs one to interrupt, so the quote and the flag are not enough.
    document->PushToken(CTqCommandToken(CTqString(L"'ZOOM"), nullptr));
    EXPECT_FALSE(document->IsTransparentCommandActive()); // one quoted token alone
    EXPECT_EQ(document->GetCommandToken(1), nullptr);
    document->PopToken();
    document->PopToken(); // harmless on an empty stack
    EXPECT_EQ(document->GetCommandStackDepth(), 0u);
}

TEST_F(CommandRoadTest, HiddenCommandsNeedPermission)
{
    TestCommand* hidden = add(L"_SECRET", L"SECRET", CTqCommand::kHidden);
    // With default settings a hidden command is not run. The permission comes with the settings of
    // a single call, so the same name works in the second send.
    send(L"SECRET ");
    EXPECT_EQ(hidden->runs, 0);
    CTqSystemServices::CTqExpressionParserData allowed;
    allowed.m_bHiddenCommandsNotAllowed = false;
    TqSendCommand(true, document.get(), &allowed, 1000, L"SECRET ", 5000);
    EXPECT_EQ(hidden->runs, 1);
}

TEST_F(CommandRoadTest, LispWithoutAnEngineLeavesNoTrace)
{
    // The expression still ends with 5000, although nothing evaluates it. Its token must be popped
    // and its log entry closed, or later commands would nest under it.
    EXPECT_EQ(code(send(L"(+ 1 2) ")), 5000);
    EXPECT_TRUE(document->IsQuiescent());
    EXPECT_EQ(CTqCommandsHistoryImpl::GetCurrentCommand(), nullptr);
}

namespace
{
// A main window that counts the waiting-prompt events it receives.
class PromptEventWindow : public QWidget, public CTqMainFrame
{
public:
    std::vector<CTqDocument*> documents;
    CTqStatusBar* GetStatusBar() override { return nullptr; }
    QWidget* GetStatusBarWidget() override { return nullptr; }
    bool event(QEvent* e) override
    {
        // The cast below is unchecked and relies on this event number being used for
        // CTqCustomEvent. Returning true marks the event as handled, and other types go on to
        // QWidget.
        if (e->type() == 1264)
        {
            documents.push_back(static_cast<CTqCustomEvent*>(e)->GetDocument());
            return true;
        }
        return QWidget::event(e);
    }
};

class CommandSendingWindowServices : public RecordingServices
{
public:
    CTqMainFrame* frame = nullptr;
    CTqMainFrame* GetMainFrame() const override { return frame; }
};
} // namespace

TEST_F(CommandRoadTest, InputForAWaitingPromptIsChainedAndAnnounced)
{
    // Widgets need an application; it stays for the rest of the run because Qt's
    // platform theme does not outlive a destroyed one.
    static int argc = 1;
    // QApplication keeps using argc and argv for as long as it lives, so they are static like the
    // object they serve. The name is a char array because argv needs writable text.
    static char name[] = "commands_tests";
    static char* argv[] = {name, nullptr};
    if (QApplication::instance() == nullptr)
        new QApplication(argc, argv);
    PromptEventWindow window;
    CommandSendingWindowServices withWindow;
    withWindow.frame = &window;
    CTqUserIOImpl* io = document->GetTqUserIOImpl();
    TestCommand* answer = add(L"ANSWER");
    OdResBufPtr sent;
    add(L"ASKS")->body = [&](OdEdCommandContext*)
    {
        commandroad::BeginWaitingPrompt(io, CTqString(L"Point:"));
        // The services with a window are in place just for this one send, so the window records
        // that announcement alone. They are swapped back before withWindow and window go out of
        // scope.
        SetTqSystemServices(&withWindow);
        sent = send(L"ANSWER ");
        SetTqSystemServices(&services);
        commandroad::EndWaitingPrompt(io);
    };
    send(L"ASKS ");
    // The code 5000 means here that the input was accepted into the chain, not that ANSWER had
    // already run.
    EXPECT_EQ(code(sent), 5000);
    EXPECT_EQ(window.documents, std::vector<CTqDocument*>({document.get()}));
    // Nobody took the chained input while the prompt waited: it runs after ASKS.
    EXPECT_EQ(answer->runs, 1);
}

TEST(CreateRbCommandChain, UnknownCodeEndsTheList)
{
    // Reading stops at 42, so the pair with "B " after it is not taken up and the chain has a
    // single node.
    OdResBufPtr chain = chainOf(1000, L"A ", 42, 1000, L"B ", 5000);
    ASSERT_FALSE(chain.isNull());
    EXPECT_TRUE(chain->next().isNull());
}

TEST_F(CommandRoadTest, SwitchesShapeTheTokens)
{
    CTqSystemServices::CTqExpressionParserData settings;
    settings.m_bIgnoreWhiteSpace = true;
    // With white space ignored as a separator, the blank stays in the name and the line end closes
    // the token, hence the gap before the full stop in the message.
    TqSendCommand(true, document.get(), &settings, 1000, L"FOO \n", 5000);
    EXPECT_TRUE(services.Wrote(QStringLiteral("Unrecognized command FOO . Press")));

    // Continuous mode (fibers are off, so it runs in place) does not repeat: an
    // empty line cancels.
    TestCommand* line = add(L"LINE");
    // LINE runs first so that there is a command to repeat. In the default mode the empty line
    // would bring its count to 2, but here it stays at 1.
    send(L"LINE ");
    CTqSystemServices::CTqExpressionParserData continuous;
    continuous.m_bContinuousCommand = true;
    EXPECT_EQ(code(TqSendCommand(true, document.get(), &continuous, 1000, L"\n", 5000)), -5002);
    EXPECT_EQ(line->runs, 1);
    EXPECT_TRUE(services.Wrote(QStringLiteral("Cancel")));
}
