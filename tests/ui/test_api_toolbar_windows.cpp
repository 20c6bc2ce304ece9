// Tool bars and the tool matrix through the API object on a live main window: docking
// and floating by state code, reading the state back, existence by name or UID, and
// placing the tool matrix.

#include "UiTestSupport.h"

#include "app/TqApplication.h"
#include "customization/TqUIGroupImpl.h"
#include "customization/TqUIImpl.h"
#include "customization/TqUIToolbarItemImpl.h"
#include "customization/TqUIWorkspaceImpl.h"
#include "api/TqAPIImpl.h"
#include "ui/TqMatrixToolbar.h"
#include "ui/TqToolBarImpl.h"

#include <QDockWidget>

namespace
{

// Each test starts with one group, TOOLS, holding one tool bar item whose bar is docked at the
// left of a shown main window. The tests change it through the API by name or UID in varying
// letter case, then compare the code read back with the item's flags and the Qt bar itself.
class ApiToolbarWindows : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the next line already needs m_window.
        MainWindowFixture::SetUp();
        GetApp()->SetMainFrameImpl(m_window.get());
        GetTqUIImpl()->RemoveAllGroups();
        GetTqUIImpl()->ClearWorkspaces();
        auto* workspace = new CTqUIWorkspaceImpl(CTqString(L"W"), CTqString());
        // A fatal failure here leaves SetUp at once; googletest then skips the test body but still
        // runs TearDown.
        ASSERT_TRUE(GetTqUIImpl()->AddWorkspace(workspace));
        GetTqUIImpl()->SetCurrentWorkspace(workspace);
        m_group = GetTqUIImpl()->AddGroup(std::make_unique<CTqUIGroupImpl>(CTqString(L"TOOLS"), CTqString(L"Tools")));
        // "TB_DRAW" and "Draw" are the two spellings the tests look the bar up by; the third
        // string is the same text that the bar gets as its object name below.
        m_item = m_group->AddToolbar(std::make_unique<CTqUIToolbarItemImpl>(
            CTqString(L"TB_DRAW"), CTqString(L"Draw"), CTqString(L"TOOLS_TB_DRAW")));
        m_bar = new CTqToolBarImpl(m_window.get(), m_group, m_item);
        m_bar->setObjectName(QStringLiteral("TOOLS_TB_DRAW"));
        // Docking hands the bar to the window as its Qt parent, so TearDown does not delete it.
        m_window->addToolBar(Qt::LeftToolBarArea, m_bar);
        m_item->SetVisible(true);
        showWindow();
    }
    void TearDown() override
    {
        GetTqUIImpl()->RemoveAllGroups();
        GetTqUIImpl()->ClearWorkspaces();
        // The application holds a plain pointer to the window, so it is cleared before the base
        // tear-down.
        GetApp()->SetMainFrameImpl(nullptr);
        MainWindowFixture::TearDown();
    }

    int stateOf(const wchar_t* name)
    {
        // 99 is none of the state codes used here, so a call that reports success without writing
        // the state shows up. The check is an EXPECT because googletest's ASSERT macros do not
        // compile in a function that returns a value.
        int state = 99;
        EXPECT_EQ(api.ksx_toolbarstategetW(name, &state), 5100);
        return state;
    }

    CTqAPIImpl api;
    CTqUIGroupImpl* m_group = nullptr;
    CTqUIToolbarItemImpl* m_item = nullptr;
    CTqToolBarImpl* m_bar = nullptr;
};

TEST_F(ApiToolbarWindows, StatesDockAndReadBack)
{
    EXPECT_EQ(stateOf(L"draw"), 1);
    struct Case
    {
        int state;
        Qt::ToolBarArea area;
    };
    // Every case moves the bar to another side than the one before: left to top, right, bottom and
    // back to left. No case can pass just because the bar was already there.
    const Case cases[] = {{3, Qt::TopToolBarArea}, {2, Qt::RightToolBarArea}, {4, Qt::BottomToolBarArea},
                          {1, Qt::LeftToolBarArea}};
    for (const Case& c : cases)
    {
        ASSERT_EQ(api.ksx_toolbarstatesetW(L"tb_draw", c.state), 5100);
        settle();
        EXPECT_EQ(m_window->toolBarArea(m_bar), c.area);
        EXPECT_EQ(stateOf(L"Draw"), c.state);
    }

    // Hidden: -1; any negative state hides, and a state read of an unknown name fails.
    ASSERT_EQ(api.ksx_toolbarstateW(L"Draw", -1, 0, 0, 0, 0), 5100);
    EXPECT_FALSE(m_item->IsVisible());
    EXPECT_EQ(stateOf(L"Draw"), -1);
    // The call under test fails with -5001, so the value of this variable is not looked at
    // afterwards.
    int state = 0;
    EXPECT_EQ(api.ksx_toolbarstategetW(L"none", &state), -5001);
    EXPECT_EQ(api.ksx_toolbarstateW(L"none", 3, 0, 0, 0, 0), -5001);

    // Into the tool matrix by state 5.
    ASSERT_EQ(api.ksx_toolbarstateW(L"Draw", 5, 0, 0, 0, 0), 5100);
    EXPECT_TRUE(m_item->IsInMatrixToolbar());
    // State 5 gives the bar no index in the tool matrix, so it reads -1;
    // ksx_toolbarmatrixtoolbaraddW below sets one.
    EXPECT_EQ(m_item->GetMatrixToolbarIndex(), -1);
    EXPECT_EQ(stateOf(L"Draw"), 5);
}

TEST_F(ApiToolbarWindows, FloatingKeepsAFloatingBarInPlace)
{
    ASSERT_EQ(api.ksx_toolbarstateW(L"Draw", 0, 40, 50, 0, 0), 5100);
    settle();
    EXPECT_TRUE(m_bar->isFloating());
    EXPECT_EQ(stateOf(L"Draw"), 0);
    const QPoint placed = m_bar->pos();
    // The bar already floats, so the request with 400 and 500 succeeds but must not move it. The
    // comparison is with the position recorded after the first call, not with the numbers 40 and
    // 50.
    ASSERT_EQ(api.ksx_toolbarstateW(L"Draw", 0, 400, 500, 0, 0), 5100);
    settle();
    EXPECT_EQ(m_bar->pos(), placed) << "a floating bar stays where it is";
}

TEST_F(ApiToolbarWindows, ExistenceAndAllVisible)
{
    // Starting at false, the first check proves that true was written. The second call then starts
    // from true and must write false: an unknown name is an answer here with code 5100, not the
    // -5001 that the state calls return.
    bool exists = false;
    ASSERT_EQ(api.ksx_toolbar_existsW(L"tb_DRAW", &exists), 5100);
    EXPECT_TRUE(exists);
    ASSERT_EQ(api.ksx_toolbar_existsA("nothing", &exists), 5100);
    EXPECT_FALSE(exists);
    ASSERT_EQ(api.ksx_all_toolbars_visibleW(false), 5100);
    EXPECT_FALSE(m_item->IsVisible());
    ASSERT_EQ(api.ksx_all_toolbars_visibleA(true), 5100);
    EXPECT_TRUE(m_item->IsVisible());
}

TEST_F(ApiToolbarWindows, MatrixEntriesAddedAndRemoved)
{
    // The index passed in is stored on the item as given, even though no other bar is in the tool
    // matrix.
    ASSERT_EQ(api.ksx_toolbarmatrixtoolbaraddW(L"draw", 2), 5100);
    EXPECT_TRUE(m_item->IsInMatrixToolbar());
    EXPECT_EQ(m_item->GetMatrixToolbarIndex(), 2);
    EXPECT_TRUE(m_item->IsVisible());
    // Removal also hides the bar; it does not return to the dock it had before.
    ASSERT_EQ(api.ksx_toolbarmatrixtoolbarremoveW(L"DRAW"), 5100);
    EXPECT_FALSE(m_item->IsInMatrixToolbar());
    EXPECT_FALSE(m_item->IsVisible());
    EXPECT_EQ(api.ksx_toolbarmatrixtoolbaraddW(L"none", 0), -5001);
    EXPECT_EQ(api.ksx_toolbarmatrixtoolbarremoveW(L"none"), -5001);
    // The item still exists but has just been removed from the tool matrix, and that yields the
    // same code as an unknown name.
    EXPECT_EQ(api.ksx_toolbarmatrixtoolbarstatesetW(L"Draw", 1), -5001) << "not in the tool matrix";
}

TEST_F(ApiToolbarWindows, TheToolMatrixDocksFloatsAndHides)
{
    ASSERT_EQ(api.ksx_toolbarmatrixstatesetW(1), 5100);
    settle();
    int state = 99;
    ASSERT_EQ(api.ksx_toolbarmatrixstategetW(&state), 5100);
    EXPECT_EQ(state, 1);
    ASSERT_EQ(api.ksx_toolbarmatrixstatesetW(2), 5100);
    settle();
    ASSERT_EQ(api.ksx_toolbarmatrixstategetA(&state), 5100);
    EXPECT_EQ(state, 2);
    // 3 and above show the tool matrix where it is.
    ASSERT_EQ(api.ksx_toolbarmatrixstatesetW(3), 5100);
    settle();
    ASSERT_EQ(api.ksx_toolbarmatrixstategetW(&state), 5100);
    // The request was 3 but the read gives 2: the tool matrix was visible in state 2, and showing
    // it leaves that state alone.
    EXPECT_EQ(state, 2);
    ASSERT_EQ(api.ksx_toolbarmatrixstatesetW(-1), 5100);
    settle();
    ASSERT_EQ(api.ksx_toolbarmatrixstategetW(&state), 5100);
    EXPECT_EQ(state, -1);
    // Floating is asked for straight from the hidden state, so 0 has to show the tool matrix as
    // well as undock it.
    ASSERT_EQ(api.ksx_toolbarmatrixstatesetW(0), 5100);
    settle();
    ASSERT_EQ(api.ksx_toolbarmatrixstategetW(&state), 5100);
    EXPECT_EQ(state, 0);
}

} // namespace
