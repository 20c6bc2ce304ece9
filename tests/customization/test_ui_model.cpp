// The customisation model as the main window reads it: groups own their tool bars in
// order, and the group iterator walks the loaded groups even while the list changes.

#include "customization/TqUIGroupImpl.h"
#include "customization/TqUIGroupIterator.h"
#include "customization/TqUIImpl.h"
#include "customization/TqUIToolbarItemImpl.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <memory>

namespace
{

// Checks the customisation model without a fixture: each test builds its own group or manager on
// the stack, so nothing carries over. Tool bars must keep the order in which they were added and
// start with default docking values. The other tests cover the iterator's view of a changing group
// list and the dock states stored by name.
TEST(UIModel, GroupOwnsItsToolbarsInOrder)
{
    CTqUIGroupImpl group(CTqString(L"ACAD"), CTqString(L"Main"));
    for (const wchar_t* uid : {L"ID_B", L"ID_A"})
        group.AddToolbar(
            std::make_unique<CTqUIToolbarItemImpl>(CTqString(uid), CTqString(uid), CTqString(uid)));
    const std::vector<CTqUIToolbarItem*> items = TqUIGroupToolbars(&group);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->GetUID(), CTqString(L"ID_B"));
    EXPECT_EQ(items[1]->GetUID(), CTqString(L"ID_A"));
    for (CTqUIToolbarItem* item : items)
    {
        EXPECT_EQ(item->GetOwnerGroup(), &group);
        EXPECT_EQ(item->GetOrientation(), CTqUIToolbarItem::kFloating);
        EXPECT_EQ(item->GetDockRow(), 0);
        EXPECT_EQ(item->GetDockColumn(), 0);
        EXPECT_FALSE(item->IsObsolete());
        EXPECT_FALSE(item->IsInMatrixToolbar());
    }
}

TEST(UIModel, IteratorWalksAGroupListTakenWhenMade)
{
    CTqUIImpl ui;
    ui.AddGroup(std::make_unique<CTqUIGroupImpl>(CTqString(L"1"), CTqString(L"First")));
    CTqUIGroupImpl* second =
        ui.AddGroup(std::make_unique<CTqUIGroupImpl>(CTqString(L"2"), CTqString(L"Second")));
    // A registered group can also be the start-up group, and the default walk still includes it.
    ui.SetStartUpGroup(second);
    std::unique_ptr<CTqUIGroupIterator> groups(ui.CreateGroupIterator());
    // Added after the iterator was made, so the walk below ends after two names.
    ui.AddGroup(std::make_unique<CTqUIGroupImpl>(CTqString(L"3"), CTqString(L"Later")));
    QStringList names;
    for (; !groups->Done(); groups->Next())
        names << groups->GetItem()->GetName().toQString();
    EXPECT_EQ(names, (QStringList{"First", "Second"}));
    EXPECT_EQ(groups->GetItem(), nullptr);
    EXPECT_EQ(ui.GetStartUpGroup(), second);
    // The start-up pointer refers to one of the groups being removed, so it has to be cleared with
    // them.
    ui.RemoveAllGroups();
    EXPECT_EQ(ui.GetStartUpGroup(), nullptr);
    std::unique_ptr<CTqUIGroupIterator> none(ui.CreateGroupIterator());
    EXPECT_TRUE(none->Done());
}

TEST(UIModel, DockStatesAreKeptByObjectName)
{
    CTqUIImpl ui;
    EXPECT_TRUE(ui.GetDockState(CTqString(L"CommandWindow")).isEmpty());
    // An unknown name gave an empty state above; now the 19 bytes come back under the same name.
    ui.SetDockState(CTqString(L"CommandWindow"), QByteArray(19, '\1'));
    EXPECT_EQ(ui.GetDockState(CTqString(L"CommandWindow")).size(), 19);
    EXPECT_FALSE(ui.ApplyProfileToDockWidget(nullptr));
}

} // namespace
