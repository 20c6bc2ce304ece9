// Tool-bar items and collections: separators and fly-outs, the ordered list, visibility
// through the workspaces, copies, and the live action an item is shown by.

#include "CustomizationTestSupport.h"

#include "customization/TqUIItemDefinitionImpl.h"
#include "customization/TqUIToolbarItemCollectionImpl.h"
#include "customization/TqUIWorkspaceImpl.h"

#include <QAction>
#include <QWidgetAction>

namespace
{

// Tool-bar items are built by hand, put into lists, groups and workspaces, and checked for what
// those containers make of them. A group's list gives its buttons a UID, a parent and an owner
// group, while a workspace decides which bars show. Order matters: a bar has to be in a group
// before its children can be numbered, and a current workspace must be set before showing a bar
// has an effect. Further tests cover copying, and the texts that an item's definition puts on its
// live action.
class ToolbarModel : public CustomizationFixture
{
protected:
    // Makes a button on the heap. Until a list accepts it, it belongs to the caller, who has to
    // delete it if it is refused.
    static CTqUIToolbarItemImpl* button(const wchar_t* name, const wchar_t* uid = L"")
    {
        auto* item = new CTqUIToolbarItemImpl(CTqUIToolbarItem::kButton, CTqString(uid));
        item->SetName(CTqString(name));
        return item;
    }
};

TEST_F(ToolbarModel, ConstructedItemsFloatAt200)
{
    CTqUIToolbarItemImpl item;
    EXPECT_EQ(item.GetOrientation(), CTqUIToolbarItem::kFloating);
    EXPECT_EQ(item.GetDefXLocation(), 200);
    EXPECT_EQ(item.GetDefYLocation(), 200);
    EXPECT_EQ(item.GetRows(), 1);
    EXPECT_TRUE(item.GetOnByDefault());
    EXPECT_TRUE(item.GetMovable());
    EXPECT_TRUE(item.IsExpanded());
    // The value -1 means that the item has no place in the tool matrix, so it cannot be mixed up
    // with the valid index 0.
    EXPECT_EQ(item.GetMatrixToolbarIndex(), -1);
    EXPECT_EQ(item.GetFloatingX(), -1);
}

TEST_F(ToolbarModel, SeparatorNamesAndFlyouts)
{
    // The rows fit one rule: with the blanks at both ends taken off, nothing but line breaks may
    // be left. The name "\n \n" fails because its blank stands between two line breaks and is not
    // cut off.
    const struct
    {
        const wchar_t* name;
        bool separator;
    } cases[] = {
        {L"", true},     {L"   ", true},  {L" \n\n ", true}, {L"\n \n", false},
        {L"\n\n", true}, {L"  \n", true}, {L"x", false},
    };
    for (const auto& entry : cases)
    {
        CTqUIToolbarItemImpl item;
        item.SetName(CTqString(entry.name));
        EXPECT_EQ(item.IsSeparator(), entry.separator)
            << QString::fromWCharArray(entry.name).toStdString();
    }
    CTqUIToolbarItemImpl flyout;
    // An empty id does not turn a button into a fly-out; only a real one does.
    flyout.SetFlyoutID(CTqString(L""));
    EXPECT_EQ(flyout.GetType(), CTqUIToolbarItem::kButton);
    flyout.SetFlyoutID(CTqString(L"TB_MORE"));
    EXPECT_EQ(flyout.GetType(), CTqUIToolbarItem::kFlyout);
    // The name is still empty, which would make a button a separator, but a fly-out is not one.
    EXPECT_FALSE(flyout.IsSeparator());
    flyout.SetFlyoutID(CTqString(L""));
    // The change of type is one-way: emptying the id does not turn the fly-out back into a button.
    EXPECT_EQ(flyout.GetType(), CTqUIToolbarItem::kFlyout);
}

TEST_F(ToolbarModel, TheListNumbersGroupButtonsAndRefusesStrangers)
{
    CTqUIGroupImpl group;
    auto* bar = button(L"Bar", L"TB_BAR");
    // The bar joins its group before it gets children, so that they can take the group and a free
    // UID from it.
    ASSERT_TRUE(group.GetToolbarCollection()->Add(bar));
    auto* a = button(L"A");
    auto* separator = button(L"");
    ASSERT_TRUE(bar->GetChildren()->Add(a));
    ASSERT_TRUE(bar->GetChildren()->Add(separator));
    // The same item cannot stand in a list twice; the second attempt is refused and changes
    // nothing.
    EXPECT_FALSE(bar->GetChildren()->Add(a));
    EXPECT_EQ(a->GetUID(), CTqString(L"TTB_1"));
    // Separators are left out of the numbering, so only the real button uses up a number.
    EXPECT_EQ(separator->GetUID(), CTqString(L""));
    EXPECT_EQ(a->GetParent(), bar);
    EXPECT_EQ(a->GetOwnerGroup(), &group);
    auto* stray = button(L"Stray");
    auto* never = button(L"Never");
    // The anchor is not in this list, so there is no position to insert at. The refused item stays
    // with the test, which deletes it.
    EXPECT_FALSE(bar->GetChildren()->InsertAfter(stray, never));
    delete never;
    auto* front = button(L"Front");
    // A null anchor means the front of the list, unlike an anchor that is not found.
    EXPECT_TRUE(bar->GetChildren()->InsertAfter(nullptr, front));
    EXPECT_EQ(bar->GetChildren()->GetItem(0), front);
    // The list now holds Front, A and the separator at 0 to 2. An index past the end answers null
    // and does not throw.
    EXPECT_EQ(bar->GetChildren()->GetItem(3), nullptr);
    EXPECT_EQ(bar->GetChildren()->FindByName(CTqString(L"A")), a);
    delete stray;

    // A workspace list only points: no UIDs are given.
    CTqUIToolbarItemCollectionImpl pointing;
    auto* plain = button(L"Plain");
    pointing.Add(plain);
    EXPECT_EQ(plain->GetUID(), CTqString(L""));
    pointing.Clear(true);
}

TEST_F(ToolbarModel, VisibilityFollowsTheWorkspaces)
{
    CTqUIGroupImpl* group = addGroup(L"G", {L"TB_A", L"TB_B"});
    CTqUIToolbarItemImpl* a = group->GetToolbarCollection()->GetItem(0);
    CTqUIToolbarItemImpl* b = group->GetToolbarCollection()->GetItem(1);
    auto* child = button(L"Child");
    a->GetChildren()->Add(child);
    // No workspace: nothing shows.
    EXPECT_FALSE(a->IsVisible());
    // Visibility is kept in the workspace and not in the item, so without a workspace this request
    // is lost.
    a->SetVisible(true);
    EXPECT_FALSE(a->IsVisible());

    auto* workspace = new CTqUIWorkspaceImpl(CTqString(L"W"), CTqString());
    ASSERT_TRUE(ui().AddWorkspace(workspace));
    ui().SetCurrentWorkspace(workspace);
    a->SetVisible(true);
    b->SetVisible(true);
    EXPECT_TRUE(a->IsVisible());
    EXPECT_TRUE(child->IsVisible());
    // An entry follows its tool bar and cannot be switched itself.
    child->SetVisible(false);
    EXPECT_TRUE(child->IsVisible());
    // Hidden and shown again, the tool bar moves to the end.
    a->SetVisible(false);
    EXPECT_FALSE(child->IsVisible());
    a->SetVisible(true);
    // The order was a, b. Hiding a takes it out of the list, and showing it again appends it
    // behind b.
    EXPECT_EQ(workspace->GetToolbars(), (std::vector<CTqUIToolbarItem*>{b, a}));
    a->SetVisible(true);
    // Showing a bar that is already visible must not enter it a second time.
    EXPECT_EQ(workspace->GetToolbars().size(), 2u);

    // Taken out of its group, a tool bar leaves every workspace.
    ui().SetStartUpWorkspace(std::make_unique<CTqUIWorkspaceImpl>());
    // The bar is now in the current and in the start-up workspace, so its removal from the group
    // has to clean up both.
    ui().GetStartUpWorkspace()->AddToolbar(b);
    ASSERT_TRUE(group->GetToolbarCollection()->Remove(b));
    EXPECT_EQ(workspace->GetToolbars(), (std::vector<CTqUIToolbarItem*>{a}));
    EXPECT_TRUE(ui().GetStartUpWorkspace()->GetToolbars().empty());
    EXPECT_EQ(b->GetParent(), nullptr);
    // Remove hands the bar back to the caller, who must delete it. That is possible only because
    // no workspace points to it any more.
    delete b;
}

TEST_F(ToolbarModel, CopiesAndAssignments)
{
    CTqUIGroupImpl group;
    auto definition = std::make_unique<CTqUIItemDefinitionImpl>(CTqString(L"ID_LINE"));
    CTqUIItemDefinitionImpl* line = definition.get();
    group.AddItemDefinition(std::move(definition));
    auto* bar = button(L"Bar", L"TB_BAR");
    group.GetToolbarCollection()->Add(bar);
    bar->SetOrientation(CTqUIToolbarItem::kLeft);
    bar->SetInMatrixToolbar(true);
    bar->SetMatrixToolbarIndex(4);
    auto* a = button(L"A");
    bar->GetChildren()->Add(a);
    a->SetDefinition(line);

    // The copy takes name and look but no UID, since two items with one UID could not be told
    // apart.
    CTqUIToolbarItemImpl copy(*bar);
    EXPECT_EQ(copy.GetUID(), CTqString(L""));
    EXPECT_EQ(copy.GetName(), CTqString(L"Bar"));
    EXPECT_EQ(copy.GetOrientation(), CTqUIToolbarItem::kLeft);
    ASSERT_EQ(copy.GetChildren()->GetCount(), 1u);
    // Children are copied too: the copy gets its own button, whose parent is the copy and not the
    // original bar.
    EXPECT_NE(copy.GetChildren()->GetItem(0), a);
    EXPECT_EQ(copy.GetChildren()->GetItem(0)->GetParent(), &copy);
    // The original button and its copy each hold the definition, which makes two uses.
    EXPECT_EQ(line->NumRefs(), 2);

    CTqUIToolbarItemImpl target;
    target.SetName(CTqString(L"Target"));
    // Unlike the copy constructor, assignment leaves the target's name alone. The UID is not taken
    // over either, nor is the matrix index 4, which stays at -1.
    target = *bar;
    EXPECT_EQ(target.GetName(), CTqString(L"Target"));
    EXPECT_EQ(target.GetUID().length(), 38);
    EXPECT_EQ(target.GetOrientation(), CTqUIToolbarItem::kLeft);
    EXPECT_EQ(target.GetMatrixToolbarIndex(), -1);
    EXPECT_EQ(target.GetChildren()->GetCount(), 1u);
    target = *bar;
    // Assignment appends copies of the children and does not replace those already there, so
    // assigning twice gives 1 + 1 = 2.
    EXPECT_EQ(target.GetChildren()->GetCount(), 2u);
}

TEST(ToolTips, ShowNamesWithoutTheirMnemonics)
{
    // A single & is dropped and a doubled one becomes a plain &. In "&&&Both" the first two give
    // one & and the third marks the B, which leaves "&Both".
    const struct
    {
        const wchar_t* name;
        const char* shown;
    } cases[] = {
        {L"&Circle", "Circle"},     {L"Ci&rcle", "Circle"}, {L"Save && Close", "Save & Close"},
        {L"&&&Both", "&Both"},      {L"Trailing&", "Trailing"}, {L"Plain", "Plain"},
        {L"", ""},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(CTqUIItemDefinitionImpl::ToolTipOf(CTqString(entry.name)),
                  QString::fromUtf8(entry.shown));
}

TEST_F(ToolbarModel, TheActionShowsTheDefinitionsIconAndTexts)
{
    CTqUIItemDefinitionImpl definition(CTqString(L"ID_LINE"));
    definition.SetName(CTqString(L"&Line"));
    definition.SetDescription(CTqString(L"Draws a line"));
    // The caller owns the new action, so the unique_ptr frees it.
    std::unique_ptr<QAction> made(definition.CreateToolbarAction());
    ASSERT_NE(made, nullptr);
    // The text keeps its & because Qt reads the mnemonic from it.
    EXPECT_EQ(made->text(), QStringLiteral("&Line"));
    // The menu mnemonic is no part of a tool tip.
    EXPECT_EQ(made->toolTip(), QStringLiteral("Line"));
    EXPECT_EQ(made->statusTip(), QStringLiteral("Draws a line"));

    CTqUIToolbarItemImpl item;
    EXPECT_EQ(item.GetAction(false), nullptr);
    item.SetName(CTqString(L"Item &name"));
    QAction action;
    // Setting the action already writes the item's name into the tool tip, without the mnemonic.
    item.SetAction(&action);
    EXPECT_EQ(action.toolTip(), QStringLiteral("Item name"));
    // Without a definition the action is handed back unchanged.
    EXPECT_EQ(item.GetAction(false), &action);
    EXPECT_EQ(action.toolTip(), QStringLiteral("Item name"));
    item.SetDefinition(&definition);
    EXPECT_EQ(item.GetAction(true), &action);
    // Once the item has a definition, asking for the action replaces the texts taken from the
    // item's name with those of the definition.
    EXPECT_EQ(action.toolTip(), QStringLiteral("Line"));
    EXPECT_EQ(action.statusTip(), QStringLiteral("Draws a line"));
    // Controls and fly-outs answer no action.
    item.SetType(CTqUIToolbarItem::kControl);
    EXPECT_EQ(item.GetAction(false), nullptr);
    item.SetDefinition(nullptr);

    // A widget action made for another definition shows that one.
    CTqUIItemDefinitionImpl other(CTqString(L"ID_OTHER"));
    other.SetName(CTqString(L"Other"));
    QWidgetAction widgetAction(nullptr);
    // The address of the definition travels in the action's data as an integer, so the definition
    // must live as long as the action is asked for.
    widgetAction.setData(QVariant::fromValue<qulonglong>(reinterpret_cast<quintptr>(&other)));
    CTqUIToolbarItemImpl control;
    control.SetAction(static_cast<QAction*>(&widgetAction));
    // The item is given a different definition on purpose, to see which of the two supplies the
    // texts: the one in the action's data wins.
    control.SetDefinition(&definition);
    EXPECT_EQ(control.GetAction(false), &widgetAction);
    EXPECT_EQ(widgetAction.toolTip(), QStringLiteral("Other"));
    control.SetDefinition(nullptr);
}

} // namespace
