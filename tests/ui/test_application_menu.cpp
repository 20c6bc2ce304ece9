// The application menu's Preferences, About and Quit, full screen, hiding the
// application and the top that floating tool bars keep.

#include "UiTestSupport.h"

#include "customization/TqUIImpl.h"
#include "customization/TqUIToolbarItemImpl.h"
#include "ui/TqCleanScreenCommand.h"
#include "ui/TqDockWidgetImpl.h"
#include "ui/TqToolBarImpl.h"
#include "ui/TqUIMenuMac.h"
#include "ui/TqUIMenuMacNative.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

namespace
{
// Records the command strings that the menu actions send, in the order of sending, instead of
// running them.
class ApplicationMenuServices : public UiSystemServices
{
public:
    QStringList sent;
    bool withSettings = false;
    OdSmartPtr<OdResBuf> SendStringToExecute(const CTqString& text,
                                             const CTqExpressionParserData* settings) override
    {
        sent << text.toQString();
        // Once one call has passed parser settings this stays true, so a single check after
        // several commands covers them all.
        withSettings = withSettings || settings != nullptr;
        return OdSmartPtr<OdResBuf>();
    }
};

// The menu object is one instance shared by the tests, while each test installs it on a menu bar
// of its own that ends with the test. The recording services are in place from SetUp to TearDown.
class ApplicationMenuTest : public ::testing::Test
{
protected:
    void SetUp() override { SetTqSystemServices(&services); }
    void TearDown() override
    {
        // The blocked flag lives in the shared instance. It is reset here too, so that a test that
        // stops halfway does not leave the actions disabled for the next one.
        CTqUIMenuMac::instance()->setBlockAppleMenuActions(false);
        // The services object is a member of this fixture, so the global pointer to it must go
        // before the fixture is destroyed.
        SetTqSystemServices(nullptr);
    }
    static QStringList Titles(const QMenu* menu)
    {
        QStringList titles;
        // Texts come in menu order, so comparing the list checks the order of the entries as well.
        for (const QAction* action : menu->actions())
            titles << action->text();
        return titles;
    }

    ApplicationMenuServices services;
};

// Counts the window-state changes of a window.
class ApplicationMenuStateCounter : public QObject
{
public:
    int changes = 0;

protected:
    // Returning false lets the event go on to the window; true would swallow it.
    bool eventFilter(QObject*, QEvent* event) override
    {
        changes += event->type() == QEvent::WindowStateChange ? 1 : 0;
        return false;
    }
};
} // namespace

TEST_F(ApplicationMenuTest, TheMenuIsBuiltOnceWithItsThreeActions)
{
    CTqUIMenuMac* menus = CTqUIMenuMac::instance();
    // A null menu bar is accepted and installs nothing, so the getters still answer null.
    menus->installMenuShadow(nullptr);
    EXPECT_EQ(menus->GetShadowMenu(), nullptr);
    EXPECT_EQ(menus->getAction(CTqUIMenuMac::kQuitAction), nullptr) << "nothing before install";

    QMenuBar bar;
    menus->installMenuShadow(&bar);
    QMenu* shadow = menus->GetShadowMenu();
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->title(), QStringLiteral("Mac"));
    EXPECT_TRUE(bar.actions().contains(shadow->menuAction()));
    EXPECT_FALSE(shadow->menuAction()->isVisible()) << "no stray title on the bar";
    EXPECT_EQ(Titles(shadow), QStringList({"Preferences", "About", "Quit"}));
    EXPECT_EQ(CTqUIMenuMacNative::instance()->menuShadow(), shadow);

    // The indexes run against the menu order: 0 is Quit, the last entry, and 2 is Preferences, the
    // first. The role matters as much as the text, because Qt uses it on macOS to move an action
    // into the application menu.
    const struct
    {
        int which;
        const char* text;
        QAction::MenuRole role;
    } cases[] = {{0, "Quit", QAction::QuitRole},
                 {1, "About", QAction::AboutRole},
                 {2, "Preferences", QAction::PreferencesRole}};
    for (const auto& c : cases)
    {
        QAction* action = menus->getAction(c.which);
        ASSERT_NE(action, nullptr) << c.which;
        EXPECT_EQ(action->text(), QString::fromLatin1(c.text));
        EXPECT_EQ(action->menuRole(), c.role);
    }
    // 3 and -1 lie just outside the range 0 to 2 at either end, and both give null.
    EXPECT_EQ(menus->getAction(3), nullptr);
    EXPECT_EQ(menus->getAction(-1), nullptr);

    // The first bar is still alive here, so the shadow menu stays on it and the other bar receives
    // no action.
    QMenuBar other;
    menus->installMenuShadow(&other);
    EXPECT_EQ(menus->GetShadowMenu(), shadow) << "a second install changes nothing";
    EXPECT_TRUE(other.actions().isEmpty());
}

TEST_F(ApplicationMenuTest, EachActionSendsItsCommandWithTheTrailingBlank)
{
    QMenuBar bar;
    CTqUIMenuMac* menus = CTqUIMenuMac::instance();
    menus->installMenuShadow(&bar);
    menus->getAction(CTqUIMenuMac::kPreferencesAction)->trigger();
    menus->getAction(CTqUIMenuMac::kAboutAction)->trigger();
    menus->getAction(CTqUIMenuMac::kQuitAction)->trigger();
    // The strings must match to the last character, including the blank at the end. About has a
    // leading apostrophe and no ^C^C, unlike the other two.
    EXPECT_EQ(services.sent, QStringList({"^C^C_OPTIONS ", "'_ABOUT ", "^C^C_EXIT "}));
    EXPECT_FALSE(services.withSettings) << "sent with no parser settings";
}

TEST_F(ApplicationMenuTest, BlockedActionsAreDisabledAlsoWhenInstalledLater)
{
    CTqUIMenuMac* menus = CTqUIMenuMac::instance();
    // The flag is set before any action exists, so install has to apply it to the actions it
    // creates. Clearing it afterwards must reach the actions already on the bar.
    menus->setBlockAppleMenuActions(true);
    QMenuBar bar;
    menus->installMenuShadow(&bar);
    for (int which : {0, 1, 2})
        EXPECT_FALSE(menus->getAction(which)->isEnabled()) << which;
    menus->setBlockAppleMenuActions(false);
    for (int which : {0, 1, 2})
        EXPECT_TRUE(menus->getAction(which)->isEnabled()) << which;
    EXPECT_FALSE(menus->areAppleMenuActionsBlocked());
}

TEST_F(ApplicationMenuTest, TheMenuComesBackWhenTheBarIsRebuilt)
{
    QMenuBar bar;
    CTqUIMenuMac* menus = CTqUIMenuMac::instance();
    menus->installMenuShadow(&bar);
    // clear() takes the shadow menu's action off the bar together with everything else, as a
    // rebuild of the menus does. Once events have been processed the bar holds two actions: File
    // and, behind it, the shadow menu, hidden again.
    bar.clear();
    bar.addMenu(QStringLiteral("File"));
    QCoreApplication::processEvents();
    ASSERT_EQ(bar.actions().size(), 2);
    EXPECT_EQ(bar.actions().back(), menus->GetShadowMenu()->menuAction());
    EXPECT_FALSE(bar.actions().back()->isVisible());
}

TEST(ApplicationMenuNative, FullScreenSwitchesOnlyWhenTheStateDiffers)
{
    QMainWindow window;
    // The window starts maximised so that the last check can tell a return to the earlier state
    // from a plain return to normal size.
    window.showMaximized();
    ApplicationMenuStateCounter counter;
    // Installed after showMaximized(), so changes are counted from here on.
    window.installEventFilter(&counter);
    CTqUIMenuMacNative* native = CTqUIMenuMacNative::instance();

    // The result says whether a switch took place; false therefore means that the window already
    // was in the wanted state, not that something failed.
    EXPECT_FALSE(native->fullscreen(window, false)) << "not in full screen: nothing to do";
    EXPECT_EQ(counter.changes, 0);
    EXPECT_TRUE(native->fullscreen(window, true));
    EXPECT_TRUE(window.isFullScreen());
    // One switch may bring more than one state event, so the count is required to be above zero
    // and then kept as the mark for the next call.
    const int afterOn = counter.changes;
    EXPECT_GT(afterOn, 0);
    EXPECT_FALSE(native->fullscreen(window, true)) << "already in full screen";
    EXPECT_EQ(counter.changes, afterOn);
    EXPECT_TRUE(native->fullscreen(window, false));
    EXPECT_FALSE(window.isFullScreen());
    EXPECT_TRUE(window.windowState().testFlag(Qt::WindowMaximized)) << "maximised again";
}

TEST(ApplicationMenuNative, HidingTheApplicationHidesItsWindows)
{
    QMainWindow window;
    // A tool window without a parent has no tie to the main window that is passed to hideApp, so
    // hiding it shows that the call reaches the application's other windows.
    QWidget palette(nullptr, Qt::Tool);
    window.show();
    palette.show();
    CTqUIMenuMacNative::instance()->hideApp(window);
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(palette.isVisible());
}

TEST(ApplicationMenuNative, ActivityAndTheTopOfTheScreen)
{
    CTqUIMenuMacNative* native = CTqUIMenuMacNative::instance();
    // Whether the application is active depends on the platform the test runs on, so the expected
    // value is taken from Qt instead of being fixed.
    EXPECT_EQ(native->isMacMenuVisible(),
              QGuiApplication::applicationState() == Qt::ApplicationActive);
    EXPECT_EQ(CTqUIMenuMac::instance()->isMacMenuVisible(), native->isMacMenuVisible());
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    // The height is the top edge of the area left free on the primary screen: if that area starts
    // at y = 25 the result is 25, and with nothing reserved at the top of a screen at y = 0 it is
    // 0.
    EXPECT_EQ(native->menuBarHeight(), screen->availableGeometry().top());
}

TEST(ApplicationMenuNative, AFloatingToolBarStaysBelowTheTopAndKeepsItsPlace)
{
    // Declared before the bar that is given its address, so it is destroyed after the bar.
    CTqUIToolbarItemImpl item(CTqString(L"T"), CTqString(L"T"), CTqString(L"ACAD_T"));
    CTqToolBarImpl bar(nullptr, &item);
    bar.show();
    ASSERT_TRUE(bar.isFloating());
    const int top = CTqUIMenuMacNative::instance()->menuBarHeight();

    // With a top of 25 the first target is y = 65 and is kept as it is; the second is y = -35 and
    // is raised to 25, while x stays 50.
    const struct
    {
        QPoint to;
        QPoint kept;
    } cases[] = {{QPoint(30, top + 40), QPoint(30, top + 40)},
                 {QPoint(50, top - 60), QPoint(50, top)}};
    for (const auto& c : cases)
    {
        bar.move(c.to);
        QCoreApplication::processEvents();
        // The place is read from the item, so a move by hand must also be stored there and not
        // just shown on the screen.
        EXPECT_EQ(QPoint(item.GetDefXLocation(), item.GetDefYLocation()), c.kept) << c.to.y();
        EXPECT_GE(bar.pos().y(), top);
    }
}

namespace
{
// The commands are local variables in the test, so reference counting must do nothing: a count
// that reached zero must not delete them.
class ApplicationMenuCleanScreen : public CTqCleanScreenCommand
{
public:
    explicit ApplicationMenuCleanScreen(bool on) : CTqCleanScreenCommand(on) {}
    void addRef() override {}
    void release() override {}
};

// Clean screen keeps the docks' states in the process-wide UI manager: they go with
// the test, so that later main windows start from their defaults.
class ApplicationMenuCleanScreenTest : public MainWindowFixture
{
protected:
    void TearDown() override
    {
        // The docks are listed by the window, so this has to run before the base tear-down.
        for (CTqDockWidgetImpl* dock : m_window->GetDockWidgetList())
            GetTqUIImpl()->SetDockState(dock->GetObjectName(), QByteArray());
        MainWindowFixture::TearDown();
    }
};
} // namespace

TEST_F(ApplicationMenuCleanScreenTest, TheCommandsPutTheMainWindowIntoFullScreenAndBack)
{
    showWindow();
    ApplicationMenuCleanScreen on(true);
    ApplicationMenuCleanScreen off(false);
    // The local name has no underscore and the global name has one; one command of the pair is
    // checked for each.
    EXPECT_EQ(on.localName(), OdString(L"CLEANSCREENON"));
    EXPECT_EQ(off.globalName(), OdString(L"_CLEANSCREENOFF"));

    // Both commands are executed with a null context.
    on.execute(nullptr);
    EXPECT_TRUE(GetTqUIImpl()->GetCleanScreenState());
    EXPECT_TRUE(m_window->isFullScreen());
    // A command that toggled would leave full screen here, so this tells setting the state from
    // flipping it.
    on.execute(nullptr);
    EXPECT_TRUE(m_window->isFullScreen()) << "a second on changes nothing";
    off.execute(nullptr);
    EXPECT_FALSE(GetTqUIImpl()->GetCleanScreenState());
    EXPECT_FALSE(m_window->isFullScreen());
}
