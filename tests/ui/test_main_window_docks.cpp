// The main window's program docks: the four made at construction, adding, reusing and
// removing docks, their saved state, size pinning, the command-window close question
// and hiding the floating palettes.

#include "UiTestSupport.h"

#include "commands/TqCommandWindow.h"
#include "commands/TqOptionToolBar.h"
#include "customization/TqUIImpl.h"
#include "ui/TqDockWidgetWin.h"
#include "ui/TqMatrixToolbar.h"
#include "ui/TqMenuBarImpl.h"
#include "ui/TqStatusBarImpl.h"

#include <Tq/StandInHooks.h>
#include <TqCommandsBase/CTqPropertiesWindow.h>

#include <QApplication>
#include <QDataStream>
#include <QImage>
#include <QIODevice>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>

namespace
{

class MainWindowDocks : public MainWindowFixture
{
protected:
    CTqDockWidgetWin* dock(const char* name) const
    {
        return m_window->findChild<CTqDockWidgetWin*>(QLatin1String(name),
                                                      Qt::FindDirectChildrenOnly);
    }
};

TEST_F(MainWindowDocks, ConstructionMakesTheFourDocksInTheirAreas)
{
    struct Expected
    {
        const char* name;
        QWidget* content;
        Qt::DockWidgetArea area;
        Qt::DockWidgetAreas allowed;
        QSize minimum;
        int index;
    };
    const Expected expected[] = {
        {"PropertyWindow", m_window->GetPropertiesWindow(), Qt::RightDockWidgetArea,
         Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea, QSize(174, 142), 0},
        {"CommandWindow", m_window->GetCommandWindow(), Qt::BottomDockWidgetArea,
         Qt::TopDockWidgetArea | Qt::BottomDockWidgetArea, QSize(344, 20), 1},
        {"OptionToolBar", m_window->GetOptionToolBar(), Qt::TopDockWidgetArea,
         Qt::TopDockWidgetArea, QSize(0, 0), 2},
        {"MatrixToolbarWindow", m_window->GetMatrixToolbar(), Qt::LeftDockWidgetArea,
         Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea, QSize(0, 0), 3},
    };
    EXPECT_EQ(m_window->objectName(), QStringLiteral("MainWindow"));
    ASSERT_EQ(m_window->GetDockWidgetList().size(), 4u);
    for (const Expected& e : expected)
    {
        CTqDockWidgetWin* found = dock(e.name);
        ASSERT_NE(found, nullptr) << e.name;
        EXPECT_EQ(found->widget(), e.content) << e.name;
        EXPECT_EQ(m_window->dockWidgetArea(found), e.area) << e.name;
        EXPECT_EQ(found->allowedAreas(), e.allowed) << e.name;
        EXPECT_EQ(found->minimumSize(), e.minimum) << e.name;
        EXPECT_EQ(found->property("index").toInt(), e.index) << e.name;
        EXPECT_TRUE(found->isHidden()) << e.name;
    }
    EXPECT_EQ(m_window->statusBar(), m_window->GetStatusBarImpl());
    EXPECT_EQ(m_window->GetStatusBar(), m_window->GetStatusBarImpl());
    EXPECT_EQ(m_window->menuBar(), m_window->GetMenuBar());
    EXPECT_TRUE(m_window->GetPropertiesWindow()->IsDisabledOnCommand());
    EXPECT_FALSE(m_window->GetMatrixToolbar()->IsDisabledOnCommand());
    EXPECT_NE(m_window->GetWorkspace(), nullptr);
    EXPECT_TRUE(m_window->acceptDrops());
    EXPECT_EQ(m_window->findChild<QDockWidget*>(QStringLiteral("OptionsWidget")), nullptr);
}

TEST_F(MainWindowDocks, SeparatorsAreThreeLightGreyPixelsAndTheRestKeepsItsStyle)
{
    QStyle* style = m_window->style();
    EXPECT_EQ(style->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, m_window.get()), 3);
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        QStyleOption option;
        option.rect = QRect(0, 0, 3, 10);
        style->drawPrimitive(QStyle::PE_IndicatorDockWidgetResizeHandle, &option, &painter,
                             m_window.get());
    }
    EXPECT_EQ(image.pixel(1, 5), qRgb(220, 220, 220));
    EXPECT_EQ(image.pixel(5, 5), qRgb(0, 0, 0)) << "only the separator's own rectangle";
    const QStyle* application = QApplication::style();
    EXPECT_EQ(style->pixelMetric(QStyle::PM_ToolBarIconSize, nullptr, m_window.get()),
              application->pixelMetric(QStyle::PM_ToolBarIconSize, nullptr, m_window.get()));

    // The window's own style reaches no further than the window: a widget put into it
    // keeps the application's style unless it was given one of its own.
    auto* late = new QWidget;
    ASSERT_NE(m_window->AddDockableWidget(late, Qt::LeftDockWidgetArea, Qt::LeftDockWidgetArea,
                                          CTqString(L"Late"), CTqString(L"LateDock"), -1, -1, -1,
                                          -1, -1, -1, false),
              nullptr);
    for (QWidget* child : m_window->findChildren<QWidget*>())
    {
        if (!child->testAttribute(Qt::WA_SetStyle))
            EXPECT_EQ(child->style(), application) << child->metaObject()->className();
    }
}

TEST_F(MainWindowDocks, AddingUnderAKnownNameReusesTheDock)
{
    QWidget first;
    auto* second = new QWidget;
    QWidget* made = m_window->AddDockableWidget(
        &first, Qt::LeftDockWidgetArea, Qt::LeftDockWidgetArea, CTqString(L"One"),
        CTqString(L"Palette"), -1, -1, -1, -1, -1, -1, false);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->property("index").toInt(), 4);
    QWidget* again = m_window->AddDockableWidget(
        second, Qt::RightDockWidgetArea, Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea,
        CTqString(L"Two"), CTqString(L"Palette"), -1, -1, -1, -1, -1, -1, false);
    EXPECT_EQ(again, made);
    auto* reused = qobject_cast<CTqDockWidgetWin*>(again);
    ASSERT_NE(reused, nullptr);
    EXPECT_EQ(reused->widget(), second);
    EXPECT_EQ(reused->windowTitle(), QStringLiteral("Two"));
    EXPECT_EQ(reused->allowedAreas(), Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    EXPECT_EQ(m_window->GetDockWidgetList().size(), 5u);
    first.setParent(nullptr);
}

TEST_F(MainWindowDocks, EmptyNameWarnsAndNullWidgetMakesNoDock)
{
    auto* palette = new QWidget;
    QWidget* made = m_window->AddDockableWidget(palette, Qt::LeftDockWidgetArea,
                                                Qt::LeftDockWidgetArea, CTqString(L"Layers"),
                                                CTqString(L""), -1, -1, -1, -1, -1, -1, false);
    EXPECT_NE(made, nullptr);
    ASSERT_EQ(m_services.boxes.size(), 1);
    EXPECT_EQ(m_services.boxes[0].text,
              QStringLiteral("Object name is empty for Layers Docking Widget"));
    EXPECT_EQ(m_services.boxes[0].caption, QCoreApplication::applicationName());
    EXPECT_EQ(m_services.boxes[0].flags, 48u);

    EXPECT_EQ(m_window->AddDockableWidget(nullptr, Qt::LeftDockWidgetArea, Qt::LeftDockWidgetArea,
                                          CTqString(L"None"), CTqString(L"Nothing"), -1, -1, -1, -1,
                                          -1, -1, false),
              nullptr);
    EXPECT_EQ(m_window->GetDockWidgetList().size(), 5u);
}

TEST_F(MainWindowDocks, DefaultSizeAndSizeLimitsApplyWithoutSavedState)
{
    auto* palette = new QWidget;
    QWidget* made = m_window->AddDockableWidget(
        palette, Qt::LeftDockWidgetArea, Qt::LeftDockWidgetArea, CTqString(L"Sized"),
        CTqString(L"Sized"), 50, 40, 900, 800, 300, 200, true);
    CTqDockWidgetImpl* sized = m_window->GetDockWidget(made);
    ASSERT_NE(sized, nullptr);
    EXPECT_EQ(made->size(), QSize(300, 200));
    EXPECT_TRUE(sized->GetForceVisible());
    EXPECT_EQ(palette->minimumSize(), QSize(50, 40));
    EXPECT_EQ(palette->maximumSize(), QSize(900, 800));
    // Pinned by the resize until the posted event puts the stored limits back.
    EXPECT_EQ(made->maximumSize(), QSize(300, 200));
    settle();
    EXPECT_EQ(made->minimumSize(), QSize(50, 40));
    EXPECT_EQ(made->maximumSize(), QSize(900, 800));
}

TEST_F(MainWindowDocks, SavedStateOfTheProfileWinsOverDefaults)
{
    QByteArray state;
    {
        QDataStream stream(&state, QIODevice::WriteOnly);
        stream << false << false << qint32(0) << qint32(0) << qint32(222) << qint32(111) << true;
    }
    GetTqUIImpl()->SetDockState(CTqString(L"Kept"), state);
    QWidget* made = m_window->AddDockableWidget(new QWidget, Qt::LeftDockWidgetArea,
                                                Qt::LeftDockWidgetArea, CTqString(L"Kept"),
                                                CTqString(L"Kept"), -1, -1, -1, -1, 300, 200, true);
    CTqDockWidgetImpl* kept = m_window->GetDockWidget(made);
    EXPECT_EQ(made->size(), QSize(222, 111));
    EXPECT_FALSE(kept->GetForceVisible());
    EXPECT_TRUE(kept->IsOnTop());
    EXPECT_EQ(made->property("on_top").toBool(), true);
    GetTqUIImpl()->SetDockState(CTqString(L"Kept"), QByteArray());
}

TEST_F(MainWindowDocks, StateRoundTripsAndBadRecordsAreRefused)
{
    showWindow();
    CTqDockWidgetWin* properties = dock("PropertyWindow");
    properties->setVisible(true);
    settle();
    properties->Resize(210, 260);
    QByteArray state = properties->SaveState();
    ASSERT_EQ(state.size(), CTqDockWidgetImpl::kStateSize);

    properties->setFloating(true);
    properties->Resize(400, 300);
    settle();
    EXPECT_TRUE(properties->RestoreState(state));
    settle();
    EXPECT_FALSE(properties->isFloating());
    EXPECT_EQ(properties->GetRememberedWidth(), 210);
    EXPECT_EQ(properties->GetRememberedHeight(), 260);

    // Docked and restored as docked: it is not hidden and shown again on the way.
    {
        int hidden = 0;
        const QMetaObject::Connection watch =
            QObject::connect(properties, &QDockWidget::visibilityChanged,
                             [&hidden](bool visible) { hidden += visible ? 0 : 1; });
        EXPECT_TRUE(properties->RestoreState(state));
        settle();
        QObject::disconnect(watch);
        EXPECT_EQ(hidden, 0);
        EXPECT_FALSE(properties->isFloating());
    }

    // Floating record: floats again at the saved place and size.
    properties->setFloating(true);
    properties->move(40, 50);
    properties->Resize(333, 222);
    settle();
    QByteArray floating = properties->SaveState();
    properties->setFloating(false);
    settle();
    EXPECT_TRUE(properties->RestoreState(floating));
    EXPECT_TRUE(properties->isFloating());
    EXPECT_EQ(properties->size(), QSize(333, 222));

    QByteArray truncated = state.left(10);
    QByteArray longer = state + QByteArray(1, '\0');
    QByteArray zeroSize;
    {
        QDataStream stream(&zeroSize, QIODevice::WriteOnly);
        stream << true << false << qint32(0) << qint32(0) << qint32(0) << qint32(0) << false;
    }
    for (QByteArray* bad : {&truncated, &longer, &zeroSize})
    {
        EXPECT_FALSE(properties->RestoreState(*bad));
        EXPECT_EQ(properties->size(), QSize(333, 222));
    }
}

TEST_F(MainWindowDocks, ClosingTheCommandWindowWithADocumentAsksFirst)
{
    openDocument();
    showWindow();
    CTqDockWidgetWin* command = dock("CommandWindow");
    command->setVisible(true);
    settle();
    ASSERT_TRUE(command->isVisible());

    standin::kernel::messageBoxAnswers().push(QMessageBox::Cancel);
    EXPECT_FALSE(command->close());
    EXPECT_TRUE(command->isVisible());
    EXPECT_TRUE(m_services.written.isEmpty());

    standin::kernel::messageBoxAnswers().push(QMessageBox::Ok);
    EXPECT_TRUE(command->close());
    EXPECT_FALSE(command->isVisible());
    EXPECT_EQ(m_services.written,
              QStringList{QStringLiteral("\"Command Window\" palette closed ")});
}

TEST_F(MainWindowDocks, OtherPalettesAndNoDocumentCloseAtOnce)
{
    showWindow();
    CTqDockWidgetWin* command = dock("CommandWindow");
    command->setVisible(true);
    settle();
    EXPECT_TRUE(command->close());
    EXPECT_FALSE(command->isVisible());

    openDocument();
    CTqDockWidgetWin* properties = dock("PropertyWindow");
    properties->setVisible(true);
    settle();
    EXPECT_TRUE(properties->close());
    EXPECT_EQ(m_services.written.size(), 2);
    EXPECT_EQ(m_services.written.back(), QStringLiteral("\"Properties\" palette closed "));
}

TEST_F(MainWindowDocks, ShowRequestsWaitForAVisibleWindowAndNoSeparatorDrag)
{
    CTqDockWidgetWin* properties = dock("PropertyWindow");
    properties->setVisible(true);
    EXPECT_FALSE(properties->isVisible());

    showWindow();
    const QPoint inside(2, 2);
    QMouseEvent press(QEvent::MouseButtonPress, inside, m_window->mapToGlobal(inside),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_window.get(), &press);
    EXPECT_TRUE(m_window->IsSeparatorMoving());
    properties->setVisible(true);
    EXPECT_FALSE(properties->isVisible());

    QMouseEvent release(QEvent::MouseButtonRelease, inside, m_window->mapToGlobal(inside),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_window.get(), &release);
    EXPECT_FALSE(m_window->IsSeparatorMoving());
    properties->setVisible(true);
    EXPECT_TRUE(properties->isVisible());
}

// Floated from a main window as wide as its screen but further right, the command window
// opens inside the screen, not past its edge.
TEST_F(MainWindowDocks, AFloatedCommandWindowOpensInsideItsScreen)
{
    showWindow();
    const QRect room = m_window->screen()->availableGeometry();
    m_window->setGeometry(room.left() + 200, room.top() + 20, room.width(), room.height() - 40);
    settle();
    CTqDockWidgetWin* command = dock("CommandWindow");
    command->setVisible(true);
    settle();
    ASSERT_GT(QRect(command->mapToGlobal(QPoint(0, 0)), command->size()).right(), room.right());
    command->setFloating(true);
    settle();
    EXPECT_TRUE(command->isFloating());
    EXPECT_TRUE(room.contains(command->frameGeometry()))
        << command->frameGeometry().x() << "," << command->frameGeometry().y() << " "
        << command->frameGeometry().width() << "x" << command->frameGeometry().height();
    EXPECT_GT(command->width(), 0);
}

TEST_F(MainWindowDocks, AHiddenPaletteComesBackAtItsSize)
{
    showWindow();
    CTqDockWidgetWin* properties = dock("PropertyWindow");
    properties->setVisible(true);
    settle();
    const QSize before = properties->size();
    properties->setVisible(false);
    settle();
    EXPECT_EQ(properties->GetRememberedWidth(), before.width());
    properties->setVisible(true);
    settle();
    EXPECT_EQ(properties->size(), before);
}

TEST_F(MainWindowDocks, APaletteShownBesideAnotherBecomesItsTab)
{
    showWindow();
    CTqDockWidgetWin* properties = dock("PropertyWindow");
    properties->setVisible(true);
    settle();
    auto* layers = qobject_cast<CTqDockWidgetWin*>(m_window->AddDockableWidget(
        new QWidget, Qt::RightDockWidgetArea, Qt::RightDockWidgetArea, CTqString(L"Layers"),
        CTqString(L"Layers"), -1, -1, -1, -1, -1, -1, false));
    ASSERT_NE(layers, nullptr);
    QList<bool> joined;
    QObject::connect(layers, &CTqDockWidgetWin::tabified, [&joined](bool b) { joined << b; });
    layers->setVisible(true);
    settle();
    EXPECT_EQ(joined, QList<bool>{true});
    EXPECT_EQ(m_window->tabifiedDockWidgets(layers), QList<QDockWidget*>{properties});
}

TEST_F(MainWindowDocks, HidingPalettesPairsEachHideWithTheNextShow)
{
    showWindow();
    CTqDockWidgetWin* properties = dock("PropertyWindow");
    CTqDockWidgetWin* command = dock("CommandWindow");
    properties->setVisible(true);
    command->setVisible(true);
    settle();
    properties->setFloating(true);
    settle();
    properties->OnVisibilityChanged(true);
    command->OnVisibilityChanged(true);
    ASSERT_TRUE(properties->isVisible());

    m_window->hideApplicationWindows(true);
    EXPECT_FALSE(properties->isVisible());
    // Docked palettes are not separate windows and stay.
    EXPECT_TRUE(command->isVisible());

    m_window->hideApplicationWindows(false);
    EXPECT_TRUE(properties->isVisible());
    properties->setVisible(false);
    m_window->hideApplicationWindows(false);
    EXPECT_FALSE(properties->isVisible());
}

TEST_F(MainWindowDocks, RemovingDetachesWithoutDeleting)
{
    QWidget outsider;
    EXPECT_FALSE(m_window->RemoveDockableWidget(&outsider));
    EXPECT_FALSE(m_window->RemoveDockableWidget(nullptr));

    auto* palette = new QWidget;
    QWidget* made = m_window->AddDockableWidget(palette, Qt::LeftDockWidgetArea,
                                                Qt::LeftDockWidgetArea, CTqString(L"Tmp"),
                                                CTqString(L"Tmp"), -1, -1, -1, -1, -1, -1, false);
    ASSERT_TRUE(m_window->RemoveDockableWidget(made));
    std::unique_ptr<QWidget> owned(made);
    EXPECT_EQ(made->parentWidget(), nullptr);
    EXPECT_EQ(qobject_cast<QDockWidget*>(made)->widget(), nullptr);
    EXPECT_EQ(m_window->GetDockWidgetList().size(), 4u);
    delete palette;
}

TEST_F(MainWindowDocks, ShowOperationsOfTheMainFrame)
{
    showWindow();
    m_window->ShowPropertiesWindow(true);
    EXPECT_TRUE(dock("PropertyWindow")->isVisible());
    m_window->ShowPropertiesWindow(false);
    EXPECT_FALSE(dock("PropertyWindow")->isVisible());
    m_window->ShowCommandWindow(true);
    EXPECT_TRUE(dock("CommandWindow")->isVisible());
    m_window->ShowCommandWindow(false);
    EXPECT_FALSE(dock("CommandWindow")->isVisible());
    m_window->ShowMatrixToolbarWindow(true);
    EXPECT_TRUE(dock("MatrixToolbarWindow")->isVisible());
    m_window->ShowOptionToolbar(true);
    EXPECT_TRUE(dock("OptionToolBar")->isVisible());
    m_window->ShowOptionToolbar(false);
    EXPECT_FALSE(dock("OptionToolBar")->isVisible());
}

} // namespace
