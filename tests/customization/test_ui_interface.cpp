// The UI manager through the interface add-ons hold: its factories mark run-time items
// and tell the reactors, its iterators walk the groups and workspaces in name order
// with the start-up ones last when asked for, and the visible collections follow the
// interface layout.

#include "CustomizationTestSupport.h"

#include "customization/TqUIMenuItemImpl.h"
#include "customization/TqUIWorkspaceImpl.h"

#include <Tq/CTqUI.h>

#include <QRegularExpression>
#include <QStringList>

#include <memory>

namespace
{

// Calls the UI manager through a CTqUI pointer and compares the answers with what the
// implementation object behind it holds. A recording reactor is registered before each test and
// turns creation and destruction notices into short tags, whose order one test checks. The other
// tests fill a tool bar, make and destroy further kinds of item, walk iterators, generate
// identifiers and switch the interface layout. Set-up that the interface does not offer goes
// through ui(), which is the same manager, so state set there shows in what the pointer returns.
class HearingReactor : public CTqUIReactor
{
public:
    // Tags in the order heard: "+" for an item made, "-" for one about to be destroyed. The
    // pointer itself is not recorded, so a notice about null looks like any other.
    QStringList heard;
    void OnToolbarItemCreated(CTqUIToolbarItem*) override { heard << "toolbar+"; }
    void OnItemDefinitionCreated(CTqUIItemDefinition*) override { heard << "definition+"; }
    void OnMenuItemCreated(CTqUIMenuItem*) override { heard << "menu+"; }
    void OnToolbarItemAboutToDestroy(CTqUIToolbarItem*) override { heard << "toolbar-"; }
    void OnItemDefinitionAboutToDestroy(CTqUIItemDefinition*) override { heard << "definition-"; }
    void OnMenuItemAboutToDestroy(CTqUIMenuItem*) override { heard << "menu-"; }
};

class UIInterface : public CustomizationFixture
{
protected:
    void SetUp() override
    {
        CustomizationFixture::SetUp();
        face = &ui();
        face->AddUIReactor(&reactor);
    }
    // Undoes what a test may leave in the manager, before the base class tears down its own part.
    void TearDown() override
    {
        // The manager was given the address of a fixture member, so it has to let go before the
        // fixture is destroyed.
        face->RemoveUIReactor(&reactor);
        // The iterator test registers a group that lives on its own stack. By now that group is
        // gone, so the pointer must be cleared before anything walks the groups again.
        ui().SetStartUpGroup(nullptr);
        // GetLayoutState returns a reference, so this writes into the manager. The value -1 is
        // neither of the layouts 0 and 1 that the last test selects.
        ui().GetLayoutState() = -1;
        CustomizationFixture::TearDown();
    }

    // Uses up the iterator a factory returns and lists the names in walking order. T is deduced
    // from the argument, so groups and workspaces share this helper.
    template <class T> static QStringList names(CTqUIIterator<T>* made)
    {
        // The caller of the factory owns the iterator. Taking it here lets a test pass the factory
        // call straight in without leaking.
        std::unique_ptr<CTqUIIterator<T>> it(made);
        QStringList found;
        for (; !it->Done(); it->Next())
            found << it->GetItem()->GetName().toQString();
        return found;
    }

    // Not owned: the same object as ui(), seen through its interface type.
    CTqUI* face = nullptr;
    HearingReactor reactor;
};

TEST_F(UIInterface, FactoriesMarkRunTimeItemsAndTellTheReactors)
{
    CTqUIItemDefinition* definition = face->CreateItemDefinition(CTqString(L"ID_PLAIN"), nullptr);
    CTqUIItemDefinition* live = face->CreateRuntimeItemDefinition(CTqString(L"ID_LIVE"), nullptr);
    EXPECT_FALSE(definition->IsRuntime());
    EXPECT_TRUE(live->IsRuntime());
    // The trailing blank is dropped: "_LINE " goes in and "_LINE" is read back.
    live->SetCommand(CTqString(L"_LINE "));
    EXPECT_EQ(live->GetCommand(), CTqString(L"_LINE"));

    // All three strings are empty, so the identifier has to come from the manager. The expected
    // length of 38 is 32 hexadecimal digits, 4 hyphens and 2 braces.
    CTqUIMenuItem* context = face->CreateMenuItem(CTqUI::kDefaultContextMenu, CTqString(L""),
                                                  CTqString(L""), CTqString(L""));
    CTqUIMenuItem* entry = face->CreateRuntimeMenuItem(CTqUI::kMenuItem, CTqString(L""),
                                                       CTqString(L""), CTqString(L""));
    // A context menu without a UID gets a braced one; a plain entry keeps none.
    EXPECT_EQ(context->GetUID().length(), 38);
    EXPECT_EQ(context->GetType(), 2);
    EXPECT_TRUE(entry->GetUID().empty());
    EXPECT_FALSE(context->IsRuntime());
    EXPECT_TRUE(entry->IsRuntime());

    CTqUIToolbarItem* bar = face->CreateToolbarItem(CTqUI::kToolbarButton, CTqString(L"TB_1"));
    // The run-time factory takes no UID, and unlike the context menu above the tool bar item is
    // left without one.
    CTqUIToolbarItem* runtimeBar = face->CreateRuntimeToolbarItem(CTqUI::kToolbarButton);
    EXPECT_EQ(bar->GetUID(), CTqString(L"TB_1"));
    EXPECT_TRUE(runtimeBar->GetUID().empty());
    EXPECT_TRUE(dynamic_cast<CTqUIToolbarItemImpl*>(runtimeBar)->IsRuntime());

    // Destroyed in the order of creation, so that the "-" tags mirror the "+" tags. The run-time
    // destroyers give the same tags as the plain ones.
    face->DestroyItemDefinition(definition);
    face->DestroyRuntimeItemDefinition(live);
    face->DestroyMenuItem(context);
    face->DestroyRuntimeMenuItem(entry);
    face->DestroyToolbarItem(bar);
    face->DestroyRuntimeToolbarItem(runtimeBar);
    // The destroyers tell the reactors also of nothing.
    face->DestroyMenuItem(nullptr);
    // Thirteen notices: six for items made, six for items destroyed, and a last "menu-" for the
    // null pointer. A reactor must therefore expect null in a destruction notice.
    EXPECT_EQ(reactor.heard, (QStringList{"definition+", "definition+", "menu+", "menu+", "toolbar+",
                                          "toolbar+", "definition-", "definition-", "menu-", "menu-",
                                          "toolbar-", "toolbar-", "menu-"}));
}

// A tool bar filled through the kernel interfaces alone, as an add-on fills one: entries
// are added, placed, found and taken out again, and a button runs a definition.
TEST_F(UIInterface, AToolBarIsFilledThroughTheInterface)
{
    CTqUIToolbarItem* bar = face->CreateRuntimeToolbarItem(CTqUI::kToolbarButton);
    CTqUIToolbarItem* first = face->CreateRuntimeToolbarItem(CTqUI::kToolbarButton);
    CTqUIToolbarItem* second = face->CreateRuntimeToolbarItem(CTqUI::kToolbarButton);
    CTqUIToolbarItem* stranger = face->CreateRuntimeToolbarItem(CTqUI::kToolbarButton);
    CTqUIToolbarItemCollection* entries = bar->GetChildren();
    ASSERT_NE(entries, nullptr);
    // A tool bar item counts as an action while it has no entries. The same question is answered
    // with false below, once two have been added.
    EXPECT_TRUE(bar->IsAction());
    EXPECT_TRUE(entries->Add(second));
    // A null predecessor means the front: second was added earlier, yet it moves to index 1 and
    // first takes index 0.
    EXPECT_TRUE(entries->InsertAfter(nullptr, first));
    // The predecessor is not in this collection, so the call is refused and nothing is inserted;
    // the count stays at 2.
    EXPECT_FALSE(entries->InsertAfter(stranger, stranger));
    ASSERT_EQ(entries->GetCount(), 2u);
    EXPECT_EQ(entries->GetItemAt(0), first);
    EXPECT_EQ(entries->GetItemAt(1), second);
    // Index 2 is one past the last entry and gives null.
    EXPECT_EQ(entries->GetItemAt(2), nullptr);
    EXPECT_TRUE(entries->Has(second));
    EXPECT_FALSE(entries->Has(stranger));
    EXPECT_FALSE(bar->IsAction());
    EXPECT_EQ(first->GetParent(), bar);

    CTqUIItemDefinition* definition =
        face->CreateRuntimeItemDefinition(CTqString(L"ID_RING"), nullptr);
    first->SetName(CTqString(L"Ring"));
    first->SetDefinition(definition);
    EXPECT_EQ(first->GetDefinition(), definition);
    EXPECT_EQ(first->GetName(), CTqString(L"Ring"));

    // Removing does not delete: the entry is still read below and destroyed by the test. A second
    // removal finds nothing and returns false.
    EXPECT_TRUE(entries->Remove(first));
    EXPECT_FALSE(entries->Remove(first));
    // Handed back without its definition and its tool bar.
    EXPECT_EQ(first->GetDefinition(), nullptr);
    EXPECT_EQ(first->GetParent(), nullptr);
    EXPECT_EQ(entries->GetCount(), 1u);

    // Taken out before it is destroyed, so that the tool bar is not left holding a dead entry.
    EXPECT_TRUE(entries->Remove(second));
    face->DestroyRuntimeToolbarItem(second);
    face->DestroyRuntimeToolbarItem(first);
    face->DestroyRuntimeToolbarItem(stranger);
    face->DestroyRuntimeToolbarItem(bar);
    // Goes last; first gave up its use of the definition when it was removed from the tool bar.
    face->DestroyRuntimeItemDefinition(definition);
}

TEST_F(UIInterface, ItemsOfEveryKindComeAndGoThroughTheInterface)
{
    CTqUIItemDefinition* definition = face->CreateItemDefinition(CTqString(L"ID_KEYED"), nullptr);
    CTqUIAccelerator* key = face->CreateAccelerator(definition, CTqString(L"MA_7"));
    CTqUIButton* button = face->CreateMouseButton(definition, 3, CTqString(L""));
    CTqUIDoubleClickAction* action = face->CreateDoubleClickAction(CTqString(L"LINE"), CTqString(L""));
    CTqUITabletMenu* tablet = face->CreateTabletMenu();
    CTqUITempOverrideKey* override = face->CreateTempOverrideKey(CTqString(L"TOK_1"));
    CTqUIImageItem* image = face->CreateImageItem(CTqString(L"Hatch"), CTqString(L"IMI_1"));
    // The six pointer types are unrelated, so they are cast to one type to fit a single list.
    for (const void* made : {(const void*)key, (const void*)button, (const void*)action,
                             (const void*)tablet, (const void*)override, (const void*)image})
        EXPECT_NE(made, nullptr);
    EXPECT_EQ(key->GetUID(), CTqString(L"MA_7"));
    // The key and the button each hold a use of the definition while they live.
    EXPECT_EQ(dynamic_cast<CTqUIItemDefinitionImpl*>(definition)->NumRefs(), 2);
    face->DestroyAccelerator(key);
    face->DestroyMouseButton(button);
    // Each destroyer gave back one use, taking the count from 2 to 0 before the definition itself
    // is destroyed.
    EXPECT_EQ(dynamic_cast<CTqUIItemDefinitionImpl*>(definition)->NumRefs(), 0);
    face->DestroyDoubleClickAction(action);
    face->DestroyTabletMenu(tablet);
    face->DestroyTempOverrideKey(override);
    face->DestroyImageItem(image);
    face->DestroyItemDefinition(definition);
    // This program has no ribbon.
    EXPECT_EQ(face->CreateRibbonTabItem(), nullptr);
    EXPECT_EQ(face->CreateRibbonQuickAccessBar(), nullptr);
}

TEST_F(UIInterface, IteratorsWalkNamesInOrderWithTheStartUpOnesLast)
{
    // The manager keeps only the address of this group and does not own it; TearDown clears the
    // pointer.
    CTqUIGroupImpl startUp(CTqString(L"SID"), CTqString(L"StartUp"));
    ui().SetStartUpGroup(&startUp);
    EXPECT_EQ(names(face->CreateGroupIterator()), QStringList());
    EXPECT_EQ(names(face->CreateGroupIterator(true)), QStringList{"StartUp"});
    // Added in reverse, so that name order can be told from the order of adding.
    addGroup(L"Zeta", {});
    addGroup(L"Alpha", {});
    EXPECT_EQ(names(face->CreateGroupIterator()), (QStringList{"Alpha", "Zeta"}));
    // Sorted by name, StartUp would stand between Alpha and Zeta. Its place at the end shows that
    // it is appended after the sorted groups.
    EXPECT_EQ(names(face->CreateGroupIterator(true)), (QStringList{"Alpha", "Zeta", "StartUp"}));

    ui().SetStartUpWorkspace(std::make_unique<CTqUIWorkspaceImpl>(CTqString(L"StartUP"), CTqString()));
    CTqUIWorkspace* second = face->CreateWorkspace(CTqString(L"Second"), CTqString());
    CTqUIWorkspace* first = face->CreateWorkspace(CTqString(L"First"), CTqString());
    ASSERT_TRUE(face->AddWorkspace(second));
    ASSERT_TRUE(face->AddWorkspace(first));
    // Held by a smart pointer because a refused workspace stays with the caller, whereas the two
    // accepted ones are left to the manager.
    std::unique_ptr<CTqUIWorkspace> twin(face->CreateWorkspace(CTqString(L"First"), CTqString()));
    EXPECT_FALSE(face->AddWorkspace(twin.get()));
    EXPECT_EQ(face->GetWorkspace(CTqString(L"First")), first);
    EXPECT_EQ(names(face->CreateWorkspaceIterator()), (QStringList{"First", "Second"}));
    EXPECT_EQ(names(face->CreateWorkspaceIterator(true)), (QStringList{"First", "Second", "StartUP"}));
}

TEST_F(UIInterface, UniqueIdsAreBracedAndNeverRepeat)
{
    // Anchored at both ends, so nothing may surround the braces, and upper-case digits do not
    // match.
    const QRegularExpression braced(QStringLiteral(
        "^\\{[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\}$"));
    const CTqString one = face->CreateUniqueID();
    const CTqString two = face->CreateUniqueID();
    EXPECT_TRUE(braced.match(one.toQString()).hasMatch()) << one.ansi_str();
    EXPECT_NE(one, two);
}

TEST_F(UIInterface, TheVisibleCollectionsFollowTheInterfaceLayout)
{
    // With no workspace set up the answer is null, not an empty collection. Layout 0 below
    // differs: its menu collection exists and has a count of 0.
    EXPECT_EQ(face->GetVisibleMenuCollection(), nullptr);
    EXPECT_EQ(face->GetVisibleToolbarCollection(), nullptr);

    // The group owns both tool bars, and the workspaces below refer to them. Index 0 is TB_START
    // and index 1 is TB_WORK, in the order listed here.
    CTqUIGroupImpl* group = addGroup(L"G", {L"TB_START", L"TB_WORK"});
    auto* menu = ui().CreateMenuItem(1, CTqString(L""), CTqString(L""), CTqString(L"M_WORK"));
    group->GetMenusImpl()->Add(menu);
    ui().SetStartUpWorkspace(std::make_unique<CTqUIWorkspaceImpl>(CTqString(L"StartUP"), CTqString()));
    ui().GetStartUpWorkspace()->AddToolbar(TqUIGroupToolbars(group)[0]);
    auto* work = ui().CreateWorkspace(CTqString(L"Work"), CTqString());
    work->AddToolbar(TqUIGroupToolbars(group)[1]);
    work->AddMenu(menu);
    ASSERT_TRUE(ui().AddWorkspace(work));
    ui().SetCurrentWorkspace(work);

    struct Case
    {
        int layout;
        const wchar_t* toolbar;
        // The menu is added to the work workspace only, so layout 0 expects none and layout 1
        // expects one.
        unsigned menus;
    };
    // The no-document layout shows the start-up workspace, the document layout the
    // current one.
    for (const Case& c : {Case{0, L"TB_START", 0u}, Case{1, L"TB_WORK", 1u}})
    {
        SCOPED_TRACE(c.layout);
        // The collections are fetched again after each switch, since the layout decides which
        // workspace they show.
        ui().GetLayoutState() = c.layout;
        CTqUIToolbarItemCollection* bars = face->GetVisibleToolbarCollection();
        ASSERT_NE(bars, nullptr);
        ASSERT_EQ(bars->GetCount(), 1u);
        EXPECT_EQ(bars->GetItemAt(0)->GetUID(), CTqString(c.toolbar));
        EXPECT_EQ(bars->GetItemAt(1), nullptr);
        CTqUIMenuItemCollection* menus = face->GetVisibleMenuCollection();
        ASSERT_NE(menus, nullptr);
        ASSERT_EQ(menus->GetCount(), c.menus);
        if (c.menus)
        {
            EXPECT_EQ(menus->GetItemAt(0), menu);
        }
    }
}

} // namespace
