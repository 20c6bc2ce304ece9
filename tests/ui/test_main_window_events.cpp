// The main window's events and requests: closing, the queue of handed-over drawings,
// status tips, typing, dropped files, the context menu and the commands it sends.

#include "KeyRecorder.h"
#include "UiTestSupport.h"

#include "app/TqCustomEvent.h"
#include "commands/TqCommandWindow.h"
#include "customization/TqUIGroupImpl.h"
#include "customization/TqUIImpl.h"
#include "customization/TqUIToolbarItemImpl.h"
#include "ui/TqDocumentWindowManager.h"
#include "ui/TqStatusBarImpl.h"
#include "ui/TqToolBarImpl.h"

#include <Tq/CTqResources.h>
#include <Tq/StandInHooks.h>
#include <Tq/TqRegistrations.h>

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QStatusTipEvent>
#include <QTemporaryDir>
#include <QUrl>

namespace
{

// Records the custom events that reach a window.
class EventRecorder : public QObject
{
public:
    // Runs parallel to documents: one custom event adds one entry to both lists, so the same index
    // describes the same event.
    QList<int> types;
    QList<CTqDocument*> documents;

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (CTqCustomEvent::IsCustomNumber(int(event->type())))
        {
            types << int(event->type());
            // An event with a custom number but another class still adds an entry, a null
            // document, which keeps the two lists equally long.
            auto* custom = dynamic_cast<CTqCustomEvent*>(event);
            documents << (custom ? custom->GetDocument() : nullptr);
        }
        // Returning false lets the event travel on to the window, so recording does not change how
        // the window reacts.
        return false;
    }
};

class MainWindowEvents : public MainWindowFixture
{
protected:
    QStringList openedNames() const
    {
        QStringList names;
        for (const auto& call : m_services.uiDocuments.opened)
            names << call.name;
        return names;
    }
};

TEST_F(MainWindowEvents, CloseIsRefusedAndTurnedIntoExitForTheActiveDocument)
{
    openDocument();
    EventRecorder recorder;
    m_window->installEventFilter(&recorder);
    // sendEvent delivers synchronously, so the refusal and the user break can be checked at once.
    // The exit event is looked for after settle(), which leaves room for it to arrive later.
    QCloseEvent close;
    QCoreApplication::sendEvent(m_window.get(), &close);
    EXPECT_FALSE(close.isAccepted());
    EXPECT_TRUE(m_services.userBreakSet);
    settle();
    // The whole list is compared, so a second custom event would fail too. ASSERT stops the test
    // here if nothing was recorded, before front() is called on an empty list.
    ASSERT_EQ(recorder.types, QList<int>{CTqCustomEvent::kExit});
    EXPECT_EQ(recorder.documents.front(), &m_document);
}

TEST_F(MainWindowEvents, HandedOverDrawingsWaitForTheUnblockAndAnIdleDocument)
{
    openDocument();
    documents().openFiles << QStringLiteral("/d/open.dwg");
    // Qt sends WindowBlocked to a window when a modal dialog blocks it. Sending the event by hand
    // puts the window into that state without opening a dialog.
    QEvent blocked(QEvent::WindowBlocked);
    QCoreApplication::sendEvent(m_window.get(), &blocked);
    for (const char* path : {"/d/a.dwg", "/d/open.dwg", "/d/b.dwg"})
    {
        CTqCustomEvent handedOver(CTqCustomEvent::kOpenHandedOverDrawing, &m_document,
                                  new CTqString(QString::fromLatin1(path)));
        QCoreApplication::sendEvent(m_window.get(), &handedOver);
    }
    // The drawing that is already open is queued like the others; it is dropped when the queue is
    // worked off. Three paths go in here and two are opened below.
    EXPECT_EQ(m_window->GetQueuedDocuments().size(), 3);
    EXPECT_TRUE(openedNames().isEmpty());

    // The document is made busy before the unblock, so this part shows that the end of the
    // blocking alone does not open the queue.
    m_bridge.quiescent = false;
    QEvent unblocked(QEvent::WindowUnblocked);
    QCoreApplication::sendEvent(m_window.get(), &unblocked);
    settle();
    EXPECT_TRUE(openedNames().isEmpty());

    // No further event is sent to the window. Once the document is idle, settle() by itself has to
    // be enough for the waiting queue to be taken up, in the order the paths arrived.
    m_bridge.quiescent = true;
    settle();
    EXPECT_EQ(openedNames(), (QStringList{"/d/a.dwg", "/d/b.dwg"}));
    EXPECT_TRUE(m_window->GetQueuedDocuments().isEmpty());
    const auto& request = m_services.uiDocuments.opened.front().options;
    EXPECT_EQ(request.mode, 32);
    EXPECT_EQ(request.flags, 0);
    EXPECT_EQ(request.documentNumber, -1);
    EXPECT_EQ(request.document, nullptr);
    EXPECT_FALSE(m_services.uiDocuments.opened.front().hasCodePage);
}

TEST_F(MainWindowEvents, AHandOverMessageWithoutDrawingDoesNothing)
{
    openDocument();
    int raised = 0;
    QObject::connect(m_window.get(), &CTqMainWindowImpl::needToShow, [&raised] { ++raised; });
    // Starts as true so that the false expected below can only come from handleMessage writing to
    // it.
    bool result = true;
    // The message holds just the quoted program name and a trailing space, so there is no path to
    // open and no reason to raise the window.
    m_window->handleMessage(QStringLiteral("\"prog\" "), result);
    EXPECT_FALSE(result);
    EXPECT_EQ(raised, 0);
    EXPECT_TRUE(m_bridge.sent.empty());
}

TEST_F(MainWindowEvents, StatusTipsShowInTheStatusBar)
{
    QStatusTipEvent tip(QStringLiteral("Draws a line"));
    EXPECT_TRUE(QCoreApplication::sendEvent(m_window.get(), &tip));
    EXPECT_EQ(m_window->GetStatusBarImpl()->GetText(true).toQString(),
              QStringLiteral("Draws a line"));
}

TEST_F(MainWindowEvents, ATypedLetterGoesToTheCommandLine)
{
    KeyRecorder counter;
    QWidget* line = m_window->GetCommandLine();
    // The filter sits on the command line while the keys are sent to the window, so it counts just
    // the keys that the window passes on.
    line->installEventFilter(&counter);
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(m_window.get(), &letter);
    EXPECT_EQ(counter.texts, QStringList{"a"});
    // Shift alone must not be passed on, so the count stays at 1.
    QKeyEvent shift(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    QCoreApplication::sendEvent(m_window.get(), &shift);
    EXPECT_EQ(counter.texts.size(), 1);
    // Up carries no text either, yet it is passed on and adds an entry. Missing text therefore
    // cannot be the test for holding a key back.
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QCoreApplication::sendEvent(m_window.get(), &up);
    EXPECT_EQ(counter.texts.size(), 2);
}

class MainWindowDrops : public MainWindowEvents
{
protected:
    // Creates an empty file in the temporary folder and returns its full path. The QFile closes
    // when it goes out of scope. EXPECT is used because ASSERT cannot return from a function that
    // has a result.
    QString file(const char* name)
    {
        const QString path = m_folder.filePath(QString::fromUtf8(name));
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        return path;
    }

    // Drops the data in the middle of the window; answers whether it was accepted.
    bool drop(QMimeData& data)
    {
        const QPointF centre(m_window->width() / 2.0, m_window->height() / 2.0);
        QDropEvent event(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // Straight to the window: no drag is in progress for the application to route.
        m_window->event(&event);
        return event.isAccepted();
    }

    // Deletes the folder and its files when the fixture is destroyed. GoogleTest builds a new
    // fixture for each test, so files do not carry over from one test to the next.
    QTemporaryDir m_folder;
};

TEST_F(MainWindowDrops, DropCheckPassesOnAnyAcceptedFileAndNotDuringACommand)
{
    QMimeData text;
    text.setUrls({QUrl::fromLocalFile(file("notes.txt"))});
    EXPECT_FALSE(m_window->CanDrop(&text));

    QMimeData mixed;
    // The list mixes a text file, a path that was never created and a drawing with an upper-case
    // extension. One acceptable entry is enough for the whole list to pass.
    mixed.setUrls({QUrl::fromLocalFile(file("notes.txt")),
                   QUrl::fromLocalFile(m_folder.filePath("missing.dwg")),
                   QUrl::fromLocalFile(file("Plan.DWG"))});
    EXPECT_TRUE(m_window->CanDrop(&mixed));

    QMimeData script;
    script.setUrls({QUrl::fromLocalFile(file("run.scr"))});
    EXPECT_TRUE(m_window->CanDrop(&script));

    // The same data that passed above is refused now, so the difference comes from the busy
    // document and not from the files.
    openDocument();
    m_bridge.quiescent = false;
    EXPECT_FALSE(m_window->CanDrop(&mixed));
}

// A drawing open already, handed over by a second start or dropped on the window, is
// shown instead of opened a second time.
TEST_F(MainWindowDrops, AnOpenDrawingHandedOverOrDroppedIsActivatedNotOpenedAgain)
{
    UiTestDocument other(2);
    const QString open = file("open.dxf");
    documents().documents = {&m_document, &other};
    // The other document is made active first; otherwise the check that m_document is active
    // afterwards would pass without any activation.
    documents().active = &other;
    documents().openFiles << open;

    CTqCustomEvent handedOver(CTqCustomEvent::kOpenHandedOverDrawing, &other, new CTqString(open));
    QCoreApplication::sendEvent(m_window.get(), &handedOver);
    EXPECT_TRUE(openedNames().isEmpty());
    EXPECT_EQ(documents().active, &m_document);

    // The hand-over has just activated m_document, so the other document is made active again
    // before the drop is tested in the same way.
    documents().active = &other;
    QMimeData data;
    const QString closed = file("closed.dxf");
    data.setUrls({QUrl::fromLocalFile(open), QUrl::fromLocalFile(closed)});
    EXPECT_TRUE(drop(data));
    // One drop carries both cases: the closed drawing is opened, while the open one leads to an
    // activation and adds no second request.
    EXPECT_EQ(openedNames(), QStringList{closed});
    EXPECT_EQ(documents().active, &m_document);
    // The document service still holds the address of the local document, which is destroyed when
    // this function ends, before the fixture's TearDown runs. The list and the active pointer are
    // therefore emptied here.
    documents().documents.clear();
    documents().active = nullptr;
}

TEST_F(MainWindowDrops, AMixedDropOpensOnlyTheDrawings)
{
    QMimeData data;
    const QString drawing = file("a b.dwg");
    const QString other = file("b.dxf");
    // The drawings stand between files of other kinds, and one name contains a space. The two
    // paths must come out unchanged and in the order of the list.
    data.setUrls({QUrl::fromLocalFile(file("readme.txt")), QUrl::fromLocalFile(drawing),
                  QUrl::fromLocalFile(file("x.lsp")), QUrl::fromLocalFile(other)});
    EXPECT_TRUE(drop(data));
    EXPECT_EQ(openedNames(), (QStringList{drawing, other}));
}

TEST_F(MainWindowDrops, DraggedGeometryAndPaletteEntriesAreNoFileDrop)
{
    QMimeData geometry;
    // The text marker outweighs the URL: the data also names an existing drawing, and the drop is
    // still refused.
    geometry.setText(QStringLiteral("._dropgeometry"));
    geometry.setUrls({QUrl::fromLocalFile(file("a.dwg"))});
    EXPECT_FALSE(drop(geometry));

    QMimeData entry;
    entry.setData(QStringLiteral("application/vireo.DR"), "x");
    entry.setUrls({QUrl::fromLocalFile(file("c.dwg"))});
    // The answer of the drop is not checked here, just that the drawing behind the URL was not
    // opened.
    drop(entry);
    EXPECT_TRUE(openedNames().isEmpty());

    QMimeData resourceFile;
    // This format name begins with the whole of the refused one above, so the refusal has to
    // compare the full name. A check of the beginning alone would lose this drop.
    resourceFile.setData(QStringLiteral("application/vireo.DR.File"), "x");
    resourceFile.setUrls({QUrl::fromLocalFile(file("d.dwg"))});
    drop(resourceFile);
    // The total covers all three drops of the test: the first two added nothing, the last one
    // added d.dwg.
    EXPECT_EQ(openedNames().size(), 1);
}

class MainWindowMenu : public MainWindowEvents
{
protected:
    // The groups and the VSTA switch live in global objects that outlast the fixture, so they are
    // put back here; otherwise later tests would see them.
    void TearDown() override
    {
        GetTqUIImpl()->RemoveAllGroups();
        standin::kernel::resources().vstaSupported = false;
        MainWindowEvents::TearDown();
    }

    // createPopupMenu hands the menu to its caller, so the unique_ptr deletes it. It is empty when
    // the window offers no menu.
    std::unique_ptr<QMenu> menu() { return std::unique_ptr<QMenu>(m_window->createPopupMenu()); }

    // Separators become "-", which lets a single list comparison check the entries, their order
    // and their grouping.
    static QStringList texts(const QMenu* menu)
    {
        QStringList found;
        for (QAction* action : menu->actions())
            found << (action->isSeparator() ? QStringLiteral("-") : action->text());
        return found;
    }

    // Finds a submenu by its title and returns null if there is none. The result belongs to the
    // given menu, so it must not be used after that menu is gone.
    static QMenu* submenu(const QMenu* menu, const QString& title)
    {
        for (QAction* action : menu->actions())
        {
            if (action->menu() && action->text() == title)
                return action->menu();
        }
        return nullptr;
    }
};

TEST_F(MainWindowMenu, NoMenuWithoutADocument)
{
    EXPECT_EQ(menu(), nullptr);
}

TEST_F(MainWindowMenu, DocksInIndexOrderThenGroupsLockAndCustomising)
{
    openDocument();
    auto group = std::make_unique<CTqUIGroupImpl>(CTqString(L"G"), CTqString(L"Main"));
    CTqUIGroupImpl* main = GetTqUIImpl()->AddGroup(std::move(group));
    // Zoom and Draw are ordinary toolbars. Old is obsolete, VSTA depends on a switch in the
    // resources, and Missing gets no toolbar created below, so these three stay out of the first
    // menu.
    const struct
    {
        const wchar_t* uid;
        const wchar_t* name;
        bool obsolete;
    } items[] = {{L"ID_Zoom", L"Zoom", false},
                 {L"ID_Draw", L"Draw", false},
                 {L"ID_Old", L"Old", true},
                 {L"ID_TbVSTA", L"VSTA", false},
                 {L"ID_None", L"Missing", false}};
    for (const auto& entry : items)
    {
        const CTqString objectName(QStringLiteral("G_") + QString::fromWCharArray(entry.uid));
        auto item = std::make_unique<CTqUIToolbarItemImpl>(CTqString(entry.uid),
                                                           CTqString(entry.name), objectName);
        item->SetObsolete(entry.obsolete);
        CTqUIToolbarItemImpl* added = main->AddToolbar(std::move(item));
        if (QString::fromWCharArray(entry.uid) != QLatin1String("ID_None"))
            GetTqUIImpl()->CreateToolbar(main, added);
    }
    // A group without toolbars must leave no entry, so "Empty" does not appear in the expected
    // list.
    GetTqUIImpl()->AddGroup(std::make_unique<CTqUIGroupImpl>(CTqString(L"E"), CTqString(L"Empty")));

    std::unique_ptr<QMenu> shown = menu();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(texts(shown.get()),
              (QStringList{"Properties", "Command window", "Options Toolbar", "Tool Matrix", "-",
                           "Main", "-", "Lock Location", "Toolbars...", "Customize Interface..."}));
    // Zoom was added before Draw, so the submenu does not follow the order of adding; the expected
    // lists here and below are alphabetical.
    EXPECT_EQ(texts(submenu(shown.get(), "Main")), (QStringList{"Draw", "Zoom"}));

    CTqResourcesImpl resources(CTqString(L""));
    CTqResources* previous = GetTqResources();
    // The local resources are installed just while the menu is built. The previous ones return
    // before the checks, so the global pointer does not outlive the local object.
    SetTqResources(&resources);
    standin::kernel::resources().vstaSupported = true;
    shown = menu();
    SetTqResources(previous);
    EXPECT_EQ(texts(submenu(shown.get(), "Main")), (QStringList{"Draw", "VSTA", "Zoom"}));
}

TEST_F(MainWindowMenu, LockChecksFollowLockUIAndSendTheToggledValue)
{
    openDocument();
    struct Case
    {
        short lockui;
        bool floating;
        bool docking;
    };
    // The four values show two independent bits: 1 checks the docking entry, 4 the floating entry,
    // and 5 checks both. A new menu is built for each value.
    for (const Case& c :
         {Case{0, false, false}, Case{1, false, true}, Case{4, true, false}, Case{5, true, true}})
    {
        m_services.host.setLOCKUI(c.lockui);
        std::unique_ptr<QMenu> shown = menu();
        QMenu* lock = submenu(shown.get(), "Lock Location");
        ASSERT_NE(lock, nullptr);
        ASSERT_EQ(lock->actions().size(), 2);
        EXPECT_EQ(lock->actions()[0]->text(), QStringLiteral("Floating Toolbars"));
        EXPECT_EQ(lock->actions()[0]->isChecked(), c.floating) << c.lockui;
        EXPECT_EQ(lock->actions()[1]->isChecked(), c.docking) << c.lockui;
    }
    // Back to 0, so the triggered docking entry starts out unchecked. The menu has to stay alive
    // in shown while its action is triggered.
    m_services.host.setLOCKUI(0);
    std::unique_ptr<QMenu> shown = menu();
    submenu(shown.get(), "Lock Location")->actions()[1]->trigger();
    ASSERT_EQ(m_bridge.sent.size(), 1u);
    EXPECT_EQ(m_bridge.sent[0].chain, "5005:'_LOCKINTERFACE 5010");
    EXPECT_EQ(m_bridge.sent[0].document, &m_document);
    // Called directly, not from the menu: nothing is sent.
    m_window->OnLockDockingToolbar();
    EXPECT_EQ(m_bridge.sent.size(), 1u);
}

TEST_F(MainWindowMenu, ToolbarsCustomiseAndActivationCommands)
{
    openDocument();
    m_window->OnToolbarConfig();
    m_window->OnCustomize();
    ASSERT_EQ(m_bridge.sent.size(), 2u);
    EXPECT_EQ(m_bridge.sent[0].chain, "5005:_TOOLBARS");
    EXPECT_EQ(m_bridge.sent[1].chain, "-5002 -5002 5005:_CUSTOMIZE");

    // The document number 12 comes back as the last part of the activation chain below.
    UiTestDocument other(12);
    QWidget activeWindow;
    QWidget otherWindow;
    documents().documents = {&m_document, &other};
    // Links each document to its window, so that an activated window can be traced back to its
    // document.
    m_bridge.documentWindows.insert(&m_document, &activeWindow);
    m_bridge.documentWindows.insert(&other, &otherWindow);
    emit m_window->GetDocumentWindowManager()->subWindowActivated(&activeWindow);
    // Activating the window of the document that is already active sends nothing, so the count
    // stays at 2.
    EXPECT_EQ(m_bridge.sent.size(), 2u);
    emit m_window->GetDocumentWindowManager()->subWindowActivated(&otherWindow);
    ASSERT_EQ(m_bridge.sent.size(), 3u);
    EXPECT_EQ(m_bridge.sent[2].chain, "-5002 -5002 5005:_SETACTIVEDOCUMENT 5005:_NU 5005:12");
    EXPECT_FALSE(m_bridge.sent[2].hiddenCommandsNotAllowed);
    // The command goes to the document that is still active, not to the one being switched to.
    EXPECT_EQ(m_bridge.sent[2].document, &m_document);

    // While the document is busy, the same activation that sent a command above sends none.
    m_bridge.quiescent = false;
    emit m_window->GetDocumentWindowManager()->subWindowActivated(&otherWindow);
    EXPECT_EQ(m_bridge.sent.size(), 3u);
}

TEST_F(MainWindowEvents, TitleIsTheProgramNameAndItsSuffix)
{
    // The title is read before a suffix is set and serves as the base, so the test does not depend
    // on the program's actual name.
    const QString program = m_window->windowTitle();
    m_window->SetTitleSuffix(CTqString(L" - [a.dwg]"));
    EXPECT_EQ(m_window->windowTitle(), program + QStringLiteral(" - [a.dwg]"));
}

} // namespace
