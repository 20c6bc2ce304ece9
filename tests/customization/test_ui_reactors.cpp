// The UI manager's observers and factories: what a UI reactor hears of items made and
// destroyed, and run-time items and tool bars that are never saved.

#include "CustomizationTestSupport.h"

#include "customization/TqUIItemDefinitionImpl.h"
#include "customization/TqUIMenuItemImpl.h"
#include "customization/TqUIReactor.h"
#include "customization/TqUIToolbarItemCollectionImpl.h"
#include "customization/TqUIWorkspaceImpl.h"

#include <QStringList>

namespace
{

// Listens to the UI manager with two recording reactors and compares what they hear with the calls
// made. Factories and destroyers must reach the registered reactors in call order, even when one
// of them leaves during a notice. Further tests follow a tool bar's visibility and the life of a
// run-time tool bar, from its named group through saving to its destruction. The fixture takes
// both reactors off the manager after each test.
class RecordingReactor : public CTqUIReactor
{
public:
    QStringList heard;
    // Removes itself from the UI manager at the first notice it hears.
    bool leaveAtOnce = false;

    void OnToolbarItemCreated(CTqUIToolbarItem*) override { hear("toolbar+"); }
    void OnItemDefinitionCreated(CTqUIItemDefinition* definition) override
    {
        hear("definition+" + definition->GetId().toQString());
    }
    void OnMenuItemCreated(CTqUIMenuItem*) override { hear("menu+"); }
    void OnToolbarItemAboutToDestroy(CTqUIToolbarItem*) override { hear("toolbar-"); }
    void OnItemDefinitionAboutToDestroy(CTqUIItemDefinition* definition) override
    {
        // The destroyers send this notice for null as well, so the pointer is tested before use.
        hear(definition ? "definition-" : "definition-null");
    }
    void OnMenuItemAboutToDestroy(CTqUIMenuItem* item) override
    {
        hear(item ? "menu-" : "menu-null");
    }
    void OnToolbarVisibilityChnaged(CTqUIToolbarItem*, bool visible) override
    {
        hear(visible ? "shown" : "hidden");
    }

private:
    // Records first and leaves afterwards, so the notice that triggers the departure is still in
    // the list.
    void hear(const QString& what)
    {
        heard << what;
        if (leaveAtOnce)
            GetTqUIImpl()->RemoveUIReactor(this);
    }
};

class UIReactors : public CustomizationFixture
{
protected:
    void TearDown() override
    {
        // A test may have removed a reactor already, so this can be a repeated removal. It must
        // come before the fixture's members are destroyed.
        ui().RemoveUIReactor(&first);
        ui().RemoveUIReactor(&second);
        CustomizationFixture::TearDown();
    }
    RecordingReactor first;
    RecordingReactor second;
};

TEST_F(UIReactors, FactoriesTellEveryReactorOnceInOrder)
{
    ui().AddUIReactor(&first);
    // The second registration has no effect, nor does the null one below: each notice appears once
    // in the expected list.
    ui().AddUIReactor(&first);
    ui().AddUIReactor(&second);
    ui().AddUIReactor(nullptr);

    CTqUIItemDefinitionImpl* definition = ui().CreateRuntimeItemDefinition(CTqString(L"ID_X"));
    EXPECT_TRUE(definition->IsRuntime());
    ui().DestroyRuntimeItemDefinition(definition);
    ui().DestroyItemDefinition(nullptr);
    CTqUIMenuItemImpl* menu = ui().CreateRuntimeMenuItem(2, CTqString(), CTqString(), CTqString());
    EXPECT_TRUE(menu->IsRuntime());
    // A context-menu kind without UID takes a braced one.
    EXPECT_EQ(menu->GetUID().toQString().size(), 38);
    ui().DestroyMenuItem(menu);
    ui().DestroyMenuItem(nullptr);
    CTqUIToolbarItemImpl* bar = ui().CreateRuntimeToolbarItem(0);
    EXPECT_TRUE(bar->IsRuntime());
    EXPECT_EQ(bar->GetUID(), CTqString(L""));
    ui().DestroyToolbarItem(bar);

    const QStringList expected{"definition+ID_X", "definition-", "definition-null", "menu+",
                               "menu-",           "menu-null",   "toolbar+",        "toolbar-"};
    EXPECT_EQ(first.heard, expected);
    EXPECT_EQ(second.heard, expected);

    ui().RemoveUIReactor(&first);
    // A plain delete bypasses the manager's destroyer, so no "definition-" follows and the
    // creation notice stays the last one heard.
    delete ui().CreateItemDefinition(CTqString(L"ID_Y"));
    EXPECT_EQ(first.heard.size(), expected.size());
    EXPECT_EQ(second.heard.back(), QStringLiteral("definition+ID_Y"));
}

TEST_F(UIReactors, AReactorMayLeaveWhileBeingTold)
{
    first.leaveAtOnce = true;
    ui().AddUIReactor(&first);
    // Stands behind the reactor that removes itself. If that removal upset the manager's walk over
    // its reactors, this one could miss ID_A.
    ui().AddUIReactor(&second);
    delete ui().CreateItemDefinition(CTqString(L"ID_A"));
    delete ui().CreateItemDefinition(CTqString(L"ID_B"));
    EXPECT_EQ(first.heard, QStringList{"definition+ID_A"});
    EXPECT_EQ(second.heard, (QStringList{"definition+ID_A", "definition+ID_B"}));
}

TEST_F(UIReactors, ShowingARootToolBarThroughTheModelIsHeard)
{
    CTqUIGroupImpl* group = addGroup(L"G", {L"T"});
    CTqUIWorkspaceImpl* workspace = ui().CreateWorkspace(CTqString(L"W"), CTqString());
    ASSERT_TRUE(ui().AddWorkspace(workspace));
    ui().SetCurrentWorkspace(workspace);
    ui().SetStartUpWorkspace(std::make_unique<CTqUIWorkspaceImpl>());
    // Registered after the set-up, so that the list holds visibility notices alone.
    ui().AddUIReactor(&first);
    CTqUIToolbarItemImpl* bar = group->GetToolbarCollection()->GetItem(0);
    bar->SetVisible(true);
    // Already visible, so nothing is sent: three calls give two notices.
    bar->SetVisible(true);
    bar->SetVisible(false);
    EXPECT_EQ(first.heard, (QStringList{"shown", "hidden"}));
}

TEST_F(UIReactors, RunTimeToolBarsOfANamedGroupAreNeverSaved)
{
    CTqUIGroupImpl* group = addGroup(L"G", {L"T"});
    // The group must exist; an unknown name gives null and no tool bar.
    EXPECT_EQ(ui().CreateRuntimeToolbar(CTqString(L"Mine"), CTqString(L"Nobody")), nullptr);
    CTqUIToolbarItemImpl* item = ui().CreateRuntimeToolbar(CTqString(L"Mine"), CTqString(L"G"));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->IsRuntime());
    EXPECT_EQ(item->GetName(), CTqString(L"Mine"));
    // One tool bar came with addGroup and the run-time one makes two. It is a full member of the
    // group, yet saving the group leaves it out.
    ASSERT_EQ(group->GetToolbarCollection()->GetCount(), 2u);
    EXPECT_FALSE(item->GetUID().empty());
    group->SaveXML(CTqString(path("g.xml")));
    EXPECT_FALSE(read(path("g.xml")).contains("Mine"));

    // Taken out of every workspace, the start-up one included, and out of its group
    // before it goes.
    auto startUp = std::make_unique<CTqUIWorkspaceImpl>();
    startUp->AddToolbar(item);
    // Kept because the next line moves the owning pointer into the manager.
    CTqUIWorkspaceImpl* startUpWorkspace = startUp.get();
    ui().SetStartUpWorkspace(std::move(startUp));
    ui().AddUIReactor(&first);
    // The group owned this item, so it must not be used after this call; only the workspace and
    // the group are looked at below.
    ui().DestroyRuntimeToolbarItem(item);
    EXPECT_TRUE(startUpWorkspace->GetToolbars().empty());
    EXPECT_EQ(group->GetToolbarCollection()->GetCount(), 1u);
    EXPECT_EQ(first.heard.back(), QStringLiteral("toolbar-"));
}

} // namespace
