// Mouse buttons and double clicks reported to the UI manager: which group's button or
// double-click action runs, with which command, in an open drawing.

#include "UIManagerClicksSupport.h"

#include "app/TqApplication.h"

#include <TqCommandsBase/CTqPropertiesWindow.h>

using namespace uiclickstest;

namespace
{

TEST_F(UIManagerClicks, TheFirstGroupWithTheButtonRunsItForEachClickType)
{
    // Every right click opens its menu: only the buttons decide.
    host.setSHORTCUTMENU(7);
    CTqUIGroupImpl* a = group(L"A", {L"_ALPHA", L"_SHIFTED", L"_OLD"});
    CTqUIGroupImpl* b = group(L"B", {L"_BETA", L"_CTRL", L"_BOTH", L"_SHADOWED"});
    button(a, a->GetMouseClicks(), 3, L"_ALPHA");
    button(b, b->GetMouseClicks(), 3, L"_SHADOWED");
    button(a, a->GetMouseShiftClicks(), 3, L"_SHIFTED");
    button(b, b->GetMouseCtrlClicks(), 2, L"_CTRL");
    button(b, b->GetMouseCtrlShiftClicks(), 3, L"_BOTH");
    button(a, a->GetMouseClicks(), 2, L"_OLD", true);
    button(b, b->GetMouseClicks(), 2, L"_BETA");

    struct Case
    {
        int number;
        int type;
        const char* command;
    } cases[] = {
        {3, 0, "ALPHA"},
        {3, 1, "SHIFTED"},
        {2, 2, "CTRL"},
        {3, 3, "BOTH"},
        // The obsolete button of the first group ends the search: nothing runs.
        {2, 0, nullptr},
        {2, 1, nullptr},
        {3, 4, nullptr},
        {5, 0, nullptr},
    };
    for (const Case& entry : cases)
    {
        GetTqUIImpl()->ProcessMouseClick(entry.number, entry.type);
        const std::vector<std::string> expected =
            entry.command ? std::vector<std::string>{entry.command} : std::vector<std::string>{};
        EXPECT_EQ(ran(), expected) << entry.number << '/' << entry.type;
    }
}

TEST_F(UIManagerClicks, APlainClickThatConfirmsRunsNoButton)
{
    host.setSHORTCUTMENU(0);
    CTqUIGroupImpl* a = group(L"A", {L"_ALPHA"});
    button(a, a->GetMouseClicks(), 2, L"_ALPHA");
    GetTqUIImpl()->ProcessMouseClick(2, 0);
    EXPECT_TRUE(ran().empty());
}

TEST_F(UIManagerClicks, ADoubleClickRunsTheActionOfTheSelectedObjectsKind)
{
    CTqUIGroupImpl* a = group(L"A", {L"_LINEEDIT"});
    CTqUIGroupImpl* b = group(L"B", {L"_OTHER", L"_CIRCLEEDIT"});
    action(a, L"LINE", L"_LINEEDIT");
    action(b, L"LINE", L"_OTHER");
    action(b, L"CIRCLE", L"_CIRCLEEDIT");
    action(a, L"ARC", nullptr);

    host.setDBLCLKEDIT(1);
    selectOne<OdDbLine>();
    EXPECT_FALSE(GetTqUIImpl()->ProcessDoubleClick(nullptr));
    EXPECT_EQ(ran(), std::vector<std::string>{"LINEEDIT"});

    // Two objects selected, or double-click editing off: no action.
    selectOne<OdDbCircle>();
    GetTqUIImpl()->ProcessDoubleClick(nullptr);
    EXPECT_TRUE(ran().empty());
    document->GetTqMainSelectionSet()->Clear();
    selectOne<OdDbCircle>();
    host.setDBLCLKEDIT(0);
    GetTqUIImpl()->ProcessDoubleClick(nullptr);
    EXPECT_TRUE(ran().empty());
    host.setDBLCLKEDIT(1);
    GetTqUIImpl()->ProcessDoubleClick(nullptr);
    EXPECT_EQ(ran(), std::vector<std::string>{"CIRCLEEDIT"});
}

// Where no group names an action for the object's kind, a double-click on the one
// selected object shows it in the properties window; with DBLCLKEDIT 0 it does not.
TEST_F(UIManagerClicks, ADoubleClickWithoutAnActionShowsThePropertiesWindow)
{
    CTqUIGroupImpl* a = group(L"A", {L"_CIRCLEEDIT"});
    action(a, L"CIRCLE", L"_CIRCLEEDIT");
    // The window the double-click shows the properties in is the application's.
    struct MainFrame
    {
        CTqMainWindowImpl* before = GetApp()->GetMainFrameImpl();
        explicit MainFrame(CTqMainWindowImpl* window) { GetApp()->SetMainFrameImpl(window); }
        ~MainFrame() { GetApp()->SetMainFrameImpl(before); }
    } frame(window.get());
    QWidget* properties = window->GetPropertiesWindow();
    ASSERT_NE(properties, nullptr);
    // Docks show only in a window that shows.
    window->show();
    struct Case
    {
        const char* name;
        short dblclkedit;
        bool line;
        bool shown;
    } cases[] = {
        {"a line has no action", 1, true, true},
        {"double-click editing off", 0, true, false},
        {"the circle's own action", 1, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        window->ShowPropertiesWindow(false);
        document->GetTqMainSelectionSet()->Clear();
        host.setDBLCLKEDIT(c.dblclkedit);
        if (c.line)
            selectOne<OdDbLine>();
        else
            selectOne<OdDbCircle>();
        EXPECT_FALSE(GetTqUIImpl()->ProcessDoubleClick(nullptr));
        EXPECT_EQ(properties->isVisibleTo(window.get()), c.shown);
        EXPECT_EQ(ran(), c.line ? std::vector<std::string>{}
                                : std::vector<std::string>{"CIRCLEEDIT"});
    }
}

TEST_F(UIManagerClicks, TheMiddleButtonDoubleClickOfTheFirstGroupThatHasOne)
{
    CTqUIGroupImpl* a = group(L"A", {});
    CTqUIGroupImpl* b = group(L"B", {L"_ZOOM"});
    CTqUIGroupImpl* c = group(L"C", {L"_PAN"});
    EXPECT_FALSE(GetTqUIImpl()->ProcessMiddleButtonDoubleClick()) << "no group has an action";
    b->SetMiddleButtonDoubleClickAction(definition(b, L"_ZOOM"));
    c->SetMiddleButtonDoubleClickAction(definition(c, L"_PAN"));
    ASSERT_EQ(a->GetMiddleButtonDoubleClickAction(), nullptr);
    EXPECT_TRUE(GetTqUIImpl()->ProcessMiddleButtonDoubleClick());
    EXPECT_EQ(ran(), std::vector<std::string>{"ZOOM"});
}

} // namespace
