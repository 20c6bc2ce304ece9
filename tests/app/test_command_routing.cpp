// Command routing, command-line output, message boxes, file dialogs and the interface
// lock of the services object, against the main window and its command window.

#include "ApplicationTestSupport.h"

#include "app/TqApplication.h"
#include "app/TqCustomEvent.h"
#include "app/TqSystemServicesImpl.h"
#include "commands/TqCommandWindow.h"
#include "ui/TqMainWindowImpl.h"
#include "ui/TqUIMenuMac.h"

#include <Tq/CTqMessageBox.h>
#include <Tq/StandInHooks.h>
#include <TqFileDialogs/StandInHooks.h>

#include <QTextEdit>
#include <QToolBar>

#include <memory>

namespace
{

class CommandRouting : public ApplicationFixture
{
protected:
    void SetUp() override
    {
        ApplicationFixture::SetUp();
        // Posted expressions are run by this filter when their event is delivered, so the queue
        // test needs it installed on the application.
        GetApp()->installEventFilter(&GetApp()->GetTqEventFilter());
        m_window = std::make_unique<CTqMainWindowImpl>();
        m_services.documents.documents = {testDocument(0), testDocument(1)};
        m_services.documents.active = testDocument(0);
    }
    void TearDown() override
    {
        // Left to the fixture's destructor, the window would outlive the base TearDown; it has to
        // go while the application state it was built on is still there.
        m_window.reset();
        GetApp()->removeEventFilter(&GetApp()->GetTqEventFilter());
        ApplicationFixture::TearDown();
    }

    CTqCommandWindow& commandWindow() { return *m_window->GetCommandWindow(); }
    QString output() { return commandWindow().GetOutputPane()->toPlainText(); }
    QString inputLine()
    {
        // The cast is unchecked, so GetCommandLine must go on returning a QTextEdit.
        return static_cast<QTextEdit*>(commandWindow().GetCommandLine())->toPlainText();
    }

    CTqSystemServicesImpl m_impl;
    std::unique_ptr<CTqMainWindowImpl> m_window;
};

TEST_F(CommandRouting, SendingATextChoosesTheParserByTheCommandParserFlag)
{
    CTqSystemServices::CTqExpressionParserData commandParser;
    commandParser.m_bCommandParser = true;
    const CTqSystemServices::CTqExpressionParserData macroParser;
    m_impl.SendStringToExecute(CTqString(L"_LINE"), &commandParser);
    m_impl.SendStringToExecute(CTqString(L"_CIRCLE"), &macroParser);
    // Null parser data counts like data with the flag unset.
    m_impl.SendStringToExecute(CTqString(L"_ARC"), nullptr);

    ASSERT_EQ(m_bridge.sent.size(), 3u);
    EXPECT_TRUE(m_bridge.sent[0].commandParser);
    EXPECT_FALSE(m_bridge.sent[1].commandParser);
    EXPECT_FALSE(m_bridge.sent[2].commandParser);
    // A text travels whole as a single 1000 item, and the parser choice shows only in the flag,
    // not in the chain.
    EXPECT_EQ(m_bridge.sent[0].chain, "1000:_LINE");
    EXPECT_EQ(m_bridge.sent[2].chain, "1000:_ARC");
    for (const auto& sent : m_bridge.sent)
        EXPECT_EQ(sent.document, testDocument(0));
}

TEST_F(CommandRouting, PairsAndChainsGoToTheCommandParser)
{
    // Items are read up to the closing 5000: -5002 takes no value, 5005 takes "_ZOOM", 5003 takes
    // 7 and 1000 takes "E". With no document given, the active one receives them. The parser data
    // is null here too, yet pairs go to the command parser, unlike a plain text.
    m_impl.SendStringToExecute(nullptr, -5002, 5005, L"_ZOOM", 5003, 7, 1000, L"E", 5000);
    m_impl.SendStringToExecute(testDocument(1), nullptr, OdResBuf::newRb(5005, OdString(L"X")));

    ASSERT_EQ(m_bridge.sent.size(), 2u);
    EXPECT_TRUE(m_bridge.sent[0].commandParser);
    EXPECT_EQ(m_bridge.sent[0].chain, "-5002 5005:_ZOOM 5003 1000:E");
    EXPECT_EQ(m_bridge.sent[0].document, testDocument(0));
    EXPECT_EQ(m_bridge.sent[1].document, testDocument(1));
    EXPECT_TRUE(m_bridge.sent[1].commandParser);
}

TEST_F(CommandRouting, TwoQueuedExpressionsPostOneEventAndRunInOrder)
{
    m_impl.QueueExpr(5005, L"_LINE", 5000);
    m_impl.QueueExpr(OdResBuf::newRb(5005, OdString(L"_CIRCLE")));
    EXPECT_TRUE(m_bridge.sent.empty());

    // The event runs the oldest; the parser runs the next at the next quiescence.
    QCoreApplication::sendPostedEvents(m_window.get(), CTqCustomEvent::kRunPostedExpression);
    // If each QueueExpr had posted its own event, the call above would have delivered both and
    // this would be 2.
    ASSERT_EQ(m_bridge.sent.size(), 1u);
    EXPECT_EQ(m_bridge.sent[0].chain, "5005:_LINE");
    // GetPostedExpr takes the expression off the queue, which is why the same call on the next
    // line finds nothing.
    EXPECT_EQ(describeChain(GetApp()->GetPostedExpr().get()), "5005:_CIRCLE");
    EXPECT_TRUE(GetApp()->GetPostedExpr().isNull());
}

TEST_F(CommandRouting, WriteLineThenWriteContinueTheLineWhileACommandRuns)
{
    m_bridge.quiescent = false;
    commandWindow().SwitchDocumentContext(testDocument(0));
    // WriteLine breaks the line before its text, not after it. "abc" therefore stays open in the
    // input line and "d" joins it; only the next WriteLine moves "abcd" to the output pane and
    // leaves "e" open.
    m_impl.WriteLine(CTqString(L"abc"));
    m_impl.Write(CTqString(L"d"));
    EXPECT_EQ(inputLine(), "abcd");
    EXPECT_EQ(output().trimmed(), "");

    m_impl.WriteLine(CTqString(L"e"));
    EXPECT_EQ(output().trimmed(), "abcd");
    EXPECT_EQ(inputLine(), "e");
}

TEST_F(CommandRouting, SuppressedOutputDropsWriteButNotExactWrite)
{
    m_bridge.quiescent = false;
    commandWindow().SwitchDocumentContext(testDocument(0));
    // Suppression is kept per document, so the document written to must be in this list.
    m_bridge.suppressed = {testDocument(0)};
    m_impl.Write(CTqString(L"hidden"));
    m_impl.WriteLine(CTqString(L"hidden"));
    EXPECT_EQ(inputLine(), "");
    m_impl.ExactWriteLine(CTqString(L"shown"), testDocument(0));
    // An exact match also shows that the two suppressed texts were dropped, not held back and
    // written later.
    EXPECT_EQ(inputLine(), "shown");
}

TEST_F(CommandRouting, IdleDocumentGetsTheCommandPromptAfterAMessage)
{
    m_services.host.setCMDLNTEXT(OdString(L"Command"));
    commandWindow().SwitchDocumentContext(testDocument(0));
    m_impl.WriteLine(CTqString(L"Regenerating model."));
    EXPECT_EQ(output().trimmed(), "Regenerating model.");
    // The idle prompt is the CMDLNTEXT value followed by ": ". It takes over the input line, so
    // the message has to move up to the output pane, while LASTPROMPT keeps the message and not
    // the prompt.
    EXPECT_EQ(inputLine(), "Command: ");
    EXPECT_EQ(CTqString(m_services.host.getLASTPROMPT()).toQString(), "Regenerating model.");
}

TEST_F(CommandRouting, OutputForABackgroundDocumentStaysInItsContext)
{
    m_bridge.quiescent = false;
    commandWindow().SwitchDocumentContext(testDocument(0));
    // The closing newline completes the line, so the text lands in the output of the second
    // document's context instead of waiting in its input line.
    m_impl.WriteLine(CTqString(L"first\n"), testDocument(1));
    EXPECT_EQ(output().trimmed(), "");
    commandWindow().SwitchDocumentContext(testDocument(1));
    EXPECT_EQ(output().trimmed(), "first");
    // Without a document nothing is written.
    commandWindow().AddPrompt(CTqString(L"lost\n"), nullptr);
    EXPECT_EQ(output().trimmed(), "first");
}

TEST_F(CommandRouting, CarriageReturnRestartsTheLine)
{
    m_bridge.quiescent = false;
    commandWindow().SwitchDocumentContext(testDocument(0));
    commandWindow().AddPrompt(CTqString(L"10%\r20%\r30%"), testDocument(0));
    // Each carriage return discards what the line held, so 10% and 20% are gone.
    EXPECT_EQ(inputLine(), "30%");
}

TEST_F(CommandRouting, MessageBoxRestoresTheDrawingCursor)
{
    QWidget documentWindow;
    // Declared after its parent so that it is destroyed first; in the other order the parent would
    // delete a child that lives on the stack.
    QWidget drawing(&documentWindow);
    drawing.setCursor(Qt::CrossCursor);
    m_bridge.documentWindows[testDocument(0)] = &documentWindow;
    m_bridge.drawingWindows[testDocument(0)] = &drawing;
    // Queued before the call, because the box takes its answer from here instead of waiting for a
    // user.
    standin::kernel::messageBoxAnswers().push(QMessageBox::No);
    // The No button is reported as 7, not as the value of QMessageBox::No.
    EXPECT_EQ(m_impl.MessageBox(CTqString(L"Save?"), CTqString(L""), 0x34), 7);
    EXPECT_EQ(drawing.cursor().shape(), Qt::CrossCursor);
}

TEST_F(CommandRouting, FileDialogWithoutOutputFailsAndOtherwiseForwards)
{
    CTqUserIO::_FileNameRetVal status{};
    // The cast picks the single-name overload; a bare nullptr would fit the vector overload as
    // well. No answer is queued, since the call has to fail before a dialog is asked for.
    EXPECT_EQ(m_impl.FileDialog(&status, static_cast<CTqString*>(nullptr), 0, {}, CTqString(),
                                CTqString(), CTqString(), CTqString(), nullptr, nullptr, {},
                                nullptr),
              -5001);
    EXPECT_EQ(m_impl.FileDialog(&status, static_cast<std::vector<CTqString>*>(nullptr), 0, {},
                                CTqString(), CTqString(), CTqString(), CTqString(), nullptr,
                                nullptr, {}, nullptr),
              -5001);

    standin::filedialogs::answers().push({5100, {QStringLiteral("/tmp/a.dwg")}});
    // The old content proves that the chosen path replaces the name instead of being added to it.
    CTqString name(L"stale");
    EXPECT_EQ(m_impl.FileDialog(&status, &name, 0, {}, CTqString(), CTqString(), CTqString(),
                                CTqString(), nullptr, nullptr, {}, nullptr),
              5100);
    EXPECT_EQ(name.toQString(), "/tmp/a.dwg");
}

// Gathers one widget of each kind the lock covers: a dock, a tool bar and a document tab bar. The
// command dock is kept apart because it is locked only on request.
class InterfaceLock : public CommandRouting
{
protected:
    void SetUp() override
    {
        CommandRouting::SetUp();
        // The main window makes its own properties dock.
        m_palette = m_window->findChild<QDockWidget*>(QStringLiteral("PropertyWindow"),
                                                     Qt::FindDirectChildrenOnly);
        // A fatal failure here skips the test body, but TearDown still runs.
        ASSERT_NE(m_palette, nullptr);
        m_toolBar = m_window->addToolBar(QStringLiteral("Draw"));
        m_bridge.tabBars[testDocument(0)] = &m_tabs;
        m_commandDock = m_window->findChild<QDockWidget*>(QStringLiteral("CommandWindow"));
        ASSERT_NE(m_commandDock, nullptr);
        // The counter is static, so a disable left over from an earlier test would make the first
        // one here count as nested and lock nothing.
        ASSERT_EQ(CTqSystemServicesImpl::GetDisableUICount(), 0);
    }
    void TearDown() override
    {
        // Unwinds whatever a failed test left locked, one level per call, while the window's
        // widgets still exist to be enabled.
        while (CTqSystemServicesImpl::GetDisableUICount() > 0)
            m_impl.DisableUI(false, false, false);
        CommandRouting::TearDown();
    }

    bool allEnabled() const
    {
        return m_palette->isEnabled() && m_toolBar->isEnabled() && m_tabs.isEnabled();
    }
    // Not the negation of allEnabled: with only some of the widgets locked both return false, so a
    // partial lock fails either check.
    bool allDisabled() const
    {
        return !m_palette->isEnabled() && !m_toolBar->isEnabled() && !m_tabs.isEnabled();
    }

    QDockWidget* m_palette = nullptr;
    QDockWidget* m_commandDock = nullptr;
    QToolBar* m_toolBar = nullptr;
    // Has no parent and belongs to the fixture; the bridge holds only its address.
    QTabBar m_tabs;
};

TEST_F(InterfaceLock, NestedDisablesActOnceAndOnlyTheBalancingEnableActs)
{
    // The count runs 1, 2, 1, 0 through this test, and the widgets change only on the steps from 0
    // to 1 and from 1 to 0.
    m_impl.DisableUI(true, false, false);
    m_impl.DisableUI(true, false, false);
    EXPECT_TRUE(allDisabled());
    EXPECT_TRUE(m_commandDock->isEnabled()); // the command window stays usable
    EXPECT_FALSE(CTqUIMenuMac::instance()->areMenusDisabled());
    m_impl.DisableUI(false, false, false);
    EXPECT_TRUE(allDisabled());
    m_impl.DisableUI(false, false, false);
    EXPECT_TRUE(allEnabled());
}

TEST_F(InterfaceLock, CommandWindowAndMenusOnlyWhenAsked)
{
    // The second argument extends the lock to the command dock and the menus, and the enabling
    // call passes it again to release them.
    m_impl.DisableUI(true, true, false);
    EXPECT_FALSE(m_commandDock->isEnabled());
    EXPECT_TRUE(CTqUIMenuMac::instance()->areMenusDisabled());
    EXPECT_TRUE(CTqUIMenuMac::instance()->areAppleMenuActionsBlocked());
    m_impl.DisableUI(false, true, false);
    EXPECT_TRUE(m_commandDock->isEnabled());
    EXPECT_FALSE(CTqUIMenuMac::instance()->areMenusDisabled());
    EXPECT_FALSE(CTqUIMenuMac::instance()->areAppleMenuActionsBlocked());
}

// An enable without a disable is ignored (the counter does not go below zero), so
// the next modal operation still locks the interface.
TEST_F(InterfaceLock, AnEnableWithoutDisableDoesNotLeaveTheNextDisableWithoutEffect)
{
    m_impl.DisableUI(false, true, false);
    EXPECT_EQ(CTqSystemServicesImpl::GetDisableUICount(), 0);
    EXPECT_TRUE(allEnabled());
    m_impl.DisableUI(true, true, false);
    EXPECT_TRUE(allDisabled());
    m_impl.DisableUI(false, true, false);
    EXPECT_TRUE(allEnabled());
}

TEST_F(InterfaceLock, PropertiesWindowShowsAndHides)
{
    // A shown window's option tool bar reads the active document's prompt, which the
    // stand-in documents of these tests do not have.
    m_services.documents.active = nullptr;
    // A dock reports itself visible only while its window is shown, so without this the last check
    // could not succeed.
    m_window->show();
    m_impl.ShowPropertiesWindow(false);
    EXPECT_FALSE(m_palette->isVisible());
    m_impl.ShowPropertiesWindow(true);
    EXPECT_TRUE(m_palette->isVisible());
}

} // namespace
