// The multiple-document area: sub-windows of document windows, a maximised drawing
// that comes back maximised, the click on a disabled drawing, removal, and the
// document shortcuts of the area.

#include "WindowTestSupport.h"

#include "ui/TqDocumentWindowManager.h"
#include "ui/TqWorkspaceImpl.h"

#include <QKeyEvent>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>

#include <vector>

namespace
{

// Runs a window manager inside a real main window that is shown, because sub-windows need a
// visible parent to be activated. Tests create documents through the base fixture, wrap them with
// add, and then drive either the manager or the Qt sub-window directly.
class WorkspaceTest : public DocumentWindowFixture
{
protected:
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        m_manager = std::make_unique<CTqDocumentWindowManager>(&m_main, false);
        m_main.resize(900, 700);
        m_main.show();
    }
    // The main window is hidden before the base fixture takes its documents down, so that nothing
    // is on screen during the clean-up.
    void TearDown() override
    {
        m_main.hide();
        DocumentWindowFixture::TearDown();
    }
    CTqWorkspaceImpl* workspace() { return m_manager->GetWorkspaceImpl(); }
    // Hands the document's window to the manager and returns the sub-window made around it, or
    // null if the holder is of another kind.
    QMdiSubWindow* add(CTqDocumentImpl* document)
    {
        return qobject_cast<QMdiSubWindow*>(m_manager->AddWindow(document->GetTqDocumentWindow()));
    }

    // Declared before the manager, which is built on its address, so that the manager is destroyed
    // first.
    QMainWindow m_main;
    std::unique_ptr<CTqDocumentWindowManager> m_manager;
};

TEST_F(WorkspaceTest, SubWindowsHoldTheDocumentWindowAndOfferNoStayOnTop)
{
    CTqDocumentImpl* document = addDocument(1);
    QMdiSubWindow* sub = add(document);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->widget(), document->GetTqDocumentWindow());
    EXPECT_TRUE(sub->testAttribute(Qt::WA_DeleteOnClose));
    // Translated with Qt's own context and source text, so the comparison also holds when a
    // translation is loaded.
    const QString stayOnTop = QCoreApplication::translate("QMdiSubWindow", "Stay on &Top");
    for (QAction* action : sub->systemMenu()->actions())
        EXPECT_NE(action->text(), stayOnTop);
}

TEST_F(WorkspaceTest, AMaximisedDrawingMinimisedAndRestoredComesBackMaximised)
{
    QMdiSubWindow* sub = add(addDocument(1));
    sub->showMaximized();
    sub->showMinimized();
    ASSERT_TRUE(sub->isMinimized());
    // Restoring from the minimised state leads back to maximised; only the next showNormal, given
    // while maximised, leads to the normal size. The second round then shows that the earlier
    // maximised state is not remembered for good.
    sub->showNormal();
    EXPECT_TRUE(sub->isMaximized());

    // A drawing minimised from the normal state comes back normal.
    sub->showNormal();
    sub->showMinimized();
    sub->showNormal();
    EXPECT_FALSE(sub->isMaximized());
    EXPECT_FALSE(sub->isMinimized());
}

TEST_F(WorkspaceTest, RemovingTheMaximisedDrawingShowsTheNextOneMaximisedWithoutSwitching)
{
    CTqDocumentImpl* first = addDocument(1);
    CTqDocumentImpl* second = addDocument(2);
    QMdiSubWindow* firstSub = add(first);
    QMdiSubWindow* secondSub = add(second);
    workspace()->setActiveSubWindow(secondSub);
    secondSub->showMaximized();
    // Counting starts after the set-up, whose own activations would otherwise be included.
    int switches = 0;
    QObject::connect(m_manager.get(), &CTqDocumentWindowManager::subWindowActivated,
                     [&switches](QWidget*) { ++switches; });

    m_manager->RemoveWindow(second->GetTqDocumentWindow());
    // The document window is taken out of its holder before that is deleted, since a child would
    // be destroyed together with its parent.
    EXPECT_EQ(second->GetTqDocumentWindow()->parentWidget(), nullptr);
    EXPECT_EQ(workspace()->subWindowList().size(), 1);
    EXPECT_EQ(switches, 0);
    // Which sub-window Qt makes active after the removal is left open; the maximised state is
    // required only if it is the first one.
    if (workspace()->activeSubWindow() == firstSub)
        EXPECT_TRUE(firstSub->isMaximized());
    // No event loop runs in the test, so pending deleteLater calls are carried out here by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The document window outlives its sub-window.
    EXPECT_NE(second->GetTqDocumentWindow(), nullptr);
}

// Closing a drawing goes as the document reactions do it: the closing drawing is
// disabled, its window removed while the other drawings are still disabled, and only
// then is the next drawing activated and enabled. It takes the place maximised.
TEST_F(WorkspaceTest, TheDrawingActivatedAfterTheMaximisedOneClosedComesMaximised)
{
    std::vector<CTqDocumentImpl*> documents;
    std::vector<QMdiSubWindow*> subs;
    for (int number = 1; number <= 3; ++number)
    {
        documents.push_back(addDocument(number));
        subs.push_back(add(documents.back()));
    }
    // Each drawing is shown and activated in turn, which leaves the third one active. The two
    // others are disabled below, as the inactive drawings are at this stage of a close.
    for (QMdiSubWindow* sub : subs)
    {
        sub->show();
        m_manager->SetActiveSubWindow(qobject_cast<CTqDocumentWindow*>(sub->widget()));
    }
    subs[2]->showMaximized();
    subs[0]->setEnabled(false);
    subs[1]->setEnabled(false);
    ASSERT_TRUE(subs[2]->isMaximized());

    subs[2]->setEnabled(false);
    // All three sub-windows are disabled at this moment, so there is no enabled drawing that could
    // take over at once. The maximised state has to be kept until the activation that follows.
    m_manager->RemoveWindow(documents[2]->GetTqDocumentWindow());
    // The next drawing is activated while still disabled and enabled afterwards. Swapping the two
    // lines would no longer test the sequence described above.
    m_manager->SetActiveSubWindow(documents[1]->GetTqDocumentWindow());
    subs[1]->setEnabled(true);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_EQ(workspace()->activeSubWindow(), subs[1]);
    EXPECT_TRUE(subs[1]->isMaximized());

    // A drawing removed while shown normal leaves the next one as it is.
    subs[1]->showNormal();
    subs[1]->setEnabled(false);
    m_manager->RemoveWindow(documents[1]->GetTqDocumentWindow());
    m_manager->SetActiveSubWindow(documents[0]->GetTqDocumentWindow());
    subs[0]->setEnabled(true);
    EXPECT_EQ(workspace()->activeSubWindow(), subs[0]);
    // The state carried over belongs to one removal only: the second drawing went back to normal
    // before it was removed, so the first stays normal too.
    EXPECT_FALSE(subs[0]->isMaximized());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(WorkspaceTest, ClickOnADisabledDrawingSwitchesToIt)
{
    CTqDocumentImpl* first = addDocument(1);
    CTqDocumentImpl* second = addDocument(2);
    activate(first);
    add(first);
    QMdiSubWindow* sub = add(second);
    sub->setEnabled(false);

    // While the program is busy, the click must change nothing: the drawing stays disabled and no
    // command is sent.
    m_bridge.quiescent = false;
    QMouseEvent busyPress(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(sub, &busyPress);
    EXPECT_FALSE(sub->isEnabled());
    EXPECT_TRUE(m_bridge.sent.empty());

    m_bridge.quiescent = true;
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // QWidget drops mouse presses for a disabled widget in its event handler, so the switch
    // depends on the press being caught ahead of that.
    QCoreApplication::sendEvent(sub, &press);
    EXPECT_TRUE(sub->isEnabled());
    ASSERT_EQ(m_bridge.sent.size(), 1u);
    // The command goes to the drawing that is active now, not to the one clicked. The clicked one
    // appears only as the number 2 in the chain, the number it was created with.
    EXPECT_EQ(m_bridge.sent[0].document, first);
    EXPECT_FALSE(m_bridge.sent[0].hiddenCommandsNotAllowed);
    EXPECT_EQ(m_bridge.sent[0].chain, "-5002 -5002 5005:_SETACTIVEDOCUMENT 5005:_NU 5005:2 5000");
}

TEST_F(WorkspaceTest, ShortcutsOfTheAreaSkipItsSubWindowsAndModelessOperations)
{
    CTqDocumentImpl* first = addDocument(1);
    CTqDocumentImpl* second = addDocument(2);
    activate(first);
    QMdiSubWindow* sub = add(first);
    add(second);
    // A bare object with the area as its event filter: keys sent to it reach the filter and
    // nothing else reacts to them.
    QObject other;
    other.installEventFilter(workspace());

    const auto press = [](QObject* target, QEvent::Type type, int key)
    {
        QKeyEvent event(type, key, Qt::ControlModifier);
        QCoreApplication::sendEvent(target, &event);
    };
    // A release acts as well as a press: this Ctrl+W accounts for the close command that comes
    // first in the expected list.
    press(&other, QEvent::KeyRelease, Qt::Key_W);
    press(&other, QEvent::KeyPress, Qt::Key_Tab);
    // Ctrl+W is pressed while the active document is inside a modeless operation and must send
    // nothing, so three keys give only two chains.
    first->SetInsideModelessOperation(true);
    press(&other, QEvent::KeyPress, Qt::Key_W);
    first->SetInsideModelessOperation(false);
    EXPECT_EQ(sentChains(),
              (std::vector<std::string>{"-5002 -5002 5005:_CLOSE 5000",
                                        "-5002 -5002 5005:_SETACTIVEDOCUMENT 5005:_NU 5005:2 5000"}));

    // The filter lets the sub-window's own key pass; unaccepted, it travels on to the
    // area's viewport, where the shortcut acts once.
    m_bridge.sent.clear();
    press(sub, QEvent::KeyPress, Qt::Key_W);
    // Comparing the whole list catches a second close command as well as a missing one.
    EXPECT_EQ(sentChains(), (std::vector<std::string>{"-5002 -5002 5005:_CLOSE 5000"}));
}

TEST_F(WorkspaceTest, SubWindowActivationReportsTheDocumentWindow)
{
    CTqDocumentImpl* first = addDocument(1);
    CTqDocumentImpl* second = addDocument(2);
    // The document manager's reactor shows each holder; a hidden sub-window is never active.
    QMdiSubWindow* firstSub = add(first);
    firstSub->show();
    add(second)->show();
    // Connected after both windows are shown, so the list holds only what the manager's call sets
    // off.
    QList<QWidget*> activated;
    QObject::connect(m_manager.get(), &CTqDocumentWindowManager::subWindowActivated,
                     [&activated](QWidget* window) { activated << window; });
    m_manager->SetActiveSubWindow(first->GetTqDocumentWindow());
    EXPECT_EQ(m_manager->ActiveSubWindow(), firstSub);
    ASSERT_FALSE(activated.isEmpty());
    // Only the last report is checked, since activation may report more than once. It must name
    // the document window, whereas ActiveSubWindow returns the holder around it.
    EXPECT_EQ(activated.last(), first->GetTqDocumentWindow());
}

} // namespace
