// Menu items and menu collections: the ordered list and its UIDs, label marks, context
// menu look-up, copies, references of imported menus and the group's own definitions.

#include "CustomizationTestSupport.h"

#include "customization/TqUIItemDefinitionCollectionImpl.h"
#include "customization/TqUIItemDefinitionImpl.h"
#include "customization/TqUIMenuItemCollectionImpl.h"
#include "customization/TqUIMenuItemImpl.h"
#include "customization/TqUIReactor.h"
#include "customization/TqUIWorkspaceImpl.h"

#include <QDomDocument>
#include <QStringList>

namespace
{

// The helpers build bare entries with plain new and read lists back. An entry goes to whichever
// list takes it in, and a test that gets one back through Remove must free it itself.
class MenuItems : public CustomizationFixture
{
protected:
    // The name is set after construction but before the entry reaches any list, because a list
    // uses it when adding: an entry with an empty name is a separator and stays without a UID.
    // Leaving out uid lets the group number the entry, while a UID given here is kept.
    static CTqUIMenuItemImpl* entry(const wchar_t* name, const wchar_t* uid = L"")
    {
        auto* item = new CTqUIMenuItemImpl(0, CTqString(L""), CTqString(L""), CTqString(uid));
        item->SetName(CTqString(name));
        return item;
    }
    // Answers the names in list order, so that one comparison checks both which entries are there
    // and where they stand.
    static std::vector<std::wstring> names(const CTqUIMenuItemCollectionImpl& menus)
    {
        std::vector<std::wstring> out;
        for (CTqUIMenuItemImpl* item : menus)
            out.push_back(item->GetName().std_wstr());
        return out;
    }
    // Every text is filled in so that a copy made by another group can be compared with it; ID_A,
    // for example, is named "Name of ID_A". The group owns the definition, and the pointer
    // answered is only borrowed from it.
    static CTqUIItemDefinitionImpl* define(CTqUIGroupImpl& group, const wchar_t* id)
    {
        auto definition = std::make_unique<CTqUIItemDefinitionImpl>(CTqString(id));
        definition->SetName(CTqString(L"Name of ") + CTqString(id));
        definition->SetCommand(CTqString(L"_CMD"));
        definition->SetSmallIconInfo(CTqString(L"small.png"), CTqString(L"icons.rcc"));
        // Taken before the move below, which leaves the unique_ptr empty.
        CTqUIItemDefinitionImpl* made = definition.get();
        EXPECT_TRUE(group.AddItemDefinition(std::move(definition)));
        return made;
    }
};

TEST_F(MenuItems, AGroupNumbersItsEntriesAcrossMenusButNotSeparators)
{
    CTqUIGroupImpl group;
    CTqUIMenuItemCollectionImpl& menus = *group.GetMenusImpl();
    CTqUIMenuItemImpl* file = entry(L"File", L"PMI_2");
    ASSERT_TRUE(menus.Add(file));
    // An entry can stand in a list only once, so adding the same pointer again is refused, as is
    // null.
    EXPECT_FALSE(menus.Add(file));
    EXPECT_FALSE(menus.Add(nullptr));
    // PMI_1 is free, PMI_2 is taken here: the counter moves past it.
    CTqUIMenuItemImpl* open = entry(L"Open");
    CTqUIMenuItemImpl* save = entry(L"Save");
    ASSERT_TRUE(menus.Add(open));
    ASSERT_TRUE(menus.Add(save));
    EXPECT_EQ(open->GetUID(), CTqString(L"PMI_1"));
    EXPECT_EQ(save->GetUID(), CTqString(L"PMI_3"));
    // An entry without a name uses up no number either: after PMI_3 the next named entry gets
    // PMI_4, although this separator was added in between.
    CTqUIMenuItemImpl* separator = entry(L"");
    ASSERT_TRUE(file->GetChildren()->Add(separator));
    EXPECT_EQ(separator->GetUID(), CTqString(L""));
    EXPECT_EQ(separator->GetParent(), file);
    // The context menus draw from the same counter.
    CTqUIMenuItemImpl* context = entry(L"Context");
    group.GetContextMenusImpl()->Add(context);
    EXPECT_EQ(context->GetUID(), CTqString(L"PMI_4"));
    EXPECT_EQ(context->GetOwnerGroup(), &group);

    // A list outside any group gives no UIDs.
    CTqUIMenuItemCollectionImpl loose;
    CTqUIMenuItemImpl* plain = entry(L"Plain");
    loose.Add(plain);
    EXPECT_EQ(plain->GetUID(), CTqString(L""));
    // Passing true destroys the entries while emptying the list, so plain must not be touched
    // after this line.
    loose.Clear(true);
}

TEST_F(MenuItems, InsertAfterAndRemoveKeepTheOrder)
{
    CTqUIMenuItemCollectionImpl menus;
    CTqUIMenuItemImpl* a = entry(L"A");
    CTqUIMenuItemImpl* b = entry(L"B");
    CTqUIMenuItemImpl* c = entry(L"C");
    CTqUIMenuItemImpl* stray = entry(L"Stray");
    menus.Add(a);
    // A null predecessor means the front: A becomes B, A, and the next call puts C behind B, which
    // gives B, C, A.
    EXPECT_TRUE(menus.InsertAfter(nullptr, b));
    EXPECT_TRUE(menus.InsertAfter(b, c));
    // The predecessor has to be in this list. Otherwise the call is refused and the order stays as
    // it was.
    EXPECT_FALSE(menus.InsertAfter(stray, entry(L"Never")));
    EXPECT_EQ(names(menus), (std::vector<std::wstring>{L"B", L"C", L"A"}));
    // With three entries the last index is 2; an index past the end answers null.
    EXPECT_EQ(menus.GetItem(3), nullptr);
    EXPECT_EQ(menus.Find(CTqString(L"C")), c);
    EXPECT_EQ(menus.Find(CTqString(L"c")), nullptr);
    // Remove only takes the entry out and does not destroy it. That is why c can be passed in
    // again on the next line, where it is no longer found, and why the test deletes it at the end.
    EXPECT_TRUE(menus.Remove(c));
    EXPECT_FALSE(menus.Remove(c));
    EXPECT_EQ(names(menus), (std::vector<std::wstring>{L"B", L"A"}));
    delete c;
    delete stray;
}

TEST_F(MenuItems, RemovingAGroupMenuTakesItOutOfEveryWorkspace)
{
    CTqUIGroupImpl* group =
        ui().AddGroup(std::make_unique<CTqUIGroupImpl>(CTqString(L"G"), CTqString(L"G")));
    ASSERT_NE(group, nullptr);
    CTqUIMenuItemImpl* menu = entry(L"Draw", L"M_DRAW");
    group->GetMenusImpl()->Add(menu);
    auto* workspace = new CTqUIWorkspaceImpl(CTqString(L"W"), CTqString());
    // The workspace lists the very pointer that the group's collection holds, not a copy, and the
    // start-up workspace below does the same. Three lists therefore share one menu.
    workspace->AddMenu(menu);
    ASSERT_TRUE(ui().AddWorkspace(workspace));
    ui().SetStartUpWorkspace(std::make_unique<CTqUIWorkspaceImpl>());
    ui().GetStartUpWorkspace()->AddMenu(menu);

    // Out of a workspace only: the group keeps it.
    EXPECT_TRUE(workspace->RemoveMenu(menu));
    EXPECT_EQ(group->GetMenusImpl()->GetCount(), 1u);
    // Put back so that the removal from the group has something to clear in both kinds of
    // workspace, the added one and the start-up one.
    workspace->AddMenu(menu);
    // Taking the menu out of its group also drops it from the workspaces. Without that they would
    // still hold the pointer after the delete below.
    EXPECT_TRUE(group->GetMenusImpl()->Remove(menu));
    EXPECT_TRUE(workspace->GetMenus().empty());
    EXPECT_TRUE(ui().GetStartUpWorkspace()->GetMenus().empty());
    delete menu;
}

TEST_F(MenuItems, LabelMarks)
{
    const struct
    {
        const wchar_t* label;
        const wchar_t* text;
        bool grey;
        bool checked;
    } cases[] = {
        {L"", L"", false, false},
        {L"~Disabled", L"Disabled", true, false},
        {L"!.Checked", L"Checked", false, true},
        {L"!", L"!", false, false},
        {L"~!.Both", L"!.Both", true, false},
        {L"Plain ~ text", L"Plain ~ text", false, false},
        {L"!.", L"", false, true},
    };
    // At most one mark is read, and only at the start. "~!.Both" loses its tilde and keeps "!." as
    // text, so it is grey but not checked. A lone "!" is no mark, because that mark needs both
    // characters, whereas "!." alone is a full mark with an empty text. Inside the loop the name
    // entry hides the fixture's helper.
    for (const auto& entry : cases)
    {
        // The three outputs start with values that would be wrong for the empty label, so the call
        // has to write each of them even when there is nothing to split.
        CTqString text(L"stale");
        bool grey = true;
        bool checked = true;
        CTqUIMenuItemImpl::SplitMenuModifiers(CTqString(entry.label), text, grey, checked);
        EXPECT_EQ(text, CTqString(entry.text))
            << QString::fromWCharArray(entry.label).toStdString();
        EXPECT_EQ(grey, entry.grey);
        EXPECT_EQ(checked, entry.checked);
    }
}

TEST_F(MenuItems, ContextMenusAreFoundByKindClassOrCommand)
{
    CTqUIMenuItemCollectionImpl menus;
    // The first argument is the kind, the second a class name and the third a command. Kind 3 is
    // found by its number alone, kind 5 also needs the class and kind 6 the command.
    auto* edit = new CTqUIMenuItemImpl(3, CTqString(L""), CTqString(L""), CTqString(L""));
    auto* line = new CTqUIMenuItemImpl(5, CTqString(L"AcDbLine"), CTqString(L""), CTqString(L""));
    auto* move = new CTqUIMenuItemImpl(6, CTqString(L""), CTqString(L"MOVE"), CTqString(L""));
    for (CTqUIMenuItemImpl* item : {edit, line, move})
        menus.Add(item);
    // Kinds other than plain get a braced UUID when made without a UID.
    EXPECT_EQ(edit->GetUID().length(), 38);
    EXPECT_TRUE(edit->IsContext());
    EXPECT_EQ(menus.GetContextMenu(3, CTqString(L""), CTqString(L"")), edit);
    // Class and command names are compared without regard to case: "ACDBLINE" finds "AcDbLine",
    // and "move" finds "MOVE" below. An empty class or command finds neither of the two.
    EXPECT_EQ(menus.GetContextMenu(5, CTqString(L"ACDBLINE"), CTqString(L"")), line);
    EXPECT_EQ(menus.GetContextMenu(5, CTqString(L""), CTqString(L"")), nullptr);
    EXPECT_EQ(menus.GetContextMenu(6, CTqString(L""), CTqString(L"move")), move);
    EXPECT_EQ(menus.GetContextMenu(6, CTqString(L""), CTqString(L"")), nullptr);
    EXPECT_EQ(menus.GetContextMenu(2, CTqString(L""), CTqString(L"")), nullptr);
    menus.Clear(true);
}

TEST_F(MenuItems, ACopyHasItsOwnEntriesWithoutUidsOrAliases)
{
    CTqUIGroupImpl group;
    CTqUIItemDefinitionImpl* definition = define(group, L"ID_A");
    CTqUIMenuItemImpl* source = entry(L"Source", L"M_SRC");
    group.GetMenusImpl()->Add(source);
    source->AddAlias(CTqString(L"POP1"));
    // An empty alias is ignored, so only POP1 counts.
    source->AddAlias(CTqString(L""));
    EXPECT_EQ(source->GetAliases().size(), 1u);
    CTqUIMenuItemImpl* child = entry(L"Child");
    source->GetChildren()->Add(child);
    // The child is already inside the group that owns the definition, so it uses this very object.
    // Set from another group, it would get a copy instead.
    child->SetDefinition(definition);
    auto* sub = new CTqUIMenuItemImpl(2, CTqString(L""), CTqString(L""), CTqString(L""));
    child->GetChildren()->Add(sub);

    // Declared after the group and so destroyed before it, which lets the copied child give back
    // its use of the definition while that still exists.
    CTqUIMenuItemImpl copy;
    copy = *source;
    EXPECT_EQ(copy.GetName(), CTqString(L"Source"));
    EXPECT_EQ(copy.GetUID(), CTqString(L""));
    EXPECT_TRUE(copy.GetAliases().empty());
    ASSERT_EQ(copy.GetChildren()->GetCount(), 1u);
    CTqUIMenuItemImpl* copiedChild = copy.GetChildren()->GetItem(0);
    EXPECT_NE(copiedChild, child);
    EXPECT_EQ(copiedChild->GetUID(), CTqString(L""));
    EXPECT_EQ(copiedChild->GetParent(), &copy);
    EXPECT_EQ(copiedChild->GetDefinition(), definition);
    // One use by the child and one by its copy: copying an entry shares the definition instead of
    // duplicating it.
    EXPECT_EQ(definition->NumRefs(), 2);
    // A copied entry of another kind gets a new braced id of its own.
    EXPECT_EQ(copiedChild->GetChildren()->GetItem(0)->GetUID().length(), 38);
    EXPECT_NE(copiedChild->GetChildren()->GetItem(0)->GetUID(), sub->GetUID());
    // The source's children belong to a group, but that membership does not travel with the copy.
    EXPECT_FALSE(copy.GetChildren()->GetIsGroupMember());
}

TEST_F(MenuItems, AnEntryRunsADefinitionOfItsOwnGroup)
{
    CTqUIGroupImpl a;
    CTqUIGroupImpl b;
    CTqUIItemDefinitionImpl* foreign = define(a, L"ID_X");
    CTqUIMenuItemImpl* first = entry(L"First");
    // The entry has to be in b before its definition is set, because its group decides whether the
    // foreign definition is copied.
    b.GetMenusImpl()->Add(first);
    first->SetDefinition(foreign);
    // A copy with the same texts and icon names now lives in the entry's group.
    CTqUIItemDefinitionImpl* own = b.FindItemDefinition(CTqString(L"ID_X"));
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(first->GetDefinition(), own);
    EXPECT_EQ(own->GetName(), foreign->GetName());
    CTqString resource;
    EXPECT_EQ(own->GetSmallIconInfo(resource), CTqString(L"small.png"));
    EXPECT_EQ(resource, CTqString(L"icons.rcc"));
    // The entry counts as a user of b's copy only, so the original in group a stays unused.
    EXPECT_EQ(foreign->NumRefs(), 0);
    // A second entry shares the copy.
    CTqUIMenuItemImpl* second = entry(L"Second");
    b.GetMenusImpl()->Add(second);
    second->SetDefinition(foreign);
    EXPECT_EQ(second->GetDefinition(), own);
    EXPECT_EQ(own->NumRefs(), 2);
    EXPECT_EQ(b.GetUIItemDefinitionsImpl()->GetCount(), 1u);

    // A definition of no group joins the entry's group by ownership only.
    CTqUIItemDefinitionImpl loose(CTqString(L"ID_LOOSE"));
    second->SetDefinition(&loose);
    EXPECT_EQ(loose.GetOwnerGroup(), &b);
    EXPECT_EQ(b.FindItemDefinition(CTqString(L"ID_LOOSE")), nullptr);
    // loose is a local that goes before b does, so the entry must let go of it here or be left
    // pointing at a destroyed object.
    second->SetDefinition(nullptr);
}

// Writes down creations and destructions in the order they are heard, so that a test can compare
// the whole sequence at once.
class MenuItemsReactor : public CTqUIReactor
{
public:
    QStringList heard;
    // No name is recorded, since an entry may get its name only after construction, as entry()
    // shows.
    void OnMenuItemCreated(CTqUIMenuItem*) override { heard << "+"; }
    void OnMenuItemAboutToDestroy(CTqUIMenuItem* item) override
    {
        heard << "-" + item->GetName().toQString();
    }
};

TEST_F(MenuItems, ReferencesTakeOverPoolMenusOnce)
{
    CTqUIGroupImpl group;
    QDomDocument document;
    ASSERT_TRUE(bool(document.setContent(QByteArray(R"(
        <PopMenu UID="ROOT"><Alias>POP5</Alias><Name>Root</Name>
          <PopMenuRef UID="R1" pUID="POOL"/>
          <PopMenuRef UID="R2" pUID="POOL"/>
          <PopMenuItem UID="S" IsSeparator="true"/>
          <PopMenuItem UID="X"><NameRef>Nothing</NameRef><MacroRef MenuMacroID="ID_NONE"/></PopMenuItem>
        </PopMenu>)"))));
    CTqUIMenuItemImpl root;
    EXPECT_FALSE(root.LoadPopItem(document.documentElement(), &group));
    EXPECT_EQ(root.GetName(), CTqString(L"Root"));
    EXPECT_EQ(group.ResolveAlias(CTqString(L"POP5")), &root);
    // The entry whose macro names no definition is dropped.
    ASSERT_EQ(root.GetChildren()->GetCount(), 3u);

    CTqUIMenuItemCollectionImpl pool;
    CTqUIMenuItemImpl* shared = entry(L"Pool menu", L"POOL");
    shared->GetChildren()->Add(entry(L"Inside"));
    CTqUIItemDefinitionImpl* definition = define(group, L"ID_POOL");
    shared->SetDefinition(definition);
    pool.Add(shared);
    MenuItemsReactor reactor;
    ui().AddUIReactor(&reactor);
    // R1 takes over the pool menu's name, definition and a copy of its entry but keeps its own
    // UID. Only that copied entry is new, hence the single "+".
    root.ResolveReferences(&pool);
    ui().RemoveUIReactor(&reactor);
    // The pool's menu left the pool into nobody's hands: it is destroyed with its entry
    // once copied, and gives back its use of the definition.
    EXPECT_EQ(reactor.heard, (QStringList{"+", "-Pool menu", "-Inside"}));
    EXPECT_EQ(definition->NumRefs(), 1);
    EXPECT_EQ(root.GetChildren()->GetItem(0)->GetDefinition(), definition);
    CTqUIMenuItemImpl* first = root.GetChildren()->GetItem(0);
    CTqUIMenuItemImpl* second = root.GetChildren()->GetItem(1);
    EXPECT_EQ(first->GetName(), CTqString(L"Pool menu"));
    EXPECT_EQ(first->GetUID(), CTqString(L"R1"));
    EXPECT_EQ(first->GetChildren()->GetCount(), 1u);
    EXPECT_EQ(pool.GetCount(), 0u);
    // R2 names the same pool menu, but R1 has already taken it out, so no second copy is made and
    // a separator stands here.
    EXPECT_TRUE(second->IsSeparator());
}

CTqUIGroupImpl* menuItemsLoadGroup(CTqUIGroupImpl& group, const QString& file,
                                   const QByteArray& menus)
{
    QFile out(file);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write("<ui><group name=\"G\" id=\"GID\"><menus>" + menus +
              "</menus><definitions/></group></ui>");
    // Closing flushes the text to disk before LoadXML opens the same path.
    out.close();
    EXPECT_TRUE(group.LoadXML(CTqString(file)));
    return &group;
}

TEST_F(MenuItems, ReadCopiedAndDroppedItemsAreHeardByReactors)
{
    MenuItemsReactor reactor;
    ui().AddUIReactor(&reactor);
    CTqUIGroupImpl group;
    // Four entries are made: Menu, Keep, Old and Inner. An entry announces its end before the
    // entries inside it do, so "-Old" comes before "-Inner".
    menuItemsLoadGroup(group, path("g.xml"),
                       R"(<menu UID="M" name="Menu" type="1"><menu name="Keep"/>
                          <menu name="Old" obsolete="TRUE"><menu name="Inner"/></menu></menu>)");
    // The obsolete entry is made, read with its own entry and dropped at once.
    EXPECT_EQ(reactor.heard, (QStringList{"+", "+", "+", "+", "-Old", "-Inner"}));

    reactor.heard.clear();
    CTqUIMenuItemCollectionImpl copy;
    // Only Menu and Keep are left to copy, hence two creations.
    copy = *group.GetMenusImpl();
    EXPECT_EQ(reactor.heard, (QStringList{"+", "+"}));

    reactor.heard.clear();
    group.GetMenusImpl()->Clear(true);
    EXPECT_EQ(reactor.heard, (QStringList{"-Menu", "-Keep"}));
    // The reactor is a local, so it has to be taken off before it goes out of scope.
    ui().RemoveUIReactor(&reactor);
}

TEST_F(MenuItems, DestroyedMenusLeaveTheAliasTable)
{
    CTqUIGroupImpl group;
    menuItemsLoadGroup(group, path("g.xml"),
                       R"(<menu UID="A" name="A" type="1"><aliases><alias Alias="POP1"/></aliases>
                            <menu UID="S" name="Sub"><aliases><alias Alias="SUB"/></aliases>
                              <menu name="Leaf"/></menu></menu>
                          <menu UID="B" name="B" type="1"><aliases><alias Alias="POP2"/></aliases></menu>
                          <menu UID="C" name="C" type="1"><aliases><alias Alias="POP3"/></aliases></menu>)");
    CTqUIMenuItemCollectionImpl* menus = group.GetMenusImpl();
    CTqUIMenuItemImpl* a = menus->GetItem(0u);
    // An alias of a nested entry goes into the same group-wide table as those of the top menus.
    ASSERT_EQ(group.ResolveAlias(CTqString(L"SUB")), a->GetChildren()->GetItem(0u));

    // A menu handed back keeps its aliases until it is destroyed.
    CTqUIMenuItemImpl* b = menus->GetItem(1u);
    ASSERT_TRUE(menus->Remove(b));
    EXPECT_EQ(group.ResolveAlias(CTqString(L"POP2")), b);
    ui().DestroyMenuItem(b);
    EXPECT_EQ(group.ResolveAlias(CTqString(L"POP2")), nullptr);

    // A patch removing a menu, and a cleared list, take their menus' aliases and those of
    // every entry inside with them.
    write(path("g.patch"), R"(<ovverides><menus><removed UID="C"/></menus></ovverides>)");
    EXPECT_TRUE(group.ApplyPatchFile(CTqString(path("g.patch"))));
    EXPECT_EQ(group.ResolveAlias(CTqString(L"POP3")), nullptr);
    // Only A is left in the list by now. Destroying it also takes SUB, the alias of the entry
    // inside it, out of the table.
    menus->Clear(true);
    for (const wchar_t* alias : {L"POP1", L"SUB"})
        EXPECT_EQ(group.ResolveAlias(CTqString(alias)), nullptr) << alias;
}

TEST_F(MenuItems, LookupByNameIsExact)
{
    CTqUIMenuItemCollectionImpl menus;
    menus.Add(entry(L"File"));
    menus.Add(entry(L"Edit"));
    struct Case
    {
        const wchar_t* name;
        int index;
    } const cases[] = {{L"Edit", 1}, {L"File", 0}, {L"file", -1}, {L"", -1}};
    // An index of -1 stands for "not found". "file" differs from "File" only in case and finds
    // nothing. Both look-ups have to agree on every name.
    for (const Case& c : cases)
    {
        CTqUIMenuItemImpl* expected = c.index < 0 ? nullptr : menus.GetItem(unsigned(c.index));
        EXPECT_EQ(menus.GetItem(CTqString(c.name)), expected) << c.name;
        EXPECT_EQ(menus.Find(CTqString(c.name)), expected) << c.name;
    }
}

} // namespace
