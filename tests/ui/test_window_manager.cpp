// The document window manager: cascading new windows in the multiple-document area,
// top-level windows with the remembered geometry, stepping through the drawings, the
// document shortcuts and the events of the top-level windows.

#include "KeyRecorder.h"
#include "WindowTestSupport.h"

#include "ui/TqDocumentWindowManager.h"
#include "ui/TqWorkspaceImpl.h"

#include <QKeyEvent>
#include <QMainWindow>
#include <QMdiSubWindow>

namespace
{

// Exercises the document window manager in its two modes, chosen by the second constructor
// argument: false places drawings in subwindows of a workspace, true gives each a top-level frame.
// Tests pass document windows to AddWindow, send Qt events straight to the returned frame and read
// the outcome from the manager, the profile settings or the command chains recorded by the bridge.
// A recorded chain is only a request: the tests change the active drawing themselves with
// activate.
class WindowManagerTest : public DocumentWindowFixture
{
protected:
    CTqDocumentWindow* windowOf(CTqDocumentImpl* document)
    {
        return document->GetTqDocumentWindow();
    }
    CTqSettingsImpl* settings()
    {
        return dynamic_cast<CTqProfileImpl*>(m_services.profiles.ProfileGetCurrent())
            ->GetSettingsImpl();
    }

    // Handed to the managers by address. As a fixture member it outlives them, since they are
    // locals of the test bodies.
    QMainWindow m_main;
};

TEST_F(WindowManagerTest, WorkspaceWindowsCascadeAndStartAgainBeforeReachingTheBottom)
{
    CTqDocumentWindowManager manager(&m_main, false);
    manager.GetWorkspaceImpl()->resize(900, 600);

    // Each window moves on by 30 in both directions. The sixth, at 150 and 400 high, ends at 550
    // in a workspace 600 high; a seventh at 180 would end at 580, and the cascade returns to the
    // corner instead.
    const QPoint expected[] = {{0, 0},     {30, 30},   {60, 60}, {90, 90},
                               {120, 120}, {150, 150}, {0, 0},   {30, 30}};
    for (int i = 0; i < int(std::size(expected)); ++i)
    {
        QWidget* holder = manager.AddWindow(windowOf(addDocument(short(i + 1))));
        ASSERT_NE(qobject_cast<QMdiSubWindow*>(holder), nullptr);
        EXPECT_EQ(holder->pos(), expected[i]) << "window " << i + 1;
        EXPECT_EQ(holder->size(), QSize(730, 400)) << "window " << i + 1;
    }

    // The eighth window stood at 30, 30, so without the reset the next would not open at the
    // corner.
    manager.Reset();
    EXPECT_EQ(manager.AddWindow(windowOf(addDocument(20)))->pos(), QPoint(0, 0));
}

TEST_F(WindowManagerTest, TopLevelFirstRunOpensMaximisedAndTheNextRunReusesTheLastGeometry)
{
    {
        // The inner scope ends this manager before the next one loads its settings, as between two
        // runs.
        CTqDocumentWindowManager manager(&m_main, true);
        manager.LoadSettings();
        CTqDocumentWindow* window = windowOf(addDocument(1));
        QWidget* frame = manager.AddWindow(window);
        ASSERT_TRUE(manager.IsManagedWindow(frame));
        EXPECT_EQ(window->parentWidget(), frame);
        EXPECT_TRUE(frame->windowState() & Qt::WindowMaximized);

        // Leaves the maximised state first, so that the position and size set below belong to a
        // normal window.
        frame->setWindowState(Qt::WindowNoState);
        frame->move(100, 80);
        frame->resize(800, 500);
        manager.RemoveWindow(window);
        EXPECT_EQ(window->parentWidget(), nullptr);
        EXPECT_FALSE(manager.IsManagedWindow(frame));
        // No managed window is left at this point, so the manager must have kept the frame's
        // geometry itself by the time the window was removed.
        manager.SaveSettings();
    }
    settings()->Flush();
    const CTqString group(L"window");
    EXPECT_EQ(settings()->Read<int>(group, CTqString(L"last_document_width")), 800);
    EXPECT_EQ(settings()->Read<int>(group, CTqString(L"last_document_height")), 500);
    EXPECT_EQ(settings()->Read<int>(group, CTqString(L"last_document_x")), 100);
    EXPECT_EQ(settings()->Read<int>(group, CTqString(L"last_document_y")), 80);

    CTqDocumentWindowManager next(&m_main, true);
    next.LoadSettings();
    QWidget* frame = next.AddWindow(windowOf(addDocument(2)));
    // The first window of the new run takes the remembered position as it is, without a cascade
    // step, and a remembered size replaces the maximised start.
    EXPECT_EQ(frame->pos(), QPoint(100, 80));
    EXPECT_EQ(frame->size(), QSize(800, 500));
    EXPECT_FALSE(frame->windowState() & Qt::WindowMaximized);
}

TEST_F(WindowManagerTest, WorkspaceModeKeepsNothingInTheProfile)
{
    CTqDocumentWindowManager manager(&m_main, false);
    manager.SaveSettings();
    EXPECT_FALSE(settings()->HasKey(CTqString(L"window"), CTqString(L"last_document_width")));
}

TEST_F(WindowManagerTest, LaterTopLevelWindowsTakeTheActiveWindowsSizeAndCascade)
{
    CTqDocumentWindowManager manager(&m_main, true);
    CTqDocumentWindow* first = windowOf(addDocument(1));
    QWidget* firstFrame = manager.AddWindow(first);
    firstFrame->setWindowState(Qt::WindowNoState);
    firstFrame->resize(640, 420);
    manager.SetActiveSubWindow(first);
    // The manager is given the document window but answers with the frame around it.
    EXPECT_EQ(manager.ActiveSubWindow(), firstFrame);

    QWidget* second = manager.AddWindow(windowOf(addDocument(2)));
    // The size comes from the active frame, 640 by 420, while the position comes from the cascade,
    // one step of 30 along.
    EXPECT_EQ(second->size(), QSize(640, 420));
    EXPECT_EQ(second->pos(), QPoint(30, 30));
    EXPECT_EQ(manager.GetTopLevelWindows().size(), 2);

    manager.RemoveWindow(first);
    // Removing the active window leaves none active; the remaining one is not promoted.
    EXPECT_EQ(manager.ActiveSubWindow(), nullptr);
    EXPECT_EQ(manager.GetTopLevelWindows().size(), 1);
    // Windows remain: the remembered geometry stays that of the active window.
    EXPECT_EQ(manager.GetLastWidth(), 640);
}

TEST_F(WindowManagerTest, RemovingAWindowWithoutTopLevelWindowOnlyDetachesIt)
{
    CTqDocumentWindowManager manager(&m_main, true);
    CTqDocumentWindow* window = windowOf(addDocument(1));
    QWidget holder;
    // The parent here is a plain widget the manager did not create, so there is no frame to drop
    // and only the parent link is cut.
    window->setParent(&holder);
    manager.RemoveWindow(window);
    EXPECT_EQ(window->parentWidget(), nullptr);
    manager.SetActiveSubWindow(nullptr);
    EXPECT_EQ(manager.ActiveSubWindow(), nullptr);
}

TEST_F(WindowManagerTest, StepsThroughTheDrawingsInTheManagersOrder)
{
    CTqDocumentWindowManager manager(&m_main, false);
    // With no drawings open, both directions give 0, which is not the number of any drawing here.
    EXPECT_EQ(manager.GetDocNumberToActivate(true), 0);
    EXPECT_EQ(manager.GetDocNumberToActivate(false), 0);

    UiTestDocument one(1), two(2), three(3), stranger(9);
    // The stranger is left out of the list on purpose, to stand for an active drawing the manager
    // cannot find.
    documents().documents = {&one, &two, &three};
    struct Case
    {
        CTqDocument* active;
        unsigned short forward;
        unsigned short backward;
    };
    // Stepping wraps at both ends: from three forward to 1, from one backward to 3. With an active
    // drawing that is unlisted or null, forward gives 0 and backward gives the last, 3.
    const Case cases[] = {
        {&three, 1, 2},
        {&one, 2, 3},
        {&two, 3, 1},
        {&stranger, 0, 3},
        {nullptr, 0, 3},
    };
    for (const Case& c : cases)
    {
        activate(c.active);
        EXPECT_EQ(manager.GetDocNumberToActivate(true), c.forward);
        EXPECT_EQ(manager.GetDocNumberToActivate(false), c.backward);
    }
}

TEST_F(WindowManagerTest, DocumentShortcutsOfTopLevelWindows)
{
    CTqDocumentWindowManager manager(&m_main, true);
    CTqDocumentImpl* first = addDocument(1);
    addDocument(2);
    CTqDocumentImpl* third = addDocument(3);
    // The third drawing is active although the frame holds the first. The step counts from the
    // active one: forward wraps to 1, backward goes to 2.
    activate(third);
    QWidget* frame = manager.AddWindow(windowOf(first));

    const std::string close = "-5002 -5002 5005:_CLOSE 5000";
    const std::string toFirst = "-5002 -5002 5005:_SETACTIVEDOCUMENT 5005:_NU 5005:1 5000";
    const std::string toSecond = "-5002 -5002 5005:_SETACTIVEDOCUMENT 5005:_NU 5005:2 5000";
    struct Case
    {
        QEvent::Type type;
        int key;
        Qt::KeyboardModifiers modifiers;
        bool quiet;
        std::vector<std::string> sent;
    };
    // Ctrl+F4 sends on the press only, whereas Ctrl+Tab sends on the release as well. The chains
    // are only recorded, so drawing 3 stays active and both Tab rows expect drawing 1.
    const Case cases[] = {
        {QEvent::KeyPress, Qt::Key_F4, Qt::ControlModifier, true, {close}},
        {QEvent::KeyRelease, Qt::Key_F4, Qt::ControlModifier, true, {}},
        {QEvent::KeyPress, Qt::Key_Tab, Qt::ControlModifier, true, {toFirst}},
        {QEvent::KeyRelease, Qt::Key_Tab, Qt::ControlModifier, true, {toFirst}},
        {QEvent::KeyPress, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, true, {toSecond}},
        // A busy drawing swallows the shortcut.
        {QEvent::KeyPress, Qt::Key_Tab, Qt::ControlModifier, false, {}},
        {QEvent::KeyPress, Qt::Key_F4, Qt::ControlModifier, false, {}},
        // Without Ctrl the keys are ordinary keys; the Super key is not Ctrl here.
        {QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier, true, {}},
        {QEvent::KeyPress, Qt::Key_F4, Qt::MetaModifier, true, {}},
        {QEvent::KeyPress, Qt::Key_Tab, Qt::MetaModifier, true, {}},
    };
    for (const Case& c : cases)
    {
        // The bridge collects chains across events, so each row starts with an empty list.
        m_bridge.sent.clear();
        m_bridge.quiescent = c.quiet;
        QKeyEvent event(c.type, c.key, c.modifiers);
        QCoreApplication::sendEvent(frame, &event);
        EXPECT_EQ(sentChains(), c.sent) << c.key << " type " << int(c.type);
    }
    // The busy cases still consume the key.
    m_bridge.quiescent = false;
    QKeyEvent busy(QEvent::KeyPress, Qt::Key_Tab, Qt::ControlModifier);
    // A new Qt event counts as accepted, so it is ignored first; only then does the final check
    // show that the handler consumed it.
    busy.ignore();
    QCoreApplication::sendEvent(frame, &busy);
    EXPECT_TRUE(busy.isAccepted());
}

TEST_F(WindowManagerTest, TypingInATopLevelWindowGoesToTheMainWindow)
{
    CTqDocumentWindowManager manager(&m_main, true);
    QWidget* frame = manager.AddWindow(windowOf(addDocument(1)));
    KeyRecorder recorder;
    m_main.installEventFilter(&recorder);

    QKeyEvent letter(QEvent::KeyPress, Qt::Key_L, Qt::NoModifier, QStringLiteral("l"));
    QCoreApplication::sendEvent(frame, &letter);
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QCoreApplication::sendEvent(frame, &up);
    QKeyEvent shift(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    QCoreApplication::sendEvent(frame, &shift);
    // Two entries for three keys: "l", then the empty text of the Up key. A forwarded Shift would
    // have added a third.
    EXPECT_EQ(recorder.texts, QStringList({QStringLiteral("l"), QString()}));
}

TEST_F(WindowManagerTest, ActivatingAnotherTopLevelWindowAsksForTheSwitchOnly)
{
    CTqDocumentWindowManager manager(&m_main, true);
    CTqDocumentWindow* first = windowOf(addDocument(1));
    CTqDocumentWindow* second = windowOf(addDocument(2));
    QWidget* firstFrame = manager.AddWindow(first);
    QWidget* secondFrame = manager.AddWindow(second);
    manager.SetActiveSubWindow(first);
    QList<QWidget*> activated;
    // Connected after the first window was made active, so only signals caused by the events below
    // are collected.
    QObject::connect(&manager, &CTqDocumentWindowManager::subWindowActivated,
                     [&activated](QWidget* window) { activated << window; });

    QEvent activateSecond(QEvent::WindowActivate);
    QCoreApplication::sendEvent(secondFrame, &activateSecond);
    ASSERT_EQ(activated.size(), 1);
    // The signal carries the document window, not the frame that received the event. The active
    // frame stays the first until SetActiveSubWindow is called.
    EXPECT_EQ(activated[0], second);
    EXPECT_EQ(manager.ActiveSubWindow(), firstFrame);

    QEvent activateFirst(QEvent::WindowActivate);
    QCoreApplication::sendEvent(firstFrame, &activateFirst);
    // Activating the frame that is already active emits nothing, so the count stays at 1.
    EXPECT_EQ(activated.size(), 1);
}

TEST_F(WindowManagerTest, TheCloseBoxOfAnInactiveTopLevelDrawingActivatesItAndTheWindowStays)
{
    CTqDocumentWindowManager manager(&m_main, true);
    CTqDocumentImpl* first = addDocument(1);
    CTqDocumentImpl* second = addDocument(2);
    activate(first);
    QWidget* frame = manager.AddWindow(windowOf(second));

    QCloseEvent closeInactive;
    QCoreApplication::sendEvent(frame, &closeInactive);
    // A close event starts out accepted, so the manager has to refuse it actively for the frame to
    // stay.
    EXPECT_FALSE(closeInactive.isAccepted());
    ASSERT_EQ(m_bridge.sent.size(), 1u);
    // The request goes through the drawing that is active now, the first, and names number 2 as
    // the one to switch to.
    EXPECT_EQ(m_bridge.sent[0].document, first);
    EXPECT_FALSE(m_bridge.sent[0].hiddenCommandsNotAllowed);
    EXPECT_EQ(m_bridge.sent[0].chain,
              "-5002 -5002 5005:_SETACTIVEDOCUMENT 5005:_NU 5005:2 5000");
    EXPECT_TRUE(manager.IsManagedWindow(frame));
    EXPECT_EQ(windowOf(second)->parentWidget(), frame);

    // Makes the switch that the recorded chain only asked for. The same close event now sends the
    // close command to the second drawing itself, as the second entry in the list.
    activate(second);
    QCloseEvent closeActive;
    QCoreApplication::sendEvent(frame, &closeActive);
    ASSERT_EQ(m_bridge.sent.size(), 2u);
    EXPECT_EQ(m_bridge.sent[1].document, second);
    EXPECT_EQ(m_bridge.sent[1].chain, "-5002 -5002 5005:_CLOSE 5000");
}

} // namespace
