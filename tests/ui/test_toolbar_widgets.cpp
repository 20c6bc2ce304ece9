// The UI manager's live tool bars, tool matrix, menu bar and layout switch on a real
// main window: object names, the widgets made for tool-bar entries, where showing and
// hiding goes, LOCKUI, and the no-document and document layouts.

#include "ToolbarTestSupport.h"

#include "customization/TqMenuImpl.h"
#include "customization/TqUIGroupImpl.h"
#include "customization/TqUIImpl.h"
#include "customization/TqUIItemDefinitionImpl.h"
#include "customization/TqUIMenuItemCollectionImpl.h"
#include "customization/TqUIMenuItemImpl.h"
#include "customization/TqUIToolbarItemImpl.h"
#include "customization/TqUIWorkspaceImpl.h"
#include "ui/TqFlyoutToolBar.h"
#include "ui/TqFlyoutToolButton.h"
#include "ui/TqMatrixToolbar.h"
#include "ui/TqMatrixToolbarWidget.h"
#include "ui/TqMenuBarImpl.h"
#include "ui/TqToolBarImpl.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

namespace
{

class ToolbarWidgets : public ToolbarGroupFixture
{
protected:
    ToolbarWidgets() : ToolbarGroupFixture(L"G1", L"Main") {}

    CTqUIToolbarItemImpl* toolbar(CTqUIGroupImpl* group, const wchar_t* uid,
                                  int orientation = CTqUIToolbarItem::kFloating)
    {
        auto made =
            std::make_unique<CTqUIToolbarItemImpl>(CTqString(uid), CTqString(uid), CTqString());
        made->SetOrientation(orientation);
        return group->AddToolbar(std::move(made));
    }

    CTqUIItemDefinitionImpl* definition(const wchar_t* id, const wchar_t* command)
    {
        auto made = std::make_unique<CTqUIItemDefinitionImpl>(CTqString(id));
        made->SetName(CTqString(id));
        made->SetCommand(CTqString(command));
        CTqUIItemDefinitionImpl* kept = made.get();
        m_group->AddItemDefinition(std::move(made));
        return m_group->FindItemDefinition(CTqString(id)) == kept ? kept : nullptr;
    }

    // An entry of a tool bar: a button (with a definition), separator, control or fly-out.
    CTqUIToolbarItemImpl* entry(CTqUIToolbarItemImpl* parent, int type, const wchar_t* name,
                                CTqUIItemDefinitionImpl* command = nullptr)
    {
        auto* child = new CTqUIToolbarItemImpl(type, CTqString());
        child->SetName(CTqString(name));
        parent->GetChildren()->Add(child);
        if (command)
            child->SetDefinition(command);
        return child;
    }

    // Start-up and current workspaces: an item counts as visible while one shows it.
    CTqUIWorkspaceImpl* workspaces()
    {
        ui().SetStartUpWorkspace(
            std::make_unique<CTqUIWorkspaceImpl>(CTqString(L"StartUP"), CTqString()));
        auto* current = ui().CreateWorkspace(CTqString(L"Drafting"), CTqString());
        ui().AddWorkspace(current);
        ui().SetCurrentWorkspace(current);
        return current;
    }
};

TEST_F(ToolbarWidgets, ObjectNamesJoinTheGroupIdAndTheUid)
{
    CTqToolBarImpl* bar = ui().CreateToolbar(m_group, toolbar(m_group, L"TB_1"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->objectName(), QStringLiteral("G1_TB_1"));
    EXPECT_EQ(bar->windowTitle(), QStringLiteral("TB_1"));
    EXPECT_EQ(CTqUIImpl::FindToolbar(CTqString(L"G1_TB_1")), bar);
    EXPECT_EQ(TqUIGroupToolbars(m_group).front()->GetObjectName(), CTqString(L"G1_TB_1"));

    CTqUIToolbarItemImpl loose(CTqString(L"TB_9"), CTqString(L"Loose"), CTqString());
    loose.SetOrientation(CTqUIToolbarItem::kFloating);
    CTqToolBarImpl* alone = ui().CreateToolbar(nullptr, &loose);
    ASSERT_NE(alone, nullptr);
    EXPECT_EQ(alone->objectName(), QStringLiteral("_TB_9"));
    ui().DestroyToolbar(&loose);
    EXPECT_EQ(CTqUIImpl::FindToolbar(CTqString(L"_TB_9")), nullptr);
    // Without a profile the icon size is unknown.
    EXPECT_EQ(CTqUIImpl::GetToolbarIconSize(), QSize(-1, -1));
}

TEST_F(ToolbarWidgets, EntriesBecomeActionsSeparatorsControlsAndFlyouts)
{
    CTqUIItemDefinitionImpl* line = definition(L"ID_Line", L"^C^C_LINE");
    CTqUIItemDefinitionImpl* circle = definition(L"ID_Circle", L"^C^C_CIRCLE");
    CTqUIToolbarItemImpl* draw = toolbar(m_group, L"TB_DRAW", CTqUIToolbarItem::kFloating);
    entry(draw, CTqUIToolbarItem::kButton, L"Line", line);
    entry(draw, CTqUIToolbarItem::kButton, L"Nothing to run");
    entry(draw, CTqUIToolbarItem::kButton, L"")->SetToSeparator();
    entry(draw, CTqUIToolbarItem::kControl, L"Layer control", circle);
    CTqUIToolbarItemImpl* flyout = entry(draw, CTqUIToolbarItem::kFlyout, L"Circles");
    flyout->SetFlyoutID(CTqString(L"TB_CIRCLES"));
    CTqUIToolbarItemImpl* circles = toolbar(m_group, L"TB_CIRCLES");
    entry(circles, CTqUIToolbarItem::kButton, L"Circle", circle);
    // A fly-out of itself is left out of its own fly-out.
    entry(circles, CTqUIToolbarItem::kFlyout, L"Again")->SetFlyoutID(CTqString(L"TB_CIRCLES"));

    CTqToolBarImpl* bar = ui().CreateToolbar(m_group, draw);
    ASSERT_NE(bar, nullptr);
    QStringList seen;
    for (QAction* action : bar->actions())
        seen << (action->isSeparator() ? QStringLiteral("|") : action->text());
    // The control of a definition that makes none adds nothing; the fly-out is a widget.
    ASSERT_EQ(seen.size(), 3) << seen.join(',').toStdString();
    EXPECT_EQ(seen[0], QStringLiteral("Line"));
    EXPECT_EQ(seen[1], QStringLiteral("|"));

    auto* button = bar->findChild<CTqFlyoutToolButton*>();
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->GetFlyoutToolBar(), nullptr);
    ASSERT_NE(button->defaultAction(), nullptr);
    // A fly-out action shows its definition's name.
    EXPECT_EQ(button->defaultAction()->text(), QStringLiteral("ID_Circle"));
    EXPECT_TRUE(button->GetFlyoutToolBar()->findChildren<CTqFlyoutToolButton*>().isEmpty());
    EXPECT_NE(button->menu(), nullptr);

    // A fly-out naming no tool bar is a plain button without fly-out.
    CTqUIToolbarItemImpl* lost = toolbar(m_group, L"TB_LOST");
    entry(lost, CTqUIToolbarItem::kFlyout, L"Nowhere")->SetFlyoutID(CTqString(L"TB_NONE"));
    auto* nowhere = ui().CreateToolbar(m_group, lost)->findChild<CTqFlyoutToolButton*>();
    ASSERT_NE(nowhere, nullptr);
    EXPECT_EQ(nowhere->GetFlyoutToolBar(), nullptr);
    EXPECT_EQ(nowhere->menu(), nullptr);
}

// A fly-out shows another group's tool bar with actions of its own: unloading the group
// that holds the fly-out leaves the other bar and its items whole, and a refresh of the
// tool bars keeps one fly-out button, not one more each time.
TEST_F(ToolbarWidgets, AFlyoutToAnotherGroupsBarOwnsItsActionsAndARefreshReplacesIt)
{
    CTqUIItemDefinitionImpl* circle = definition(L"ID_Circle", L"^C^C_CIRCLE");
    CTqUIToolbarItemImpl* circles = toolbar(m_group, L"TB_CIRCLES");
    CTqUIToolbarItemImpl* button = entry(circles, CTqUIToolbarItem::kButton, L"Circle", circle);
    CTqToolBarImpl* circlesBar = ui().CreateToolbar(m_group, circles);
    ASSERT_NE(circlesBar, nullptr);
    QAction* own = button->GetAction(false);
    ASSERT_NE(own, nullptr);
    const auto flushDeletes = []
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    };

    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        CTqUIGroupImpl* extra = ui().AddGroup(
            std::make_unique<CTqUIGroupImpl>(CTqString(L"G2"), CTqString(L"Extra")));
        ASSERT_NE(extra, nullptr);
        CTqUIToolbarItemImpl* tools = toolbar(extra, L"TB_TOOLS");
        entry(tools, CTqUIToolbarItem::kFlyout, L"Circles")->SetFlyoutID(CTqString(L"TB_CIRCLES"));
        CTqToolBarImpl* toolsBar = ui().CreateToolbar(extra, tools);
        ASSERT_NE(toolsBar, nullptr);
        auto* flyout = toolsBar->findChild<CTqFlyoutToolButton*>();
        ASSERT_NE(flyout, nullptr);
        ASSERT_NE(flyout->defaultAction(), nullptr);
        EXPECT_NE(flyout->defaultAction(), own);

        // Refreshes put a new fly-out button in place of the old one.
        for (int i = 0; i < 3; ++i)
            ui().UpdateToolbarsInternals();
        flushDeletes();
        EXPECT_EQ(toolsBar->findChildren<CTqFlyoutToolButton*>().size(), 1);
        EXPECT_EQ(toolsBar->findChildren<CTqFlyoutToolBar*>().size(), 1);

        ASSERT_TRUE(ui().RemoveGroup(CTqString(L"Extra")));
        flushDeletes();
        EXPECT_EQ(CTqUIImpl::FindToolbar(CTqString(L"G2_TB_TOOLS")), nullptr);
        // The other group's bar keeps its action, and its item still finds it.
        ASSERT_EQ(circlesBar->actions().size(), 1);
        EXPECT_EQ(circlesBar->actions().front(), own);
        EXPECT_EQ(button->GetAction(false), own);
    }
    // An item whose widget goes forgets its action instead of pointing at freed memory.
    ui().DestroyToolbar(circles);
    EXPECT_EQ(button->GetAction(false), nullptr);
}

TEST_F(ToolbarWidgets, DockedToolBarsShowInTheToolMatrixFloatingOnesOnTheirOwn)
{
    CTqMatrixToolbar* matrix = m_window->GetMatrixToolbar();
    ASSERT_NE(matrix, nullptr);
    CTqUIToolbarItemImpl* docked = toolbar(m_group, L"TB_DOCK", CTqUIToolbarItem::kTop);
    docked->SetMatrixToolbarIndex(0);
    CTqToolBarImpl* dockedBar = ui().CreateToolbar(m_group, docked);
    dockedBar->toggleViewAction()->setChecked(true);

    // Hiding a docked bar the matrix does not hold only unchecks its toggle action.
    ui().SetVisible(docked, false);
    EXPECT_FALSE(matrix->HasToolbar(CTqString(L"TB_DOCK")));
    EXPECT_FALSE(dockedBar->toggleViewAction()->isChecked());
    // Showing it puts it into the matrix at its index.
    ui().SetVisible(docked, true);
    EXPECT_TRUE(matrix->HasToolbar(CTqString(L"TB_DOCK")));
    EXPECT_TRUE(docked->IsInMatrixToolbar());
    EXPECT_EQ(docked->GetMatrixToolbarIndex(), 0);
    EXPECT_TRUE(dockedBar->toggleViewAction()->isChecked());
    EXPECT_FALSE(dockedBar->isVisibleTo(m_window.get()));

    CTqUIToolbarItemImpl* floating = toolbar(m_group, L"TB_FLOAT");
    CTqToolBarImpl* floatingBar = ui().CreateToolbar(m_group, floating);
    ui().SetVisible(floating, true);
    EXPECT_TRUE(floatingBar->isVisibleTo(m_window.get()));
    EXPECT_FALSE(matrix->HasToolbar(CTqString(L"TB_FLOAT")));
    ui().SetVisible(floating, false);
    EXPECT_FALSE(floatingBar->isVisibleTo(m_window.get()));
    EXPECT_FALSE(floatingBar->toggleViewAction()->isChecked());

    // Out of the matrix again: its own bar follows the item's visibility (not shown by
    // any workspace here).
    matrix->RemoveToolbar(CTqString(L"TB_DOCK"));
    EXPECT_FALSE(docked->IsInMatrixToolbar());
    EXPECT_FALSE(dockedBar->isVisibleTo(m_window.get()));
}

// At a later start the profile has already placed the bar in the matrix when the bar is
// made: the matrix still shows the bar's buttons.
TEST_F(ToolbarWidgets, ABarRestoredIntoTheToolMatrixShowsItsButtonsThere)
{
    CTqMatrixToolbar* matrix = m_window->GetMatrixToolbar();
    ASSERT_NE(matrix, nullptr);
    CTqUIToolbarItemImpl* restored = toolbar(m_group, L"TB_KEPT", CTqUIToolbarItem::kLeft);
    entry(restored, CTqUIToolbarItem::kButton, L"Line", definition(L"ID_Line", L"^C^C_LINE"));
    restored->SetInMatrixToolbar(true);
    restored->SetMatrixToolbarIndex(0);
    ASSERT_NE(ui().CreateToolbar(m_group, restored), nullptr);

    CTqMatrixToolbarWidget* shown = matrix->GetMatrixTooBarWidget(CTqString(L"TB_KEPT"));
    ASSERT_NE(shown, nullptr);
    QStringList buttons;
    QWidget* grid = shown->findChild<QWidget*>(QStringLiteral("buttonWidget"));
    ASSERT_NE(grid, nullptr);
    for (QToolButton* button : grid->findChildren<QToolButton*>())
        buttons << (button->defaultAction() ? button->defaultAction()->text() : QString());
    EXPECT_EQ(buttons, QStringList{QStringLiteral("Line")});
}

TEST_F(ToolbarWidgets, HidingFloatingToolBarsRemembersExactlyThoseItHid)
{
    CTqUIWorkspaceImpl* current = workspaces();
    CTqUIToolbarItemImpl* shown = toolbar(m_group, L"TB_SHOWN");
    CTqUIToolbarItemImpl* other = toolbar(m_group, L"TB_OTHER");
    current->AddToolbar(shown);
    CTqToolBarImpl* shownBar = ui().CreateToolbar(m_group, shown);
    CTqToolBarImpl* otherBar = ui().CreateToolbar(m_group, other);
    shownBar->show();
    otherBar->hide();

    // Nothing hidden before: nothing to show.
    ui().setHideFloatingToolbars(false);
    EXPECT_FALSE(otherBar->isVisibleTo(m_window.get()));

    ui().setHideFloatingToolbars(true);
    EXPECT_FALSE(shownBar->isVisibleTo(m_window.get()));
    ui().setHideFloatingToolbars(false);
    EXPECT_TRUE(shownBar->isVisibleTo(m_window.get()));
    EXPECT_FALSE(otherBar->isVisibleTo(m_window.get()));
}

TEST_F(ToolbarWidgets, LockUiFixesDockedAndFloatingToolBars)
{
    CTqToolBarImpl* docked =
        ui().CreateToolbar(m_group, toolbar(m_group, L"TB_D", CTqUIToolbarItem::kTop));
    CTqToolBarImpl* floating = ui().CreateToolbar(m_group, toolbar(m_group, L"TB_F"));
    ASSERT_TRUE(floating->isFloating());

    struct Case
    {
        short lock;
        bool dockedMovable;
        bool floatingMovable;
        Qt::ToolBarAreas floatingAreas;
    };
    for (const Case& c :
         {Case{5, false, false, Qt::NoToolBarArea}, Case{0, true, true, Qt::AllToolBarAreas},
          Case{4, true, false, Qt::AllToolBarAreas}, Case{1, false, true, Qt::NoToolBarArea}})
    {
        m_services.host.setLOCKUI(c.lock);
        ui().OnLOCKUIChanged();
        EXPECT_EQ(docked->isMovable(), c.dockedMovable) << c.lock;
        EXPECT_EQ(floating->isMovable(), c.floatingMovable) << c.lock;
        EXPECT_EQ(floating->allowedAreas(), c.floatingAreas) << c.lock;
    }
    m_services.host.setLOCKUI(0);
}

TEST_F(ToolbarWidgets, TheLayoutSwitchesOnceBetweenStartUpAndWorkspaceToolBars)
{
    CTqUIWorkspaceImpl* current = workspaces();
    auto startUp = std::make_unique<CTqUIGroupImpl>(CTqString(L"S"), CTqString(L"StartUp"));
    CTqUIToolbarItemImpl* startBar = toolbar(startUp.get(), L"TB_START");
    ui().SetStartUpGroup(startUp.get());
    ui().GetStartUpWorkspace()->AddToolbar(startBar);
    CTqUIToolbarItemImpl* workBar = toolbar(m_group, L"TB_WORK");
    current->AddToolbar(workBar);
    ui().CreateToolBars();
    CTqToolBarImpl* start = CTqUIImpl::FindToolbar(CTqString(L"S_TB_START"));
    CTqToolBarImpl* work = CTqUIImpl::FindToolbar(CTqString(L"G1_TB_WORK"));
    ASSERT_NE(start, nullptr);
    ASSERT_NE(work, nullptr);

    ui().SwitchUILayout(true);
    EXPECT_EQ(ui().GetLayoutState(), 0);
    EXPECT_TRUE(start->isVisibleTo(m_window.get()));
    EXPECT_FALSE(work->isVisibleTo(m_window.get()));
    // The same layout again changes nothing.
    work->show();
    ui().SwitchUILayout(true);
    EXPECT_TRUE(work->isVisibleTo(m_window.get()));

    ui().SwitchUILayout(false);
    EXPECT_EQ(ui().GetLayoutState(), 1);
    EXPECT_TRUE(work->isVisibleTo(m_window.get()));
    EXPECT_FALSE(start->isVisibleTo(m_window.get()));

    // The last document closing returns to the no-document layout; one of two does not.
    openDocument();
    ui().DocumentDestroyed(&m_document, CTqString());
    EXPECT_EQ(ui().GetLayoutState(), 1);
    documents().documents.clear();
    documents().active = nullptr;
    ui().DocumentDestroyed(&m_document, CTqString());
    EXPECT_EQ(ui().GetLayoutState(), 0);
    ui().DocumentCreated(&m_document);
    EXPECT_EQ(ui().GetLayoutState(), 1);

    ui().ClearInterface();
    EXPECT_EQ(CTqUIImpl::FindToolbar(CTqString(L"S_TB_START")), nullptr);
    EXPECT_EQ(ui().GetStartUpGroup(), nullptr);
}

TEST_F(ToolbarWidgets, WithoutAStartUpGroupTheNoDocumentSwitchShowsTheWorkspace)
{
    CTqUIWorkspaceImpl* current = workspaces();
    CTqUIToolbarItemImpl* workBar = toolbar(m_group, L"TB_WORK");
    current->AddToolbar(workBar);
    CTqToolBarImpl* work = ui().CreateToolbar(m_group, workBar);
    work->hide();
    ui().SwitchUILayout(true);
    EXPECT_EQ(ui().GetLayoutState(), 0);
    EXPECT_TRUE(work->isVisibleTo(m_window.get()));
}

TEST_F(ToolbarWidgets, TheMenuBarShowsTheRootMenusOfTheVisibleWorkspace)
{
    CTqMenuBarImpl* bar = m_window->GetMenuBarImpl();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(ui().CreateMenu(bar));

    CTqUIWorkspaceImpl* current = workspaces();
    auto rootMenu = [&](const wchar_t* uid, const wchar_t* name)
    {
        auto* menu = new CTqUIMenuItemImpl(1, CTqString(), CTqString(), CTqString(uid));
        menu->SetName(CTqString(name));
        m_group->GetMenusImpl()->Add(menu);
        return menu;
    };
    CTqUIMenuItemImpl* file = rootMenu(L"ID_MnFile", L"&File");
    current->AddMenu(file);
    current->AddMenu(rootMenu(L"ID_MnFile2", L"&File"));
    current->AddMenu(rootMenu(L"ID_MnGrey", L"~&Express"));
    CTqUIMenuItemImpl* startMenu = rootMenu(L"ID_MnStart", L"&Start");
    ui().GetStartUpWorkspace()->AddMenu(startMenu);

    auto titles = [&]()
    {
        QStringList found;
        for (QAction* action : bar->actions())
            found << action->text() + (action->isEnabled() ? QString() : QStringLiteral(" (off)"));
        return found;
    };
    // Not in the document layout: the start-up workspace's menus.
    ui().GetLayoutState() = 0;
    ui().UpdateMenu();
    EXPECT_EQ(titles(), QStringList{"&Start"});

    ui().GetLayoutState() = 1;
    ui().UpdateMenu();
    // Two root menus of one name give one menu; a grey title shows disabled.
    EXPECT_EQ(titles(), (QStringList{"&File", "&Express (off)"}));

    // A pull-down menu fills itself when it is about to show.
    CTqUIItemDefinitionImpl* open = definition(L"ID_OPEN", L"^C^C_OPEN");
    auto* openItem = new CTqUIMenuItemImpl();
    openItem->SetName(CTqString(L"&Open..."));
    openItem->SetDefinition(open);
    file->GetChildren()->Add(openItem);
    auto* separator = new CTqUIMenuItemImpl();
    separator->SetToSeparator();
    file->GetChildren()->Add(separator);
    auto* greyed = new CTqUIMenuItemImpl();
    greyed->SetName(CTqString(L"~&Close"));
    greyed->SetDefinition(definition(L"ID_Close", L"^C^C_CLOSE"));
    file->GetChildren()->Add(greyed);
    auto* shown = bar->findChild<CTqMenuImpl*>(QStringLiteral("&File"));
    ASSERT_NE(shown, nullptr);
    emit shown->aboutToShow();
    QStringList entries;
    for (QAction* action : shown->actions())
        entries << (action->isSeparator()
                        ? QStringLiteral("|")
                        : action->text() +
                              (action->isEnabled() ? QString() : QStringLiteral(" (off)")));
    EXPECT_EQ(entries, (QStringList{"&Open...", "|", "&Close (off)"}));
    // Shown again: filled afresh, not doubled.
    emit shown->aboutToShow();
    EXPECT_EQ(shown->actions().size(), 3);
}

} // namespace
