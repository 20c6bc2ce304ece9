// The document window: its title from the drawing's path, the layout of view, scroll
// bars and tabs, dropped files and dragged geometry, the close button, the scroll-bar
// positions and the registry of prepared drags.

#include "WindowTestSupport.h"

#include "settings/TqPreferences.h"
#include "settings/TqPreferencesDisplay.h"
#include "settings/TqPreferencesUser.h"
#include "ui/TqDragSessions.h"
#include "ui/TqTabBar.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QScrollBar>
#include <QUrl>

#include <iterator>

namespace
{

class DocumentWindowTest : public DocumentWindowFixture
{
protected:
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        m_document = addDocument(4);
        activate(m_document);
        m_window = m_document->GetTqDocumentWindow();
        ASSERT_NE(m_window, nullptr);
    }
    void TearDown() override
    {
        CTqDragSessions::EndAll();
        DocumentWindowFixture::TearDown();
    }

    QString file(const QString& name)
    {
        const QString path = m_folder.filePath(name);
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        out.write("x");
        return path;
    }

    // Drops the files with the data's other formats; answers whether it was accepted.
    // As in a real drag, the drop reaches the window only after it took the drag's entry.
    bool drop(QMimeData& data, Qt::DropAction action = Qt::CopyAction)
    {
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction | Qt::MoveAction, &data,
                              Qt::LeftButton, Qt::NoModifier);
        enter.ignore();
        QCoreApplication::sendEvent(m_window, &enter);
        QDropEvent event(QPointF(10, 10), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                         Qt::NoModifier);
        event.setDropAction(action);
        event.ignore();
        QCoreApplication::sendEvent(m_window, &event);
        return event.isAccepted();
    }
    // The files as the dragged data of a file manager.
    static void setFiles(QMimeData& data, const QStringList& paths)
    {
        QList<QUrl> urls;
        for (const QString& path : paths)
            urls << QUrl::fromLocalFile(path);
        data.setUrls(urls);
    }
    bool dropFiles(const QStringList& paths)
    {
        QMimeData data;
        setFiles(data, paths);
        return drop(data);
    }
    bool dragEnters(const QStringList& paths)
    {
        QMimeData data;
        setFiles(data, paths);
        QDragEnterEvent event(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        event.ignore();
        QCoreApplication::sendEvent(m_window, &event);
        return event.isAccepted();
    }

    CTqDocumentImpl* m_document = nullptr;
    CTqDocumentWindow* m_window = nullptr;
};

TEST(DocumentWindowTitle, LongPathsKeepTheLeadingPartsThatFitAndTheFileName)
{
    struct Case
    {
        const char* path;
        int maxLength;
        const char* title;
    };
    const Case cases[] = {
        // 60 characters for 30: the parts that fit, "...", the file name.
        {"/home/anna/projects/2026/harbour/plans/ground-floor-west.dwg", 30,
         "/home/.../ground-floor-west.dwg"},
        {"/srv/ab/cd/ef/gh/ij/kl/mn/op/qr/st/uv/wx/yz/abcdefgh.dwg", 30,
         "/srv/ab/cd/ef/gh/.../abcdefgh.dwg"},
        // 30 characters or fewer show in full.
        {"/srv/cad/plan.dwg", 30, "/srv/cad/plan.dwg"},
        {"/srv/cad/abcdefghijklmnop.dwg", 29, "/srv/cad/abcdefghijklmnop.dwg"},
        // Fewer than three parts cannot be shortened.
        {"/a-very-long-file-name-of-a-drawing-that-goes-on.dwg", 20,
         "/a-very-long-file-name-of-a-drawing-that-goes-on.dwg"},
        // A file name longer than the limit keeps nothing before it.
        {"/srv/cad/a-very-long-file-name-of-a-drawing.dwg", 20,
         ".../a-very-long-file-name-of-a-drawing.dwg"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CTqDocumentWindow::ShortenedPath(QString::fromLatin1(c.path), c.maxLength),
                  QString::fromLatin1(c.title))
            << c.path;
}

TEST_F(DocumentWindowTest, TitleFollowsTheFullPathPreference)
{
    CTqPreferencesUser* user = m_services.profiles.ProfileGetCurrent()->GetPreferences()->User();
    const QString path = file(QStringLiteral("plan.dwg"));

    user->SetUseFullPath(0);
    m_window->setCurrentFile(path, false);
    EXPECT_EQ(m_window->windowTitle(), QStringLiteral("plan.dwg[*]"));
    EXPECT_EQ(m_window->currentFile(), QFileInfo(path).canonicalFilePath());
    EXPECT_EQ(m_window->userFriendlyCurrentFile(), QStringLiteral("plan.dwg"));

    user->SetUseFullPath(1000);
    m_window->setCurrentFile(path, true);
    EXPECT_EQ(m_window->windowTitle(), path + QStringLiteral("[*]- Read Only"));

    // A file that does not exist is remembered by its name.
    m_window->setCurrentFile(QStringLiteral("/nowhere/else.dwg"), false);
    EXPECT_EQ(m_window->currentFile(), QStringLiteral("else.dwg"));
}

TEST_F(DocumentWindowTest, TheSubWindowTakesTheTitleAndFilePath)
{
    QWidget holder;
    m_window->setParent(&holder);
    const QString path = file(QStringLiteral("site.dxf"));
    m_window->setCurrentFile(path, false);
    EXPECT_EQ(holder.windowTitle(), m_window->windowTitle());
    EXPECT_EQ(holder.windowFilePath(), QFileInfo(path).canonicalFilePath());
    m_window->setParent(nullptr);
}

TEST(DocumentWindowView, KindFollowsTheRenderEngine)
{
    struct Case
    {
        short engine;
        bool topLevel;
        int options;
        int kind;
    };
    const Case cases[] = {
        {1, false, 0, 1},  {2, false, 0, 2},   {5, false, 0, 2}, {2, false, 2, 3},
        {5, false, 3, 3},  {2, true, 2, 2},    {3, false, 2, 257}, {0, false, 0, 1},
        {4, false, 2, 1},  {-1, true, 0, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CTqDocumentWindow::DisplayContextKind(c.engine, c.topLevel, c.options), c.kind)
            << c.engine << " " << c.topLevel << " " << c.options;
}

TEST_F(DocumentWindowTest, DroppedFilesBecomeTheirCommands)
{
    struct Case
    {
        QString name;
        std::string command;
    };
    const Case cases[] = {
        {QStringLiteral("photo.PNG"), "5005:_EDITIMAGE 5005:_Attach 5005:%1 5000"},
        {QStringLiteral("scan.jpeg"), "5005:_EDITIMAGE 5005:_Attach 5005:%1 5000"},
        {QStringLiteral("survey.dgn"), "5005:_-ATTACHDGN 5005:%1 5000"},
        {QStringLiteral("setup.scr"), "5005:_LOADSCRIPT 5005:%1 5000"},
        {QStringLiteral("record.mcr"), "5005:_LOADSCRIPT 5005:%1 5000"},
        {QStringLiteral("door.dwg"), "5005:_-INSERTBLOCK 5005:%1 5000"},
        {QStringLiteral("tools.lsp"), "5005:(LOAD \"%1\")\n 5000"},
    };
    for (const Case& c : cases)
    {
        m_bridge.sent.clear();
        const QString path = file(c.name);
        EXPECT_TRUE(dragEnters({path})) << c.name.toStdString();
        EXPECT_TRUE(dropFiles({path})) << c.name.toStdString();
        ASSERT_EQ(m_bridge.sent.size(), 1u) << c.name.toStdString();
        EXPECT_EQ(m_bridge.sent[0].document, m_document);
        EXPECT_TRUE(m_bridge.sent[0].hiddenCommandsNotAllowed);
        EXPECT_EQ(m_bridge.sent[0].chain,
                  QString::fromStdString(c.command).arg(QFileInfo(path).absoluteFilePath())
                      .toStdString());
    }
}

TEST_F(DocumentWindowTest, ADroppedLispFileNameCannotBreakOutOfItsString)
{
    QDir(m_folder.path()).mkpath(QStringLiteral("a\\b"));
    const QString path = file(QStringLiteral("a\\b/x\") (command \"_ERASE\" \"_ALL\" \"\") (\".lsp"));
    ASSERT_TRUE(dropFiles({path}));
    ASSERT_EQ(m_bridge.sent.size(), 1u);
    QString expected = QFileInfo(path).absoluteFilePath();
    expected.replace(QLatin1String("\\"), QLatin1String("\\\\"));
    expected.replace(QLatin1String("\""), QLatin1String("\\\""));
    EXPECT_EQ(m_bridge.sent[0].chain,
              "5005:(LOAD \"" + expected.toStdString() + "\")\n 5000");
}

TEST_F(DocumentWindowTest, DragsOfOtherFilesAndDropsOfSeveralFilesInsertNothing)
{
    const QString text = file(QStringLiteral("notes.txt"));
    const QString first = file(QStringLiteral("one.dwg"));
    const QString second = file(QStringLiteral("two.png"));
    EXPECT_FALSE(dragEnters({text}));
    EXPECT_FALSE(dragEnters({m_folder.filePath(QStringLiteral("missing.dwg"))}));
    EXPECT_FALSE(dragEnters({}));
    // The check passes at the first file it takes.
    EXPECT_TRUE(dragEnters({text, first}));

    EXPECT_TRUE(dragEnters({first, second}));
    EXPECT_FALSE(dropFiles({first, second}));
    EXPECT_FALSE(dropFiles({}));
    EXPECT_TRUE(m_bridge.sent.empty());
}

TEST_F(DocumentWindowTest, DroppedGeometryIsTakenOnlyFromADragThisProcessPrepared)
{
    const QString drawing = file(QStringLiteral("drag.dwg"));
    QMimeData foreign;
    foreign.setText(QStringLiteral("._dropgeometry"));
    foreign.setUrls({QUrl::fromLocalFile(drawing)});
    // Another program's drag may carry any number where an address would be.
    foreign.setData(QStringLiteral("DATABASE"), QByteArray("140737488355328"));
    foreign.setData(QLatin1String(CTqDragSessions::kTokenFormat), QByteArray("0123456789abcdef"));
    EXPECT_FALSE(drop(foreign));
    EXPECT_TRUE(m_bridge.sent.empty());

    const QString token = CTqDragSessions::Register(nullptr, drawing);
    QMimeData own;
    own.setText(QStringLiteral("._DROPGEOMETRY"));
    own.setUrls({QUrl::fromLocalFile(drawing)});
    CTqDragSessions::SetToken(&own, token);
    EXPECT_FALSE(drop(own, Qt::MoveAction));
    ASSERT_EQ(m_bridge.sent.size(), 1u);
    EXPECT_FALSE(m_bridge.sent[0].hiddenCommandsNotAllowed);
    EXPECT_EQ(m_bridge.sent[0].chain, "5005:._DROPGEOMETRY  5005:" + drawing.toStdString() +
                                          " 5009 5005:MOVE 5005: " + token.toStdString() +
                                          " 5000");
}

TEST_F(DocumentWindowTest, CloseButtonActivatesAnInactiveDrawingAndClosesTheActiveOne)
{
    CTqDocumentImpl* other = addDocument(7);
    // Each close goes to the drawing active at the time, as a command sent to it; the
    // window itself stays.
    const struct
    {
        const char* name;
        CTqDocumentImpl* active;
        const char* chain;
    } closes[] = {
        {"this window's drawing is inactive", other,
         "-5002 -5002 5005:_SETACTIVEDOCUMENT 5005:_NU 5005:4 5000"},
        {"this window's drawing is active", m_document, "-5002 -5002 5005:_CLOSE 5000"},
    };
    for (size_t i = 0; i < std::size(closes); ++i)
    {
        SCOPED_TRACE(closes[i].name);
        activate(closes[i].active);
        QCloseEvent close;
        QCoreApplication::sendEvent(m_window, &close);
        EXPECT_FALSE(close.isAccepted());
        ASSERT_EQ(m_bridge.sent.size(), i + 1);
        EXPECT_EQ(m_bridge.sent[i].document, closes[i].active);
        EXPECT_EQ(m_bridge.sent[i].chain, closes[i].chain);
    }
}

TEST_F(DocumentWindowTest, LayoutPlacesTabsScrollBarsAndViewAndSurvivesNarrowWindows)
{
    CTqPreferencesDisplay* display =
        m_services.profiles.ProfileGetCurrent()->GetPreferences()->Display();
    display->SetDisplayScrollBars(true);
    display->SetDisplayLayoutTabs(true);
    m_window->resize(900, 600);
    m_window->ShowScrollBars(true);
    const int S = m_window->GetVerticalScroller()->width();
    ASSERT_GT(S, 0);
    EXPECT_EQ(m_window->GetVerticalScroller()->geometry(), QRect(900 - S, 0, S, 600 - S));
    EXPECT_EQ(m_window->GetHorizontalScroller()->geometry(),
              QRect(600, 600 - S, 900 - S - 600, S));
    EXPECT_EQ(m_window->GetOverallWindow()->geometry(), QRect(0, 0, 900 - S, 600 - S));
    EXPECT_EQ(m_window->GetTabBar()->geometry().topLeft(), QPoint(0, 600 - S));
    EXPECT_EQ(m_window->GetHorizontalScroller()->pageStep(),
              int(30.0 * (600 - S) / (900 - S - 600)));

    // So narrow that nothing is left beside the tabs: no division by zero or less.
    for (const int width : {3 * S, 3 * S - 1, S, 1})
    {
        m_window->resize(width, 200);
        m_window->ArrangeWindows();
        EXPECT_GE(m_window->GetHorizontalScroller()->pageStep(), 0) << width;
    }

    display->SetDisplayScrollBars(false);
    display->SetDisplayLayoutTabs(false);
    m_window->resize(900, 600);
    m_window->ShowScrollBars(false);
    m_window->ShowTabBar(false);
    EXPECT_TRUE(m_window->GetHorizontalScroller()->isHidden());
    EXPECT_TRUE(m_window->GetTabBar()->isHidden());
    EXPECT_EQ(m_window->GetOverallWindow()->geometry(), QRect(0, 0, 900, 600));
}

TEST_F(DocumentWindowTest, DisplayPreferencesReachEveryOpenWindow)
{
    CTqDocumentWindow* other = addDocument(5)->GetTqDocumentWindow();
    ASSERT_NE(other, nullptr);
    CTqPreferencesDisplay* display =
        m_services.profiles.ProfileGetCurrent()->GetPreferences()->Display();
    for (const bool shown : {false, true})
    {
        display->SetDisplayScrollBars(shown);
        display->SetDisplayLayoutTabs(shown);
        for (CTqDocumentWindow* window : {m_window, other})
        {
            EXPECT_EQ(window->GetHorizontalScroller()->isHidden(), !shown);
            EXPECT_EQ(window->GetVerticalScroller()->isHidden(), !shown);
            EXPECT_EQ(window->GetTabBar()->isHidden(), !shown);
        }
    }
}

TEST_F(DocumentWindowTest, ScrollHereTakesTheValueUnderThePointer)
{
    m_window->resize(600, 400);
    m_window->ArrangeWindows();
    QScrollBar* bar = m_window->GetVerticalScroller();
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 1000);
    EXPECT_EQ(bar->value(), 500);
    EXPECT_EQ(CTqDocumentWindow::PixelPosToRangeValue(bar, -50), 0);
    EXPECT_EQ(CTqDocumentWindow::PixelPosToRangeValue(bar, bar->height() + 50), 1000);
    const int middle = CTqDocumentWindow::PixelPosToRangeValue(bar, bar->height() / 2);
    EXPECT_GT(middle, 300);
    EXPECT_LT(middle, 700);
}

TEST_F(DocumentWindowTest, RebuildsTabsOnlyWithADrawingAndStartsWithTheModelTab)
{
    EXPECT_EQ(m_window->GetTabBar()->count(), 1);
    EXPECT_EQ(m_window->GetTabBar()->tabText(0), QStringLiteral("Model"));
    m_window->UpdateLayoutTabs();
    EXPECT_EQ(m_window->GetTabBar()->count(), 0);
}

TEST(LayoutTabNames, LongNamesAreCutAfterThirtyOneCharacters)
{
    const QString thirty(30, QLatin1Char('a'));
    EXPECT_EQ(CTqTabBar::ShownLayoutName(thirty), thirty);
    EXPECT_EQ(CTqTabBar::ShownLayoutName(thirty + QLatin1Char('b')),
              thirty + QStringLiteral("b..."));
    EXPECT_EQ(CTqTabBar::ShownLayoutName(thirty + QStringLiteral("bcdefghij")),
              thirty + QStringLiteral("b..."));
}

class DragSessionsTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        CTqDragSessions::EndAll();
        CTqDragSessions::EndDragOver();
    }
    QString file(const QString& name)
    {
        QFile out(m_folder.filePath(name));
        out.open(QIODevice::WriteOnly);
        return out.fileName();
    }
    QTemporaryDir m_folder;
};

TEST_F(DragSessionsTest, TemporaryDrawingsGoWhenTheDragEndsOrTheNextOneIsPrepared)
{
    const QString first = file(QStringLiteral("first.dwg"));
    const QString second = file(QStringLiteral("second.dwg"));
    const QString firstToken = CTqDragSessions::Register(nullptr, first);
    EXPECT_EQ(firstToken.size(), 32);
    const QString secondToken = CTqDragSessions::Register(nullptr, second);
    EXPECT_NE(firstToken, secondToken);
    EXPECT_FALSE(QFile::exists(first));
    EXPECT_TRUE(QFile::exists(second));

    QMimeData data;
    CTqDragSessions::SetToken(&data, firstToken);
    EXPECT_TRUE(CTqDragSessions::TokenOf(&data).isEmpty());
    CTqDragSessions::SetToken(&data, secondToken);
    EXPECT_EQ(CTqDragSessions::TokenOf(&data), secondToken);
    // The source drawing is given only while an open document holds it.
    EXPECT_EQ(CTqDragSessions::SourceOf(secondToken), nullptr);

    CTqDragSessions::End(secondToken);
    EXPECT_FALSE(QFile::exists(second));
    EXPECT_TRUE(CTqDragSessions::TokenOf(&data).isEmpty());
}

TEST_F(DragSessionsTest, ADraggedFileIsLoadedOncePerDrag)
{
    int loads = 0;
    const auto failing = [&loads](const QString&) -> OdDbDatabasePtr
    {
        ++loads;
        throw std::runtime_error("not a drawing");
    };
    for (int repaint = 0; repaint < 3; ++repaint)
        EXPECT_TRUE(CTqDragSessions::DraggedDrawing(QStringLiteral("/x/a.dwg"), failing).isNull());
    EXPECT_EQ(loads, 1);
    CTqDragSessions::DraggedDrawing(QStringLiteral("/x/b.dwg"), failing);
    EXPECT_EQ(loads, 2);
    CTqDragSessions::EndDragOver();
    CTqDragSessions::DraggedDrawing(QStringLiteral("/x/b.dwg"), failing);
    EXPECT_EQ(loads, 3);
}

} // namespace
