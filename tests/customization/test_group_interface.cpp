// A customisation group as an add-on sees it through its interface: each of the
// group's operations answers the group's own collection, name, file and flags, and
// the collections tell their items.

#include "CustomizationTestSupport.h"

#include "customization/TqUIItemDefinitionImpl.h"
#include "customization/TqUIMenuItemImpl.h"

#include <Tq/CTqUIGroup.h>

#include <functional>
#include <set>

namespace
{

// Creates one group for each test and asks it questions through the public interface, while the
// implementation pointer supplies the expected answers and fills the group. Both pointers name the
// same object, so a change made through one must show through the other. The base fixture is set
// up before the group is created and taken down after it is deleted, because the group comes from
// the customisation object that ui() gives.
class GroupInterface : public CustomizationFixture
{
protected:
    void SetUp() override
    {
        CustomizationFixture::SetUp();
        impl = ui().CreateGroup(CTqString(L"EXTRA"), CTqString(L"/tmp/extra.xml"));
        group = impl;
    }
    void TearDown() override
    {
        delete impl;
        CustomizationFixture::TearDown();
    }

    CTqUIGroupImpl* impl = nullptr;
    CTqUIGroup* group = nullptr;
};

// A table pairs each interface operation with the collection the implementation holds for it, so
// an operation wired to its neighbour's collection is reported by name.
TEST_F(GroupInterface, EachCollectionOperationAnswersTheGroupsOwnCollection)
{
    struct Case
    {
        const char* operation;
        std::function<const void*(CTqUIGroup&)> through;
        // Addresses are compared without their types. That works only as long as the interface
        // part of a collection begins at the same address as the whole object.
        const void* expected;
    };
    const Case cases[] = {
        {"GetUIItemDefinitions", [](CTqUIGroup& g) { return (const void*)g.GetUIItemDefinitions(); },
         impl->GetUIItemDefinitionsImpl()},
        {"GetToolbars", [](CTqUIGroup& g) { return (const void*)g.GetToolbars(); },
         impl->GetToolbarsImpl()},
        {"GetMenus", [](CTqUIGroup& g) { return (const void*)g.GetMenus(); }, impl->GetMenusImpl()},
        {"GetContextMenus", [](CTqUIGroup& g) { return (const void*)g.GetContextMenus(); },
         impl->GetContextMenusImpl()},
        {"GetRibbonTabs", [](CTqUIGroup& g) { return (const void*)g.GetRibbonTabs(); }, nullptr},
        {"GetRibbonPanels", [](CTqUIGroup& g) { return (const void*)g.GetRibbonPanels(); }, nullptr},
        {"GetDoubleClickActions", [](CTqUIGroup& g) { return (const void*)g.GetDoubleClickActions(); },
         impl->GetDoubleClickActionsImpl()},
        {"GetMouseButtons", [](CTqUIGroup& g) { return (const void*)g.GetMouseButtons(); },
         impl->GetMouseClicksImpl()},
        {"GetMouseClicks", [](CTqUIGroup& g) { return (const void*)g.GetMouseClicks(); },
         impl->GetMouseClicksImpl()},
        {"GetMouseShiftClicks", [](CTqUIGroup& g) { return (const void*)g.GetMouseShiftClicks(); },
         impl->GetMouseShiftClicksImpl()},
        {"GetMouseCtrlClicks", [](CTqUIGroup& g) { return (const void*)g.GetMouseCtrlClicks(); },
         impl->GetMouseCtrlClicksImpl()},
        {"GetMouseCtrlShiftClicks", [](CTqUIGroup& g) { return (const void*)g.GetMouseCtrlShiftClicks(); },
         impl->GetMouseCtrlShiftClicksImpl()},
        {"GetAccelerators", [](CTqUIGroup& g) { return (const void*)g.GetAccelerators(); },
         impl->GetAcceleratorsImpl()},
        {"GetTabletMenus", [](CTqUIGroup& g) { return (const void*)g.GetTabletMenus(); },
         impl->GetTabletMenusImpl()},
        {"GetTabletClicks", [](CTqUIGroup& g) { return (const void*)g.GetTabletClicks(); },
         impl->GetTabletClicksImpl()},
        {"GetTabletShiftClicks", [](CTqUIGroup& g) { return (const void*)g.GetTabletShiftClicks(); },
         impl->GetTabletShiftClicksImpl()},
        {"GetTabletCtrlClicks", [](CTqUIGroup& g) { return (const void*)g.GetTabletCtrlClicks(); },
         impl->GetTabletCtrlClicksImpl()},
        {"GetTabletCtrlShiftClicks",
         [](CTqUIGroup& g) { return (const void*)g.GetTabletCtrlShiftClicks(); },
         impl->GetTabletCtrlShiftClicksImpl()},
        {"GetTempOverrideKeys", [](CTqUIGroup& g) { return (const void*)g.GetTempOverrideKeys(); },
         impl->GetTempOverrideKeysImpl()},
        {"GetImageItems", [](CTqUIGroup& g) { return (const void*)g.GetImageItems(); },
         impl->GetImageItemsImpl()},
    };
    std::set<const void*> distinct;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.operation);
        EXPECT_EQ(c.through(*group), c.expected);
        // The ribbon operations are expected to answer null and are left out of the set, which
        // would otherwise count null as one more collection.
        if (c.expected)
            distinct.insert(c.expected);
    }
    // Every kind has a collection of its own; only the mouse buttons are the plain clicks.
    EXPECT_EQ(distinct.size(), 17u);
}

// The base flag is set through the implementation and read through the interface, which shows that
// the interface reports the current state and not one fixed at creation.
TEST_F(GroupInterface, NameFileAndKindAreTheGroups)
{
    EXPECT_EQ(group->GetName(), CTqString(L"EXTRA"));
    EXPECT_EQ(group->GetFileName(), CTqString(L"/tmp/extra.xml"));
    EXPECT_FALSE(group->IsBaseGroup());
    EXPECT_FALSE(group->IsRuntimeGroup());
    impl->SetBaseGroup(true);
    EXPECT_TRUE(group->IsBaseGroup());

    // The caller owns the runtime group, and the smart pointer deletes it at the end of the test,
    // before TearDown runs. Such a group has a name but no file.
    std::unique_ptr<CTqUIGroup> runtime(ui().CreateRuntimeGroup(CTqString(L"LIVE")));
    EXPECT_TRUE(runtime->IsRuntimeGroup());
    EXPECT_TRUE(runtime->GetFileName().empty());
}

// Setting an action has to give up the use of the old definition as well as take one of the new.
// The counts go from 1 and 0 to 0 and 1, and null ends with both at 0.
TEST_F(GroupInterface, TheMiddleButtonActionHoldsOneUseOfItsDefinition)
{
    CTqUIItemDefinitionImpl* first = ui().CreateItemDefinition(CTqString(L"ID_FIRST"));
    CTqUIItemDefinitionImpl* second = ui().CreateItemDefinition(CTqString(L"ID_SECOND"));
    EXPECT_EQ(group->GetMiddleButtonDoubleClickAction(), nullptr);

    group->SetMiddleButtonDoubleClickAction(first);
    EXPECT_EQ(group->GetMiddleButtonDoubleClickAction(), first);
    EXPECT_EQ(first->NumRefs(), 1);
    group->SetMiddleButtonDoubleClickAction(second);
    EXPECT_EQ(group->GetMiddleButtonDoubleClickAction(), second);
    EXPECT_EQ(first->NumRefs(), 0);
    EXPECT_EQ(second->NumRefs(), 1);
    group->SetMiddleButtonDoubleClickAction(nullptr);
    EXPECT_EQ(group->GetMiddleButtonDoubleClickAction(), nullptr);
    EXPECT_EQ(second->NumRefs(), 0);

    // By now neither definition is in use, so the group holds no pointer to them when TearDown
    // deletes it.
    ui().DestroyItemDefinition(first);
    ui().DestroyItemDefinition(second);
}

// Items go in through the implementation and are then counted, found and read through the
// interface alone. The collections left unfilled must report a count of 0.
TEST_F(GroupInterface, CollectionsTellTheirItemsThroughTheInterface)
{
    impl->AddItemDefinition(std::make_unique<CTqUIItemDefinitionImpl>(CTqString(L"ID_LINE")));
    impl->AddToolbar(std::make_unique<CTqUIToolbarItemImpl>(CTqString(L"TB_1"), CTqString(L"Draw"),
                                                           CTqString(L"TB_1")));
    impl->GetMenusImpl()->Add(ui().CreateMenuItem(0, CTqString(L""), CTqString(L""), CTqString(L"M_1")));

    CTqUIItemDefinitionCollection* definitions = group->GetUIItemDefinitions();
    EXPECT_EQ(definitions->GetCount(), 1u);
    ASSERT_NE(definitions->FindItem(CTqString(L"ID_LINE")), nullptr);
    EXPECT_EQ(definitions->FindItem(CTqString(L"ID_LINE"))->GetId(), CTqString(L"ID_LINE"));
    EXPECT_EQ(definitions->FindItem(CTqString(L"id_line")), nullptr);

    CTqUIToolbarItemCollection* bars = group->GetToolbars();
    ASSERT_EQ(bars->GetCount(), 1u);
    EXPECT_EQ(bars->GetItemAt(0)->GetUID(), CTqString(L"TB_1"));
    // With one bar the valid index is 0. An index past the end, directly after it or further off
    // as with the menus below, gives null, so callers can test the result.
    EXPECT_EQ(bars->GetItemAt(1), nullptr);

    CTqUIMenuItemCollection* menus = group->GetMenus();
    ASSERT_EQ(menus->GetCount(), 1u);
    EXPECT_EQ(menus->GetItemAt(0)->GetUID(), CTqString(L"M_1"));
    EXPECT_EQ(menus->GetItemAt(5), nullptr);
    EXPECT_EQ(group->GetContextMenus()->GetCount(), 0u);
    EXPECT_EQ(group->GetAccelerators()->GetCount(), 0u);
}

} // namespace
