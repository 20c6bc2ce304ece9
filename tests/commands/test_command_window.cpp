// The command window against a real document and the command road: typed input and
// its dispatch, the input line's key, mouse and shortcut rules, the output pane, the
// context menu, postponed output, the option tool bar and the second window.

#include "../support/NullDocumentManager.h"
#include "CommandRoadTestSupport.h"

#include "commands/TqCommandLine.h"
#include "commands/TqCommandWindow.h"
#include "commands/TqOptionToolBar.h"
#include "commands/TqOutputWindow.h"
#include "input/TqUserIOImpl.h"
#include "settings/TqPreferences.h"
#include "settings/TqPreferencesDisplay.h"
#include "settings/TqProfileImpl.h"
#include "settings/TqProfileManagerImpl.h"
#include "settings/TqSettingsImpl.h"

#include <Tq/CTqDocumentIterator.h>
#include <Tq/CTqDocumentManager.h>
#include <Tq/CTqMenu.h>

#include <QApplication>
#include <QClipboard>
#include <QDockWidget>
#include <QLabel>
#include <QMainWindow>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolBar>

#include <memory>
#include <string_view>
#include <vector>

using namespace commandroad;

namespace
{

// One document, always the active one.
class OneDocumentManager : public NullDocumentManager
{
public:
    CTqDocument* active = nullptr;
    CTqDocument* GetActiveDocument() const override { return active; }
    CTqDocument* SetActiveDocument(CTqDocument*) override { return active; }
    CTqDocument* SetActiveDocument(QWidget*) override { return active; }
    unsigned short GetDocumentCount() const override { return active ? 1 : 0; }
    CTqDocument* GetDocumentByIndex(unsigned short) const override { return active; }
    CTqDocument* SetActiveDocumentImpl(CTqDocument*) override { return active; }
    CTqDocument* SetActiveDocumentImpl(QWidget*) override { return active; }
    void OnIdle() override {}
};

class CommandWindowWindowServices : public RecordingServices
{
public:
    OneDocumentManager manager;
    CTqProfileManager* profiles = nullptr;
    CTqDocumentManager* GetTqDocumentManager() override { return &manager; }
    CTqProfileManager* GetTqProfileManager() override { return profiles; }
};

// A profile manager whose current profile the test chooses.
class ChosenProfileManager : public CTqProfileManagerImpl
{
public:
    void Use(CTqProfileImpl* profile) { m_current = profile; }
};

class CommandWindowTest : public CommandRoadTest
{
protected:
    void SetUp() override
    {
        CommandRoadTest::SetUp();
        SetTqSystemServices(&windowServices);
        windowServices.manager.active = document.get();
        window = std::make_unique<CTqCommandWindow>(false, nullptr);
        window->resize(600, 300);
        window->SwitchDocumentContext(document.get());
    }
    void TearDown() override
    {
        window.reset();
        SetTqSystemServices(&services);
        CommandRoadTest::TearDown();
    }

    CTqCommandLine& line() { return *window->GetInputLine(); }
    CTqInputLineData& data() { return window->GetContext()->GetLineData(); }
    QString shown() { return line().toPlainText(); }
    int cursor() { return line().textCursor().position(); }

    void key(QWidget* target, int code, const QString& text = QString(),
             Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool autoRepeat = false)
    {
        QKeyEvent event(QEvent::KeyPress, code, modifiers, text, autoRepeat);
        QApplication::sendEvent(target, &event);
    }
    void type(const QString& text)
    {
        for (const QChar ch : text)
            key(&line(), ch == QLatin1Char(' ') ? Qt::Key_Space : ch.toUpper().unicode(), ch);
    }
    // Whether the line takes the key itself (true) or leaves it to the application.
    bool takesShortcut(QWidget* target, int code, Qt::KeyboardModifiers modifiers)
    {
        QKeyEvent event(QEvent::ShortcutOverride, code, modifiers);
        QApplication::sendEvent(target, &event);
        return event.isAccepted();
    }
    // Shows a prompt, pending input, user input and suffix in the input line.
    void showLine(const wchar_t* prefix, const wchar_t* pending, const wchar_t* input,
                  const wchar_t* suffix)
    {
        data().m_prefix = CTqString(prefix);
        data().m_pendingInput = CTqString(pending);
        data().m_userInput = CTqString(input);
        data().m_suffix = CTqString(suffix);
        line().UpdateCommandLine(true);
    }

    // A profile in a file of the folder, made the current one.
    std::unique_ptr<CTqProfileImpl> CurrentScratchProfile(const QTemporaryDir& folder,
                                                          ChosenProfileManager& profiles)
    {
        const QString file = folder.filePath(QStringLiteral("profile.xml"));
        QFile(file).open(QIODevice::WriteOnly);
        CTqSettingsImpl::OnCreate();
        auto profile = std::make_unique<CTqProfileImpl>(CTqString(file), false);
        profiles.Use(profile.get());
        windowServices.profiles = &profiles;
        return profile;
    }

    CommandWindowWindowServices windowServices;
    std::unique_ptr<CTqCommandWindow> window;
};

TEST_F(CommandWindowTest, ACompleteTokenIsSentWithoutEnterAndEnterSendsTheRest)
{
    TestCommand* lineCommand = add(L"LINE");
    type(QStringLiteral("LINE"));
    EXPECT_EQ(lineCommand->runs, 0);
    EXPECT_EQ(shown(), "LINE");
    type(QStringLiteral(" "));
    EXPECT_EQ(lineCommand->runs, 1);

    TestCommand* circle = add(L"CIRCLE");
    data().m_userInput = CTqString(L"");
    line().UpdateCommandLine(true);
    type(QStringLiteral("CIRCLE"));
    EXPECT_EQ(circle->runs, 0);
    key(&line(), Qt::Key_Return);
    EXPECT_EQ(circle->runs, 1);
}

TEST_F(CommandWindowTest, ATrackerThatTakesTheKeyboardConsumesEveryKey)
{
    TestCommand* lineCommand = add(L"LINE");
    CTqHitTestInfoImpl& info = document->GetTqUserIOImpl()->GetHitTestInfoImpl();
    info.SetSkipKeyboardInput(true);
    type(QStringLiteral("LINE "));
    key(&line(), Qt::Key_Escape);
    EXPECT_EQ(info.GetEventType(), int(QEvent::KeyPress));
    EXPECT_EQ(shown(), "");
    EXPECT_EQ(lineCommand->runs, 0);

    info.SetSkipKeyboardInput(false);
    type(QStringLiteral("LINE "));
    EXPECT_EQ(lineCommand->runs, 1);
}

TEST_F(CommandWindowTest, TheSecondWindowGeometryIsKeptInTheCurrentProfile)
{
    QTemporaryDir folder;
    ChosenProfileManager profiles;
    const auto profile = CurrentScratchProfile(folder, profiles);
    const CTqString group(L"window");
    const CTqString key(L"second_cmdwnd_geometry");

    auto main = std::make_unique<CTqCommandWindow>(false, nullptr);
    main->SwitchDocumentContext(document.get());
    main->ShowSecondWindow(true);
    main->GetSecondCommandWindow()->setGeometry(40, 50, 320, 210);
    main->ShowSecondWindow(false);
    main.reset();
    const QByteArray stored = profile->GetSettingsImpl()->Read<QByteArray>(group, key);
    EXPECT_FALSE(stored.isEmpty());

    // The next main window reads it and gives it to its second window.
    main = std::make_unique<CTqCommandWindow>(false, nullptr);
    main->SwitchDocumentContext(document.get());
    main->ShowSecondWindow(true);
    EXPECT_EQ(main->GetSecondCommandWindow()->geometry().size(), QSize(320, 210));
    main.reset();
    EXPECT_EQ(profile->GetSettingsImpl()->Read<QByteArray>(group, key), stored);

    // Without a current profile nothing is read or written.
    profiles.Use(nullptr);
    main = std::make_unique<CTqCommandWindow>(false, nullptr);
    main.reset();
    windowServices.profiles = nullptr;
}

TEST_F(CommandWindowTest, TheTextWindowColoursApplyUnlessTheTextWouldVanish)
{
    QTemporaryDir folder;
    ChosenProfileManager profiles;
    const auto profile = CurrentScratchProfile(folder, profiles);
    CTqPreferencesDisplay* display = profile->GetPreferences()->Display();
    const QPalette standard = QApplication::palette(window->GetOutputPane());

    struct Case
    {
        unsigned int background;
        unsigned int text;
        QColor base;
        QColor shownText;
    };
    const Case cases[] = {
        // 0x00BBGGRR: red in the low byte.
        {0x000000, 0xFFFFFF, Qt::black, Qt::white},
        {0x0000FF, 0xFF0000, QColor(255, 0, 0), QColor(0, 0, 255)},
        // The factory profile's pair, and any other pair of one colour.
        {0x000000, 0x000000, standard.color(QPalette::Base), standard.color(QPalette::Text)},
        {0x00FF00, 0x00FF00, standard.color(QPalette::Base), standard.color(QPalette::Text)},
    };
    for (const Case& c : cases)
    {
        display->SetTextWinBackgrndColor(c.background);
        display->SetTextWinTextColor(c.text);
        window->UpdatePreferences();
        for (QWidget* pane :
             {static_cast<QWidget*>(&line()), static_cast<QWidget*>(window->GetOutputPane())})
        {
            EXPECT_EQ(pane->palette().color(QPalette::Base), c.base)
                << c.background << " " << c.text;
            EXPECT_EQ(pane->palette().color(QPalette::Text), c.shownText)
                << c.background << " " << c.text;
        }
    }
    profiles.Use(nullptr);
    windowServices.profiles = nullptr;
}

TEST_F(CommandWindowTest, AnIncompleteTokenWaitsInTheExecutionString)
{
    TestCommand* lineCommand = add(L"LINE");
    document->GetExecutionString() = CTqString(L"LI");
    window->ProcessUIInput(CTqString(L"NE"));
    EXPECT_EQ(lineCommand->runs, 0);
    EXPECT_EQ(document->GetExecutionString().toQString(), "LI");

    window->ProcessUIInput(CTqString(L"NE "));
    EXPECT_EQ(lineCommand->runs, 1);
    EXPECT_TRUE(document->GetExecutionString().empty());
}

// Enter on a LISP expression whose parentheses or string are still open keeps it
// waiting, the line break a blank in it, under a prompt that says how much is open;
// the line that closes it sends the whole expression, and Escape drops it.
TEST_F(CommandWindowTest, AnOpenLISPExpressionGoesOnOverLines)
{
    const struct
    {
        const char* what;
        QStringList lines;
        const char* waiting; // the execution string after the last line
        const char* prompt;  // the prompt then; empty: the expression was sent
    } cases[] = {
        {"a list left open", {QStringLiteral("(setq a (+ 1")}, "(setq a (+ 1\n", "((_> "},
        {"closed on the next line", {QStringLiteral("(setq a (+ 1"), QStringLiteral("2))")}, "", ""},
        {"a string left open", {QStringLiteral("(setq s \"two")}, "(setq s \"two\n", "(\"_> "},
        {"a comment with a parenthesis", {QStringLiteral("(defun f () ; (x"), QStringLiteral("1)")}, "", ""},
        {"an escaped quote in a string", {QStringLiteral("(princ \"a\\\"b\""), QStringLiteral(")")}, "", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        document->GetExecutionString() = CTqString(L"");
        showLine(L"Command: ", L"", L"", L"");
        for (const QString& typed : c.lines)
        {
            type(typed);
            key(&line(), Qt::Key_Return);
        }
        EXPECT_EQ(document->GetExecutionString().toQString(), QString::fromUtf8(c.waiting));
        // A closed expression has gone; the prompt that follows is the command's.
        if (*c.prompt == '\0')
            continue;
        EXPECT_EQ(data().m_prefix.toQString(), QString::fromUtf8(c.prompt));
        EXPECT_TRUE(data().m_userInput.empty());
    }

    // Escape drops what waits; Backspace at the start of the line does not eat it.
    document->GetExecutionString() = CTqString(L"");
    showLine(L"Command: ", L"", L"", L"");
    type(QStringLiteral("(princ"));
    key(&line(), Qt::Key_Return);
    key(&line(), Qt::Key_Backspace);
    EXPECT_EQ(document->GetExecutionString().toQString(), "(princ\n");
    key(&line(), Qt::Key_Escape);
    EXPECT_TRUE(document->GetExecutionString().empty());
}

TEST_F(CommandWindowTest, QuietRebuildNeverDispatchesAndALoudOneDoes)
{
    TestCommand* lineCommand = add(L"LINE");
    line().SetUserInput(CTqString(L"LINE "), true);
    EXPECT_EQ(lineCommand->runs, 0);
    line().SetUserInput(CTqString(L"LINE "), false);
    EXPECT_EQ(lineCommand->runs, 1);
}

TEST_F(CommandWindowTest, AHeldEnterDispatchesThePressAndFourRepeats)
{
    TestCommand* lineCommand = add(L"LINE");
    send(L"LINE ");
    ASSERT_EQ(lineCommand->runs, 1);
    // An empty answer at the command prompt repeats the last command.
    key(&line(), Qt::Key_Return);
    for (int repeat = 0; repeat < 6; ++repeat)
        key(&line(), Qt::Key_Return, QString(), Qt::NoModifier, true);
    EXPECT_EQ(lineCommand->runs, 1 + 5);
    key(&line(), Qt::Key_Enter);
    EXPECT_EQ(lineCommand->runs, 1 + 6);
}

TEST_F(CommandWindowTest, UpShowsThePreviousEntryWithoutSendingIt)
{
    TestCommand* lineCommand = add(L"LINE");
    send(L"LINE ");
    key(&line(), Qt::Key_Up);
    EXPECT_EQ(lineCommand->runs, 1);
    EXPECT_FALSE(line().GetUserInput().empty());
    EXPECT_TRUE(shown().contains(line().GetUserInput().toQString()));
}

TEST_F(CommandWindowTest, BackspaceAtTheRegionStartEatsThePendingInput)
{
    document->GetExecutionString() = CTqString(L"AB");
    showLine(L"Command: ", L"AB", L"", L"");
    const int first = line().GetFirstCursorPosition();
    key(&line(), Qt::Key_Backspace);
    EXPECT_EQ(document->GetExecutionString().toQString(), "A");
    EXPECT_EQ(data().m_pendingInput.toQString(), "A");
    EXPECT_EQ(line().GetFirstCursorPosition(), first - 1);
    EXPECT_EQ(shown(), "Command: A");

    // Nothing pending, nothing queued: Backspace at the start changes nothing.
    document->GetExecutionString() = CTqString(L"");
    showLine(L"Command: ", L"", L"", L"");
    key(&line(), Qt::Key_Backspace);
    EXPECT_EQ(shown(), "Command: ");
}

TEST_F(CommandWindowTest, CursorKeysStayInsideTheEditableRegion)
{
    showLine(L"Text: ", L"", L"abc", L"-tail");
    const int first = line().GetFirstCursorPosition();
    const int last = line().GetLastCursorPosition();
    ASSERT_EQ(last - first, 3);

    struct Case
    {
        int key;
        Qt::KeyboardModifiers modifiers;
        int expected;
    };
    const Case cases[] = {
        {Qt::Key_Home, Qt::NoModifier, first},     {Qt::Key_Left, Qt::NoModifier, first},
        {Qt::Key_End, Qt::NoModifier, last},       {Qt::Key_Right, Qt::NoModifier, last},
        {Qt::Key_Home, Qt::ShiftModifier, first},  {Qt::Key_Tab, Qt::NoModifier, first},
        {Qt::Key_PageDown, Qt::NoModifier, first},
    };
    for (const Case& c : cases)
    {
        key(&line(), c.key, QString(), c.modifiers);
        EXPECT_EQ(cursor(), c.expected) << c.key;
        EXPECT_FALSE(line().textCursor().hasSelection()) << c.key;
    }
    EXPECT_EQ(shown(), "Text: abc-tail");
}

TEST_F(CommandWindowTest, ControlKeysTypeNoControlCharacter)
{
    showLine(L"Text: ", L"", L"abc", L"");
    struct Case
    {
        int key;
        const char* text;
        Qt::KeyboardModifiers modifiers;
    };
    // The texts are what the keyboard reports with these keys held.
    const Case cases[] = {
        {Qt::Key_A, "\x01", Qt::ControlModifier},
        {Qt::Key_B, "\x02", Qt::ControlModifier},
        {Qt::Key_E, "\x05", Qt::ControlModifier | Qt::ShiftModifier},
        {Qt::Key_BracketLeft, "\x1b", Qt::ControlModifier},
        {Qt::Key_Tab, "\t", Qt::NoModifier},
    };
    for (const Case& c : cases)
        key(&line(), c.key, QString::fromLatin1(c.text), c.modifiers);
    EXPECT_EQ(shown(), "Text: abc");
    EXPECT_EQ(line().GetUserInput().toQString(), "abc");
    type("d");
    EXPECT_EQ(shown(), "Text: abcd");
}

TEST_F(CommandWindowTest, ALeftClickOnThePromptMovesToTheEndOfTheInput)
{
    showLine(L"Command: ", L"", L"ab", L"");
    window->show();
    line().setGeometry(0, 0, 600, 30);
    const QPoint onPrompt = line().cursorRect(QTextCursor(line().document())).center();
    QMouseEvent press(QEvent::MouseButtonPress, onPrompt, line().mapToGlobal(onPrompt),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, onPrompt, line().mapToGlobal(onPrompt),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(line().viewport(), &press);
    QApplication::sendEvent(line().viewport(), &release);
    EXPECT_EQ(cursor(), line().GetLastCursorPosition());
}

TEST_F(CommandWindowTest, ShortcutsLeftToTheApplication)
{
    QApplication::clipboard()->clear();
    struct Case
    {
        int key;
        Qt::KeyboardModifiers modifiers;
        bool taken;
    };
    const Case cases[] = {
        {Qt::Key_V, Qt::ControlModifier, false}, // nothing to paste
        {Qt::Key_Delete, Qt::NoModifier, false}, // nothing typed
        {Qt::Key_C, Qt::ControlModifier, false},   {Qt::Key_X, Qt::ControlModifier, false},
        {Qt::Key_A, Qt::ControlModifier, true},
        {Qt::Key_Insert, Qt::ShiftModifier, true},
        // The drawing's save, undo, redo, new, open and print keys.
        {Qt::Key_S, Qt::ControlModifier, false},   {Qt::Key_Z, Qt::ControlModifier, false},
        {Qt::Key_Y, Qt::ControlModifier, false},   {Qt::Key_N, Qt::ControlModifier, false},
        {Qt::Key_O, Qt::ControlModifier, false},   {Qt::Key_P, Qt::ControlModifier, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(takesShortcut(&line(), c.key, c.modifiers), c.taken) << c.key;
    // Typed input does not keep undo and redo from the drawing either.
    showLine(L"", L"", L"abc", L"");
    for (int key : {Qt::Key_Z, Qt::Key_Y})
        EXPECT_FALSE(takesShortcut(&line(), key, Qt::ControlModifier)) << key;
    showLine(L"", L"", L"", L"");

    QApplication::clipboard()->setText(QStringLiteral("text"));
    EXPECT_TRUE(takesShortcut(&line(), Qt::Key_V, Qt::ControlModifier));
    showLine(L"", L"", L"abc", L"");
    EXPECT_TRUE(takesShortcut(&line(), Qt::Key_Delete, Qt::NoModifier));
    QApplication::clipboard()->clear();
}

TEST_F(CommandWindowTest, TypingInTheOutputPaneLandsInTheInputLine)
{
    auto* pane = static_cast<CTqOutputWindow*>(window->GetOutputPane());
    key(pane, Qt::Key_X, QStringLiteral("x"));
    EXPECT_EQ(line().GetUserInput().toQString(), "x");
    EXPECT_EQ(pane->toPlainText(), "");

    // Control+C in the pane copies its own selection instead of the application's copy;
    // the drawing's undo and redo keys reach the application.
    EXPECT_TRUE(takesShortcut(pane, Qt::Key_C, Qt::ControlModifier));
    EXPECT_FALSE(takesShortcut(pane, Qt::Key_Z, Qt::ControlModifier));
    EXPECT_FALSE(takesShortcut(pane, Qt::Key_Y, Qt::ControlModifier));
    pane->resize(200, 100);
    EXPECT_EQ(pane->GetLinesCount(), 100 / pane->fontMetrics().lineSpacing());
}

TEST_F(CommandWindowTest, ContextMenuEntriesFollowSelectionAndClipboard)
{
    QApplication::clipboard()->clear();
    const auto entries = [this]
    {
        emit window->GetOutputPane()->customContextMenuRequested(QPoint(1, 1));
        auto* menu = window->findChild<CTqMenu*>();
        std::map<QString, bool> enabled;
        if (menu)
        {
            for (QAction* action : menu->actions())
                if (!action->isSeparator())
                    enabled[action->text()] = action->isEnabled();
            delete menu;
        }
        return enabled;
    };
    std::map<QString, bool> empty = entries();
    EXPECT_FALSE(empty["Copy"]);
    EXPECT_FALSE(empty["Copy History"]);
    EXPECT_FALSE(empty["Paste"]);
    EXPECT_FALSE(empty["Paste into command"]);
    EXPECT_TRUE(empty["Options..."]);
    EXPECT_TRUE(empty["Drafting Options..."]);

    window->WriteToOutput(CTqString(L"Regenerating model."), document.get());
    EXPECT_TRUE(entries()["Copy History"]);
}

TEST_F(CommandWindowTest, PastedTextIsAppendedAndDispatchedAsTyped)
{
    TestCommand* lineCommand = add(L"LINE");
    showLine(L"", L"", L"LI", L"");
    QApplication::clipboard()->setText(QStringLiteral("NE "));
    window->OnPaste();
    EXPECT_EQ(lineCommand->runs, 1);
    QApplication::clipboard()->clear();
}

TEST_F(CommandWindowTest, OutputOfAPostponedCommandAppearsAtTheFlush)
{
    TestCommand* check = add(L"_CHECK");
    window->commandWillStart(check, document.get());
    ASSERT_TRUE(window->GetContext()->IsPostponed());
    window->WriteToOutput(CTqString(L"one"), document.get());
    window->WriteToOutput(CTqString(L"two"), document.get());
    EXPECT_EQ(window->GetOutputPane()->toPlainText().trimmed(), "");

    window->commandEnded(check, document.get());
    EXPECT_FALSE(window->GetContext()->IsPostponed());
    EXPECT_EQ(window->GetOutputPane()->toPlainText().trimmed(), "one\ntwo");

    // Other commands write line by line.
    TestCommand* other = add(L"LINE");
    window->commandWillStart(other, document.get());
    EXPECT_FALSE(window->GetContext()->IsPostponed());
}

TEST_F(CommandWindowTest, HasLiteralInputAndWriteToCommandLine)
{
    EXPECT_FALSE(window->HasLiteralInput(nullptr));
    EXPECT_FALSE(window->HasLiteralInput(document.get()));
    window->WriteToCommandLine(CTqString(L"ab"), false);
    window->WriteToCommandLine(CTqString(L"c"), true);
    EXPECT_EQ(line().GetUserInput().toQString(), "abc");
    EXPECT_TRUE(window->HasLiteralInput(document.get()));
}

TEST_F(CommandWindowTest, TheSecondWindowShowsTheSameTextAndFollowsTheMainOne)
{
    window->ShowSecondWindow(true);
    CTqCommandWindow* second = window->GetSecondCommandWindow();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetInputLine()->document(), line().document());

    type(QStringLiteral("ab"));
    EXPECT_EQ(second->GetInputLine()->toPlainText(), "ab");
    window->WriteToOutput(CTqString(L"line"), document.get());
    EXPECT_EQ(second->GetOutputPane()->toPlainText().trimmed(), "line");

    CTqCommandWindow::CTqCommandWindowInfo info;
    EXPECT_EQ(window->GetInfo(info), 5100);
    EXPECT_TRUE(info.secondVisible);
    EXPECT_GE(info.secondLines, 0);

    window->ShowSecondWindow(false);
    EXPECT_FALSE(second->isVisible());
    // A closed and deleted second window reads as absent.
    delete second;
    EXPECT_EQ(window->GetSecondCommandWindow(), nullptr);
    window->GetInfo(info);
    EXPECT_EQ(info.secondLines, -1);
}

// Output of a long run: the line limit, the newest lines, and the pane at its end.
class LongOutputTest : public CommandWindowTest
{
protected:
    QTextDocument& content() { return *document->GetOutputContent(); }
    void writeLines(int from, int to)
    {
        for (int n = from; n < to; ++n)
            window->WriteToOutput(CTqString(QStringLiteral("line %1").arg(n)), document.get());
    }
    QString firstLine() { return content().firstBlock().text(); }
    QString lastLine() { return content().lastBlock().text(); }
};

TEST_F(LongOutputTest, TheLineLimitHoldsAndTheNewestLinesAreKept)
{
    content().setMaximumBlockCount(25);
    writeLines(0, 100);
    EXPECT_LE(window->GetUnwrittenLineCount(), 25u); // waiting lines never exceed the limit
    QTextEdit* pane = window->GetOutputPane();
    EXPECT_EQ(window->GetUnwrittenLineCount(), 0u);
    EXPECT_EQ(pane->document(), &content());
    EXPECT_EQ(content().blockCount(), 25);
    EXPECT_EQ(firstLine(), "line 75");
    EXPECT_EQ(lastLine(), "line 99");
}

// A line of megabytes is shown shortened as plain text, its beginning and end kept, in
// the output pane and in the input line, where what is typed stays whole; lines of an
// ordinary length keep their markup.
TEST_F(LongOutputTest, AVeryLongLineIsShownShortened)
{
    const QString middle(1 << 20, QLatin1Char('x'));
    window->WriteToOutput(CTqString(QStringLiteral("<b>start</b> &lt;") + middle +
                                    QStringLiteral("&gt; &#65;end")),
                          document.get());
    window->WriteToOutput(CTqString(QStringLiteral("<b>short</b>")), document.get());
    window->show();
    QCoreApplication::processEvents();
    const QTextBlock shortened = content().lastBlock().previous();
    EXPECT_LT(shortened.text().size(), 2000);
    EXPECT_TRUE(shortened.text().startsWith(QStringLiteral("start <xxx"))) << shortened.text().left(20).toStdString();
    EXPECT_TRUE(shortened.text().endsWith(QStringLiteral("xxx> Aend")));
    EXPECT_TRUE(shortened.text().contains(QStringLiteral("characters not shown")));
    EXPECT_EQ(lastLine(), "short");
    EXPECT_TRUE(content().lastBlock().begin().fragment().charFormat().font().bold());

    data().m_prefix = CTqString(QStringLiteral("Value: ") + middle);
    data().m_userInput = CTqString(QStringLiteral("typed"));
    line().UpdateCommandLine(true);
    EXPECT_LT(shown().size(), 2000);
    EXPECT_TRUE(shown().startsWith(QStringLiteral("Value: xxx")));
    EXPECT_TRUE(shown().endsWith(QStringLiteral("xxxtyped")));
    EXPECT_EQ(line().GetUserInput(), CTqString(L"typed"));
}

// Plain text printed by LISP or an add-on becomes the output's HTML with every line
// too long to show already shortened; what is shown reads as what was printed.
TEST(CommandWindowPlainText, PlainTextBecomesTheHtmlThatShowsIt)
{
    const std::wstring many(5000, L'x');
    const std::wstring amps(1000, L'&');
    struct Case
    {
        const char* name;
        std::wstring plain;
        QString startsWith;
        QString endsWith;
        qsizetype omitted; // characters left out, or -1 for none
    };
    const Case cases[] = {
        {"escaped as typed input", L"a<b>&\"'c", QStringLiteral("a&lt;b&gt;&amp;&quot;&#39;c"),
         QStringLiteral("c"), -1},
        {"line ends kept", L"one\ntwo\r", QStringLiteral("one\ntwo\r"), QStringLiteral("\r"), -1},
        {"blanks in a row kept", L"  Name   Value\n x", QStringLiteral("&nbsp;&nbsp;Name &nbsp;&nbsp;Value\n&nbsp;x"),
         QStringLiteral("x"), -1},
        {"beyond the basic plane", L"\U0001F600", QString::fromUtf16(u"\U0001F600"),
         QString::fromUtf16(u"\U0001F600"), -1},
        {"a long line then a short one", many + L"\nshort",
         QString(1000, QLatin1Char('x')) + QStringLiteral(" \u2026"), QStringLiteral("x\nshort"), 3800},
        {"escapes at both ends", L"<" + many + L">", QStringLiteral("&lt;xxx"), QStringLiteral("xxx&gt;"),
         3802},
        {"long only as HTML", amps, QStringLiteral("&amp;&amp;"), QStringLiteral("&amp;"), -1},
    };
    const auto plainOf = [](const QString& html)
    { return CTqCommandWindow::HtmlPlainText(html).replace(QChar::Nbsp, QLatin1Char(' ')); };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const QString html = CTqCommandWindow::PlainTextHtml(c.plain);
        // Given in parts (a value between its quotes), wherever they are cut, the text
        // makes the same HTML.
        const std::wstring_view whole(c.plain);
        for (const std::size_t cut : {std::size_t(1), whole.size() / 2, whole.size() - 1})
        {
            if (cut == 0 || cut + 1 >= whole.size())
                continue;
            const std::vector<std::wstring_view> parts{whole.substr(0, cut), std::wstring_view(),
                                                       whole.substr(cut, 1), whole.substr(cut + 1)};
            EXPECT_EQ(CTqCommandWindow::PlainTextHtml(parts), html) << "cut at " << cut;
        }
        EXPECT_TRUE(html.startsWith(c.startsWith)) << html.left(80).toStdString();
        EXPECT_TRUE(html.endsWith(c.endsWith)) << html.right(80).toStdString();
        if (c.omitted < 0)
        {
            EXPECT_EQ(plainOf(html), QString::fromStdWString(c.plain));
            continue;
        }
        EXPECT_LT(html.size(), 1400);
        EXPECT_TRUE(html.contains(QStringLiteral("[%1 characters not shown]").arg(c.omitted)))
            << html.toStdString();
    }
}

TEST_F(LongOutputTest, PrintedColumnsKeepTheirBlanks)
{
    window->AddPrompt(CTqCommandWindow::PlainTextHtml(L"\nName    Value\n  1       2\n"), document.get());
    window->show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->GetOutputPane()->toPlainText().contains(QStringLiteral("Name    Value\n  1       2")))
        << window->GetOutputPane()->toPlainText().toStdString();
}

TEST_F(LongOutputTest, PrintedTextOfMegabytesIsShownShortened)
{
    std::wstring printed = L"\nstart ";
    printed += std::wstring(std::size_t(1) << 24, L'y');
    printed += L" end\n";
    window->show();
    window->AddPrompt(CTqCommandWindow::PlainTextHtml(printed), document.get());
    QCoreApplication::processEvents();
    QString shown;
    for (QTextBlock block = content().firstBlock(); block.isValid(); block = block.next())
        if (block.text().startsWith(QStringLiteral("start")))
            shown = block.text();
    EXPECT_LT(shown.size(), 1400);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("start yyy"))) << shown.left(20).toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("yyy end"))) << shown.right(20).toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("[16776026 characters not shown]"))) << shown.toStdString();
}

TEST_F(LongOutputTest, AHiddenWindowWritesItsLinesAtTheNextTurnOfTheEventLoop)
{
    content().setMaximumBlockCount(50);
    ASSERT_FALSE(window->isVisible());
    writeLines(0, 10);
    // Nothing is laid out per line while nobody sees the pane.
    EXPECT_EQ(content().blockCount(), 1);
    EXPECT_EQ(window->GetUnwrittenLineCount(), 10u);
    QCoreApplication::processEvents();
    EXPECT_EQ(window->GetUnwrittenLineCount(), 0u);
    EXPECT_EQ(content().blockCount(), 11);
    EXPECT_EQ(lastLine(), "line 9");
}

TEST_F(LongOutputTest, ShowingTheWindowShowsTheLastLineAndTheHistoryScrolls)
{
    content().setMaximumBlockCount(200);
    writeLines(0, 300);
    window->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(window->GetUnwrittenLineCount(), 0u);
    EXPECT_EQ(content().blockCount(), 200);
    EXPECT_EQ(lastLine(), "line 299");
    QScrollBar* bar = window->GetOutputPane()->verticalScrollBar();
    ASSERT_TRUE(bar->isVisible()); // more lines than fit: the history scrolls
    EXPECT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum());

    writeLines(300, 310);
    QCoreApplication::processEvents();
    EXPECT_EQ(lastLine(), "line 309");
    EXPECT_EQ(bar->value(), bar->maximum());
    bar->setValue(0); // the user scrolls back to the oldest kept line
    EXPECT_EQ(window->GetOutputPane()->cursorForPosition(QPoint(2, 2)).block().text(), "line 110");
}

TEST_F(LongOutputTest, WaitingLinesKeepTheirOrderAndTheirDocument)
{
    writeLines(0, 2);
    TestCommand* check = add(L"_CHECK");
    window->commandWillStart(check, document.get());
    window->WriteToOutput(CTqString(L"checked"), document.get());
    window->commandEnded(check, document.get());
    EXPECT_EQ(content().toPlainText().trimmed(), "line 0\nline 1\nchecked");

    writeLines(2, 3);
    CTqDocumentImpl other(2);
    window->SwitchDocumentContext(&other);
    EXPECT_EQ(lastLine(), "line 2");
    EXPECT_EQ(window->GetOutputPane()->toPlainText(), "");
    window->SwitchDocumentContext(document.get());
    EXPECT_EQ(window->GetOutputPane()->toPlainText().trimmed(), "line 0\nline 1\nchecked\nline 2");
    window->SwitchDocumentContext(nullptr);
}

TEST_F(LongOutputTest, ClearingTheWindowAlsoDropsTheWaitingLines)
{
    writeLines(0, 5);
    window->ClearCommandWindow();
    QCoreApplication::processEvents();
    EXPECT_EQ(window->GetOutputPane()->toPlainText(), "");
}

// Counts its paints.
class PaintCounter : public QWidget
{
public:
    using QWidget::QWidget;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

TEST(CommandWindowRepaint, AVisibleWidgetAndItsChildrenArePaintedBeforeTheEventLoopRuns)
{
    PaintCounter top;
    auto* child = new PaintCounter(&top);
    child->setGeometry(10, 10, 50, 20);
    top.resize(200, 100);
    top.show();
    QCoreApplication::processEvents();
    const int before = top.paints;
    const int childBefore = child->paints;

    CTqCommandWindow::RepaintSingleWidget(&top);
    EXPECT_EQ(top.paints, before + 1);
    EXPECT_EQ(child->paints, childBefore + 1);

    // A hidden widget is only scheduled for its next paint.
    top.hide();
    CTqCommandWindow::RepaintSingleWidget(&top);
    EXPECT_EQ(top.paints, before + 1);
}

class OptionToolBarTest : public CommandWindowTest
{
protected:
    void keywords(std::vector<CTqString> globals)
    {
        std::vector<CTqString> locals;
        for (const CTqString& global : globals)
            locals.push_back(CTqString(global.toQString().mid(1)));
        CTqUserIOImpl* io = document->GetTqUserIOImpl();
        io->Initget(0, globals, locals);
        // The buttons follow the keywords the prompt lists, as a request shows them.
        io->SetCurrentPrompt(io->GetPrompt(CTqString(L"Choose")));
    }
    QList<QAction*> buttons(const CTqOptionToolBar& bar)
    {
        QList<QAction*> found;
        for (QAction* action : bar.actions())
            if (!action->isSeparator())
                found.append(action);
        return found;
    }
};

TEST_F(OptionToolBarTest, DockModeShowsTheLabelOrOneButtonPerKeyword)
{
    QMainWindow main;
    auto* dock = new QDockWidget(QStringLiteral("Options Toolbar"), &main);
    main.addDockWidget(Qt::TopDockWidgetArea, dock);
    auto* bar = new CTqOptionToolBar(nullptr);
    bar->SetDockWidget(dock);
    EXPECT_FALSE(bar->IsOptionsWidgetMode());
    main.show();

    keywords({});
    bar->Update();
    ASSERT_NE(bar->GetNoOptionsLabel(), nullptr);
    EXPECT_EQ(bar->GetNoOptionsLabel()->text(), "No command options available");
    EXPECT_TRUE(bar->GetNoOptionsLabel()->isVisibleTo(bar));
    EXPECT_GE(dock->minimumWidth(), bar->GetNoOptionsLabel()->sizeHint().width() + 20);
    EXPECT_TRUE(buttons(*bar).isEmpty());

    keywords({CTqString(L"_Yes"), CTqString(L"_No"), CTqString(L"_Cancel,C")});
    bar->Update();
    const QList<QAction*> shown = buttons(*bar);
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[0]->text(), "Yes");
    EXPECT_EQ(shown[2]->text(), "Cancel");
    EXPECT_FALSE(bar->GetNoOptionsLabel()->isVisibleTo(bar));

    bar->OnLocationChanged(Qt::LeftDockWidgetArea);
    EXPECT_EQ(bar->orientation(), Qt::Vertical);
    bar->OnLocationChanged(Qt::TopDockWidgetArea);
    EXPECT_EQ(bar->orientation(), Qt::Horizontal);

    bar->OnTopLevelChanged(true);
    EXPECT_EQ(dock->maximumHeight(), 30);
    bar->OnTopLevelChanged(false);
    EXPECT_EQ(dock->maximumHeight(), 16777215);

    // A hidden bar is not rebuilt until it shows again.
    dock->hide();
    keywords({});
    bar->Update();
    EXPECT_EQ(buttons(*bar).size(), 3);
}

TEST_F(OptionToolBarTest, OptionsWindowShowsStackedButtonsOrHides)
{
    QWidget options;
    auto* bar = new CTqOptionToolBar(&options);
    keywords({CTqString(L"_First"), CTqString(L"_Second"), CTqString(L"_Third")});
    bar->Update();
    EXPECT_TRUE(options.isVisible());
    EXPECT_EQ(buttons(*bar).size(), 3);
    EXPECT_EQ(bar->orientation(), Qt::Vertical);
    EXPECT_EQ(options.minimumSize(), options.maximumSize());

    keywords({});
    bar->Update();
    EXPECT_FALSE(options.isVisible());
}

} // namespace
