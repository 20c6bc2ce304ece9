// The main window under a profile's display preferences: the option tool bar as a
// floating window of its own, tool-bar icon sizes, and the deferred interface update
// that applies the current workspace.

#include "UiTestSupport.h"

#include "../customization/CustomizationTestSupport.h"

#include "commands/TqOptionToolBar.h"
#include "customization/TqUIWorkspaceImpl.h"
#include "settings/TqPreferences.h"
#include "settings/TqPreferencesDisplay.h"
#include "ui/TqDockWidgetImpl.h"
#include "ui/TqToolBarImpl.h"

#include <QDockWidget>
#include <QStatusBar>

namespace
{

// Runs the main window against an in-memory profile whose display preferences each test can set.
// The fixture installs this service object and a fake document bridge as process-wide hooks and
// empties the shared UI implementation before and after each test. A test that needs a window sets
// the preferences that shape its construction, calls makeWindow, changes the UI model, then lets
// posted events run before it looks at the widgets.
class ProfileUiServices : public UiSystemServices
{
public:
    OneProfileManager profiles;
    CTqProfileManager* GetTqProfileManager() override { return &profiles; }
};

class MainWindowPreferences : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetTqSystemServices(&m_services);
        SetTqDocumentBridge(&m_bridge);
        GetTqUIImpl()->RemoveAllGroups();
        GetTqUIImpl()->ClearWorkspaces();
    }
    // Workspaces and groups are cleared while the window still exists, and the hooks are reset
    // last, so the window is destroyed with services and bridge still installed.
    void TearDown() override
    {
        GetTqUIImpl()->ClearWorkspaces();
        GetTqUIImpl()->RemoveAllGroups();
        m_window.reset();
        SetTqDocumentBridge(nullptr);
        SetTqSystemServices(nullptr);
    }

    CTqPreferencesDisplay* display()
    {
        return m_services.profiles.profile.GetPreferences()->Display();
    }
    // Kept out of SetUp so that a test can set preferences first; the option tool bar mode, for
    // one, is set before this call.
    void makeWindow()
    {
        m_window = std::make_unique<CTqMainWindowImpl>();
        m_window->show();
        settle();
    }
    static void settle()
    {
        // Handling one event may post another, so several passes are made. Five is a fixed bound,
        // not a wait until the queue is empty.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    ProfileUiServices m_services;
    FakeDocumentBridge m_bridge;
    std::unique_ptr<CTqMainWindowImpl> m_window;
};

TEST_F(MainWindowPreferences, FloatingOptionToolBarReplacesItsDock)
{
    display()->SetOptionsToolbarMode(1);
    makeWindow();
    auto* options = m_window->findChild<QDockWidget*>(QStringLiteral("OptionsWidget"));
    ASSERT_NE(options, nullptr);
    EXPECT_TRUE(options->isFloating());
    EXPECT_EQ(options->widget(), m_window->GetOptionToolBar());
    // With no allowed area the user cannot dock the floating window into the main window.
    EXPECT_EQ(options->allowedAreas(), Qt::NoDockWidgetArea);
    EXPECT_TRUE(options->isHidden());
    for (CTqDockWidgetImpl* dock : m_window->GetDockWidgetList())
        EXPECT_NE(dock->GetObjectName(), CTqString(L"OptionToolBar"));
    // The option tool bar window is not a program dock: showing the docked one does nothing.
    m_window->ShowOptionToolbar(true);
    settle();
    EXPECT_TRUE(options->isHidden());
}

TEST_F(MainWindowPreferences, ToolbarsTakeTheIconSizeOfThePreference)
{
    display()->SetSmallToolbarsIconSize(18);
    display()->SetLargeToolbarsIconSize(30);
    makeWindow();
    EXPECT_EQ(GetTqUIImpl()->GetToolbarIconSize(), QSize(18, 18));

    auto group = std::make_unique<CTqUIGroupImpl>(CTqString(L"ACAD"), CTqString(L"Main"));
    // The group takes ownership; the returned pointer stays usable for the comparison below
    // because the item itself is not copied or moved in memory.
    CTqUIToolbarItemImpl* item = group->AddToolbar(std::make_unique<CTqUIToolbarItemImpl>(
        CTqString(L"TB_DRAW"), CTqString(L"Draw"), CTqString()));
    group
        ->AddToolbar(std::make_unique<CTqUIToolbarItemImpl>(CTqString(L"TB_OLD"), CTqString(L"Old"),
                                                            CTqString()))
        ->SetObsolete(true);
    GetTqUIImpl()->AddGroup(std::move(group));

    display()->SetUseLargeToolbarsButtons(true);
    GetTqUIImpl()->UpdateToolbarsInternals();
    // A widget for the live item only, named after group and UID.
    QList<CTqToolBarImpl*> bars = m_window->findChildren<CTqToolBarImpl*>();
    ASSERT_EQ(bars.size(), 1);
    EXPECT_EQ(bars.front()->GetItem(), item);
    // Group "ACAD" and UID "TB_DRAW" are joined by an underscore.
    EXPECT_EQ(item->GetObjectName(), CTqString(L"ACAD_TB_DRAW"));
    EXPECT_EQ(bars.front()->iconSize(), QSize(30, 30));

    // A second pass finds the widget again instead of making another.
    display()->SetUseLargeToolbarsButtons(false);
    GetTqUIImpl()->UpdateToolbarsInternals();
    bars = m_window->findChildren<CTqToolBarImpl*>();
    ASSERT_EQ(bars.size(), 1);
    EXPECT_EQ(bars.front()->iconSize(), QSize(18, 18));
}

TEST_F(MainWindowPreferences, DeferredUpdateAppliesTheCurrentWorkspace)
{
    makeWindow();
    CTqUIWorkspaceImpl* workspace = GetTqUIImpl()->CreateWorkspace(CTqString(L"W"), CTqString());
    ASSERT_TRUE(GetTqUIImpl()->AddWorkspace(workspace));
    GetTqUIImpl()->SetCurrentWorkspace(workspace);
    workspace->SetStatusBarVisible(false);
    // The setter changed only the model; the status bar stays up until a requested update runs.
    ASSERT_TRUE(m_window->statusBar()->isVisible());

    // Two requests before events run are allowed, and the change shows once they are processed.
    GetTqUIImpl()->Update(false);
    GetTqUIImpl()->Update(false);
    settle();
    EXPECT_FALSE(m_window->statusBar()->isVisible());

    // Up to date: the model changing without a new request changes nothing shown.
    workspace->SetStatusBarVisible(true);
    GetTqUIImpl()->DoUpdate();
    EXPECT_FALSE(m_window->statusBar()->isVisible());
    GetTqUIImpl()->Update(false);
    settle();
    EXPECT_TRUE(m_window->statusBar()->isVisible());
}

TEST_F(MainWindowPreferences, IconSizeWithoutAProfile)
{
    SetTqSystemServices(nullptr);
    // This equals a default-constructed, invalid QSize, so no preference size is made up.
    EXPECT_EQ(GetTqUIImpl()->GetToolbarIconSize(), QSize(-1, -1));
    // TearDown clears the shared UI implementation, so the services are put back first, as in the
    // other tests.
    SetTqSystemServices(&m_services);
}

} // namespace
