// Workspace files: what a workspace reads and writes, how its tool-bar references meet
// the loaded groups, and the backups made the first time a file is read.

#include "CustomizationTestSupport.h"

#include "customization/TqUIDockableWindowCollectionImpl.h"
#include "customization/TqUIDockableWindowImpl.h"
#include "customization/TqUIMenuItemCollectionImpl.h"
#include "customization/TqUIMenuItemImpl.h"
#include "customization/TqUIWorkspaceImpl.h"

#include <QDomDocument>
#include <QDir>
#include <QFileInfo>

namespace
{

// The inner text goes in unescaped between two nested workspace elements, so it must already be
// well-formed XML. An empty inner text still gives a file that loads.
QByteArray workspaceFile(const QByteArray& inner)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<workspace><workspace>" + inner +
           "</workspace></workspace>\n";
}

// Group ids and UIDs are pasted into the attributes as they are, so they must not hold quotes,
// ampersands or angle brackets. List order becomes file order, which the order checks on
// references depend on.
QByteArray toolbarRefs(std::initializer_list<std::pair<const char*, const char*>> workspaceFilesRefs)
{
    QByteArray text = "<root_toolbar_items>";
    for (const auto& [group, uid] : workspaceFilesRefs)
        text += QByteArray("<toolbar group_id=\"") + group + "\" uid=\"" + uid + "\"/>";
    return text + "</root_toolbar_items>";
}

// Copying each UID into a std::wstring lets a whole list be compared by text in one expectation.
// Two tool bars of different groups can share a UID, so tests that care which one was found also
// compare pointers.
std::vector<std::wstring> uids(const CTqUIWorkspaceImpl& workspace)
{
    std::vector<std::wstring> out;
    for (CTqUIToolbarItem* item : workspace.GetToolbars())
        out.push_back(item->GetUID().wide_str());
    return out;
}

using WorkspaceFilesRefs = std::vector<CTqUIWorkspaceImpl::Reference>;

// Each pair is group first, then UID, as in the group_id and uid attributes. Swapping them would
// still compile, because both are plain strings.
WorkspaceFilesRefs workspaceFilesRefs(std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> list)
{
    WorkspaceFilesRefs out;
    for (const auto& [group, uid] : list)
        out.emplace_back(CTqString(group), CTqString(uid));
    return out;
}

class WorkspaceFiles : public CustomizationFixture
{
protected:
    // A registered group with root menus of those UIDs (and no tool bars).
    static CTqUIGroupImpl* addMenuGroup(const wchar_t* id, const wchar_t* name,
                                        std::initializer_list<const wchar_t*> menuUids)
    {
        // The group is filled while this function still owns it. Once it is moved into ui(), only
        // the pointer that AddGroup returns may be used.
        auto group = std::make_unique<CTqUIGroupImpl>(CTqString(id), CTqString(name));
        for (const wchar_t* uid : menuUids)
            group->GetMenusImpl()->Add(
                new CTqUIMenuItemImpl(1, CTqString(), CTqString(), CTqString(uid)));
        return ui().AddGroup(std::move(group));
    }
    // Lists the menus that were found, not the references that were read, so it can be shorter
    // than GetMenuReferences(): five references give two menus in
    // MenuReferencesResolveOnceAndSaveUnderTheHoldingGroup.
    static std::vector<std::wstring> menuUids(const CTqUIWorkspaceImpl& workspace)
    {
        std::vector<std::wstring> out;
        for (const CTqUIMenuItemImpl* menu : workspace.GetMenus())
            out.push_back(menu->GetUID().wide_str());
        return out;
    }
};

TEST_F(WorkspaceFiles, StatusBarFlagReadsAsNumberAndWritesAsOne)
{
    // A missing element and an element without its attribute both mean shown. Text that is no
    // number counts like 0, and any other number than 0 counts as shown, so 7 is read as true and
    // written back as 1.
    struct Case
    {
        const char* element;
        bool shown;
    } cases[] = {
        {"", true},
        {"<status_bar_visible/>", true},
        {"<status_bar_visible status_bar_visible=\"0\"/>", false},
        {"<status_bar_visible status_bar_visible=\"abc\"/>", false},
        {"<status_bar_visible status_bar_visible=\"7\"/>", true},
    };
    for (const Case& c : cases)
    {
        const QString file = path(QStringLiteral("status.xml"));
        write(file, workspaceFile(c.element));
        // A new workspace for each case keeps the flag of the case before from leaking into this
        // one, although all cases reuse the same file name.
        CTqUIWorkspaceImpl workspace{CTqString(), CTqString(file)};
        ASSERT_TRUE(workspace.Load()) << c.element;
        EXPECT_EQ(workspace.GetStatusBarVisible(), c.shown) << c.element;

        const QString saved = path(QStringLiteral("saved.xml"));
        workspace.SaveXML(CTqString(saved));
        QDomDocument document;
        ASSERT_TRUE(document.setContent(read(saved)));
        // If the element were missing, at(0) would give a null node and attribute() an empty
        // string. That equals neither "1" nor "0", so the check fails without a crash.
        EXPECT_EQ(document.elementsByTagName(QStringLiteral("status_bar_visible"))
                      .at(0)
                      .toElement()
                      .attribute(QStringLiteral("status_bar_visible")),
                  c.shown ? QStringLiteral("1") : QStringLiteral("0"));
    }
}

TEST_F(WorkspaceFiles, LoadReadsFieldsAnywhereBelowTheRoot)
{
    const QString file = path(QStringLiteral("Drafting.xml"));
    // The name sits one level deeper than the other fields, so a reader that looked only at direct
    // children would miss it. The workspace starts with an empty name, which leaves the load to
    // supply it.
    write(file, workspaceFile("<deeper><name workspace_name=\"Drafting\"/></deeper>"
                              "<description description=\"2D work\"/>"
                              "<root_menu_items><menu group_id=\"G\" uid=\"M1\"/>"
                              "<menu group_id=\"G\" uid=\"M1\"/></root_menu_items>"
                              "<dockable_windows><window object_name=\"PropertyWindow\" "
                              "name=\"Properties\" orientation=\"2\" dockable=\"1\" visible=\"1\"/>"
                              "</dockable_windows>"));
    CTqUIWorkspaceImpl workspace{CTqString(), CTqString(file)};
    ASSERT_TRUE(workspace.Load());
    EXPECT_EQ(workspace.GetName(), CTqString(L"Drafting"));
    EXPECT_EQ(workspace.GetDescription(), CTqString(L"2D work"));
    // Duplicates are kept as the file lists them.
    EXPECT_EQ(workspace.GetMenuReferences(), workspaceFilesRefs({{L"G", L"M1"}, {L"G", L"M1"}}));
    CTqUIDockableWindowCollectionImpl* windows = workspace.GetDockableWindowsImpl();
    // The count is asserted because the next line takes item 0 and the checks after it dereference
    // that pointer.
    ASSERT_EQ(windows->GetCount(), 1u);
    const CTqUIDockableWindowImpl* window = windows->GetItem(0);
    // The two name attributes must not be mixed up: object_name feeds GetObjectName() and name
    // feeds GetName(). In the same way dockable feeds GetAllowDocking() and visible feeds
    // GetShow().
    EXPECT_EQ(window->GetObjectName(), CTqString(L"PropertyWindow"));
    EXPECT_EQ(window->GetName(), CTqString(L"Properties"));
    EXPECT_EQ(window->GetOrientation(), 2);
    EXPECT_TRUE(window->GetAllowDocking());
    EXPECT_TRUE(window->GetShow());
}

TEST_F(WorkspaceFiles, MissingOrMalformedFileChangesNothing)
{
    // The name "Kept" serves as a marker: if a failed load cleared or replaced any of it, the
    // comparison below would show it.
    CTqUIWorkspaceImpl missing(CTqString(L"Kept"), CTqString(path(QStringLiteral("none.xml"))));
    EXPECT_FALSE(missing.Load());
    EXPECT_EQ(missing.GetName(), CTqString(L"Kept"));

    const QString broken = path(QStringLiteral("broken.xml"));
    // The name element is complete and only the closing tags are missing. A reader that applied
    // fields while parsing would leave the name "X" behind, so the whole document has to parse
    // before anything is taken over.
    write(broken, "<workspace><workspace><name workspace_name=\"X\"/>");
    CTqUIWorkspaceImpl malformed(CTqString(L"Kept"), CTqString(broken));
    EXPECT_FALSE(malformed.Load());
    EXPECT_EQ(malformed.GetName(), CTqString(L"Kept"));
    // A file that does not parse must not become a backup, since an existing backup is not
    // replaced by later reads.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("broken.bak"))));

    // The path-taking reader takes the file name before it reads.
    CTqUIWorkspaceImpl porting;
    // Here the call fails and the file name changes all the same, so a caller must go by the
    // return value and not by GetFileName().
    EXPECT_FALSE(porting.LoadXML(CTqString(broken)));
    EXPECT_EQ(porting.GetFileName(), CTqString(broken));
}

TEST_F(WorkspaceFiles, ToolbarReferencesResolveAgainstGroupsById)
{
    addGroup(L"ACAD", {L"TB_DRAW", L"TB_MODIFY"});
    CTqUIGroupImpl* custom = addGroup(L"CUSTOM", {L"TB_DRAW"});
    const QString file = path(QStringLiteral("Mixed.xml"));
    // Of the five references, the first two resolve. GONE is no loaded group, TB_MISSING is not in
    // ACAD, and the last repeats the second, so two tool bars are shown.
    write(file, workspaceFile(toolbarRefs({{"CUSTOM", "TB_DRAW"},
                                           {"ACAD", "TB_MODIFY"},
                                           {"GONE", "TB_DRAW"},
                                           {"ACAD", "TB_MISSING"},
                                           {"ACAD", "TB_MODIFY"}})));
    CTqUIWorkspaceImpl workspace{CTqString(), CTqString(file)};
    ASSERT_TRUE(workspace.Load());
    // The same UID in two groups: the group the reference names wins.
    ASSERT_EQ(uids(workspace), (std::vector<std::wstring>{L"TB_DRAW", L"TB_MODIFY"}));
    // Both groups have a TB_DRAW, so the UID check above cannot tell them apart. Only the pointer
    // proves that the bar came from CUSTOM.
    EXPECT_EQ(workspace.GetToolbars()[0], TqUIGroupToolbars(custom)[0]);
    // Unresolved references stay until the next save.
    EXPECT_EQ(workspace.GetToolbarReferences().size(), 5u);

    // The save drops the UID the loaded group no longer has, but keeps the reference to
    // the group that is not loaded now.
    ASSERT_TRUE(workspace.Save());
    // Reading the file into a fresh workspace checks what was written rather than what the saving
    // object still holds in memory. The five references are now three, as the repeated TB_MODIFY
    // is gone too.
    CTqUIWorkspaceImpl reread;
    ASSERT_TRUE(reread.LoadXML(CTqString(file)));
    EXPECT_EQ(reread.GetToolbarReferences(),
              workspaceFilesRefs(
                  {{L"CUSTOM", L"TB_DRAW"}, {L"ACAD", L"TB_MODIFY"}, {L"GONE", L"TB_DRAW"}}));
}

TEST_F(WorkspaceFiles, SaveRecordsTheGroupThatHoldsTheVeryItem)
{
    // ACAD is registered first and has the same UID. A save that searched the groups by UID would
    // therefore record ACAD, while one that looks for the item itself records CUSTOM.
    addGroup(L"ACAD", {L"TB_DRAW"});
    CTqUIGroupImpl* custom = addGroup(L"CUSTOM", {L"TB_DRAW"});
    CTqUIWorkspaceImpl workspace(CTqString(L"W"), CTqString(path(QStringLiteral("W.xml"))));
    workspace.AddToolbar(TqUIGroupToolbars(custom)[0]);
    // Adding the same bar twice must still give a single reference in the file.
    workspace.AddToolbar(TqUIGroupToolbars(custom)[0]);
    // This bar belongs to no group, so there is no group id to write and the save leaves it out.
    // It lives on the stack, so the workspace may only borrow the pointer.
    CTqUIToolbarItemImpl stray(CTqString(L"TB_STRAY"), CTqString(L"s"), CTqString(L"s"));
    workspace.AddToolbar(&stray);
    ASSERT_TRUE(workspace.Save());
    EXPECT_EQ(workspace.GetToolbarReferences(), workspaceFilesRefs({{L"CUSTOM", L"TB_DRAW"}}));
}

TEST_F(WorkspaceFiles, RunTimeToolBarsShownInAWorkspaceAreNotSaved)
{
    CTqUIGroupImpl* custom = addGroup(L"CUSTOM", {L"TB_DRAW"});
    // The run-time bar is created under the id of a loaded group, so belonging to a group is not
    // enough for a bar to be saved.
    CTqUIToolbarItemImpl* live = ui().CreateRuntimeToolbar(CTqString(L"Live"), CTqString(L"CUSTOM"));
    ASSERT_NE(live, nullptr);
    CTqUIWorkspaceImpl workspace(CTqString(L"W"), CTqString(path(QStringLiteral("W.xml"))));
    workspace.AddToolbar(TqUIGroupToolbars(custom)[0]);
    workspace.AddToolbar(live);
    ASSERT_TRUE(workspace.Save());
    EXPECT_EQ(workspace.GetToolbarReferences(), workspaceFilesRefs({{L"CUSTOM", L"TB_DRAW"}}));
    // The save filters only the references it writes. Both bars stay in the workspace, so saving
    // does not change what the user sees.
    EXPECT_EQ(workspace.GetToolbars().size(), 2u);
}

TEST_F(WorkspaceFiles, MenuReferencesPassThroughASave)
{
    const QString file = path(QStringLiteral("Menus.xml"));
    // The test adds no ACAD group, so these references have nothing to resolve against. They must
    // survive the save regardless, or saving while a group is away would lose its menus.
    write(file, workspaceFile("<root_menu_items><menu group_id=\"ACAD\" uid=\"POP1\"/>"
                              "<menu group_id=\"ACAD\" uid=\"POP2\"/></root_menu_items>"));
    CTqUIWorkspaceImpl workspace{CTqString(), CTqString(file)};
    ASSERT_TRUE(workspace.Load());
    ASSERT_TRUE(workspace.Save());
    CTqUIWorkspaceImpl reread;
    ASSERT_TRUE(reread.LoadXML(CTqString(file)));
    EXPECT_EQ(reread.GetMenuReferences(), workspaceFilesRefs({{L"ACAD", L"POP1"}, {L"ACAD", L"POP2"}}));
}

TEST_F(WorkspaceFiles, SaveWritesTheWarningCommentsOnlyInTheWorkspaceFile)
{
    CTqUIWorkspaceImpl workspace(CTqString(L"W"), CTqString(path(QStringLiteral("W.xml"))));
    workspace.SetDescription(CTqString(L"d"));
    ASSERT_TRUE(workspace.Save());
    const QByteArray saved = read(path(QStringLiteral("W.xml")));
    EXPECT_TRUE(saved.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    const qsizetype warning = saved.indexOf("<!-- Warning! -->");
    // indexOf gives -1 for text it does not find, and -1 would pass the "less than" check below.
    // This assertion rules that out first.
    ASSERT_GE(warning, 0);
    EXPECT_LT(warning, saved.indexOf("<workspace>"));
    // The count covers the whole file, so a further comment anywhere in it would break this check
    // as well.
    EXPECT_EQ(saved.count("<!--"), 3);
    // Child order as the file format lists it.
    const QByteArray order[] = {"<name",
                                "<description",
                                "<status_bar_visible",
                                "<groups",
                                "<root_menu_items",
                                "<root_toolbar_items",
                                "<dockable_windows"};
    // Starting at -1 with a strict comparison catches two faults at once: a tag out of order lies
    // before the last one, and a missing tag gives -1, which is never greater than last.
    qsizetype last = -1;
    for (const QByteArray& tag : order)
    {
        const qsizetype at = saved.indexOf(tag);
        EXPECT_GT(at, last) << tag.constData();
        last = at;
    }

    // The same workspace object goes through the other writer, so the difference in comments comes
    // from SaveXML itself and not from the data.
    workspace.SaveXML(CTqString(path(QStringLiteral("port.xml"))));
    EXPECT_FALSE(read(path(QStringLiteral("port.xml"))).contains("<!--"));
}

TEST_F(WorkspaceFiles, FirstReadMakesBothBackupsOnce)
{
    // The extra dot in the name matters: only the last suffix is replaced, so My.Layout.xml gives
    // My.Layout.bak and not My.bak.
    const QString file = path(QStringLiteral("My.Layout.xml"));
    write(file, workspaceFile("<name workspace_name=\"Mine\"/>"));
    CTqUIWorkspaceImpl workspace{CTqString(), CTqString(file)};
    ASSERT_TRUE(workspace.Load());
    for (const char* backup : {"My.Layout.bak", "My.Layout.original"})
    {
        const QByteArray content = read(path(QString::fromLatin1(backup)));
        EXPECT_TRUE(content.contains("workspace_name=\"Mine\"")) << backup;
        EXPECT_FALSE(content.contains("<!--")) << backup;
    }

    // Existing backups are never refreshed.
    write(path(QStringLiteral("My.Layout.bak")), "old");
    // The file and its backup now both differ from the first read, so a backup made again on this
    // load would show "Changed" instead of "old".
    write(file, workspaceFile("<name workspace_name=\"Changed\"/>"));
    ASSERT_TRUE(workspace.Load());
    EXPECT_EQ(read(path(QStringLiteral("My.Layout.bak"))), QByteArray("old"));
}

TEST_F(WorkspaceFiles, BackupsCopyTheShippedFileOfTheSameNameInAnyLetterCase)
{
    // The program's folder is "bin" beside the shipped "Default Files".
    QDir(path(QStringLiteral("app/bin"))).mkpath(QStringLiteral("."));
    QDir(path(QStringLiteral("app/Default Files/Workspace"))).mkpath(QStringLiteral("."));
    // The content is deliberately not XML. The backup can equal it only if the shipped file is
    // copied byte for byte, without being parsed or rewritten.
    write(path(QStringLiteral("app/Default Files/Workspace/MY.LAYOUT.xml")), "shipped");
    // The program folder has to be set before Load(), because the backups are made during the load
    // and the shipped file is looked up from there.
    SetApplicationDirPath(CTqString(path(QStringLiteral("app/bin"))));
    QDir(path(QStringLiteral("user"))).mkpath(QStringLiteral("."));
    const QString file = path(QStringLiteral("user/My.Layout.xml"));
    write(file, workspaceFile("<name workspace_name=\"Mine\"/>"));
    CTqUIWorkspaceImpl workspace{CTqString(), CTqString(file)};
    ASSERT_TRUE(workspace.Load());
    // The folder setting outlives the workspace, so it is emptied again to keep later tests from
    // finding this shipped file.
    SetApplicationDirPath(CTqString(L""));
    for (const char* backup : {"user/My.Layout.bak", "user/My.Layout.original"})
        EXPECT_EQ(read(path(QString::fromLatin1(backup))), QByteArray("shipped")) << backup;
}

TEST_F(WorkspaceFiles, DeleteWorkspaceFileRemovesOnlyThatFile)
{
    const QString file = path(QStringLiteral("Gone.xml"));
    write(file, workspaceFile(""));
    CTqUIWorkspaceImpl workspace(CTqString(L"Gone"), CTqString(file));
    workspace.DeleteWorkspaceFile();
    EXPECT_FALSE(QFileInfo::exists(file));
    // Deleting a second time, with the file already gone, must be harmless. The workspace object
    // itself stays usable and keeps its name.
    workspace.DeleteWorkspaceFile();
    EXPECT_EQ(workspace.GetName(), CTqString(L"Gone"));
}

TEST_F(WorkspaceFiles, MenuReferencesResolveOnceAndSaveUnderTheHoldingGroup)
{
    CTqUIGroupImpl* acad = addMenuGroup(L"ACAD", L"Acad", {L"POP1", L"POP2"});
    CTqUIGroupImpl* custom = addMenuGroup(L"CUSTOM", L"Custom", {L"POP1"});
    const QString file = path(QStringLiteral("Menus2.xml"));
    // POP1 exists in both groups, and CUSTOM is listed first although ACAD was registered first.
    // The shown order therefore follows the file and not the order of registration.
    write(file, workspaceFile("<root_menu_items>"
                              "<menu group_id=\"CUSTOM\" uid=\"POP1\"/>"
                              "<menu group_id=\"ACAD\" uid=\"POP2\"/>"
                              "<menu group_id=\"ACAD\" uid=\"POP2\"/>"
                              "<menu group_id=\"ACAD\" uid=\"POP9\"/>"
                              "<menu group_id=\"UNKNOWN\" uid=\"POP1\"/>"
                              "</root_menu_items>"));
    CTqUIWorkspaceImpl workspace{CTqString(), CTqString(file)};
    ASSERT_TRUE(workspace.Load());
    // Both copies of a twice-listed reference are read; the menu is shown once.
    EXPECT_EQ(workspace.GetMenuReferences().size(), 5u);
    ASSERT_EQ(menuUids(workspace), (std::vector<std::wstring>{L"POP1", L"POP2"}));
    // Pointers settle which group each menu came from: POP1 is item 0 of CUSTOM, and POP2 is item
    // 1 of ACAD.
    EXPECT_EQ(workspace.GetMenus()[0], custom->GetMenusImpl()->GetItem(0u));
    EXPECT_EQ(workspace.GetMenus()[1], acad->GetMenusImpl()->GetItem(1u));

    ASSERT_TRUE(workspace.Save());
    CTqUIWorkspaceImpl reread;
    ASSERT_TRUE(reread.LoadXML(CTqString(file)));
    // ACAD is loaded and has no POP9, so that reference is dropped. UNKNOWN is not loaded, so
    // nothing can be said about its POP1 and the reference is kept. With the repeat removed, five
    // become three.
    EXPECT_EQ(reread.GetMenuReferences(), workspaceFilesRefs({{L"CUSTOM", L"POP1"},
                                                              {L"ACAD", L"POP2"},
                                                              {L"UNKNOWN", L"POP1"}}));
}

TEST_F(WorkspaceFiles, ReferencesOfAGroupNotLoadedKeepTheirPlace)
{
    CTqUIGroupImpl* acad = addGroup(L"ACAD", {L"TB_A", L"TB_B"});
    const QString file = path(QStringLiteral("Kept.xml"));
    // The reference to the group that is not loaded stands between two that resolve, so a save
    // that appended such references at the end would be noticed.
    write(file, workspaceFile(toolbarRefs({{"ACAD", "TB_A"}, {"PARTIAL", "TB_P"}, {"ACAD", "TB_B"}})));
    CTqUIWorkspaceImpl workspace{CTqString(), CTqString(file)};
    ASSERT_TRUE(workspace.Load());
    ASSERT_EQ(uids(workspace), (std::vector<std::wstring>{L"TB_A", L"TB_B"}));
    ASSERT_TRUE(workspace.Save());
    EXPECT_EQ(workspace.GetToolbarReferences(),
              workspaceFilesRefs({{L"ACAD", L"TB_A"}, {L"PARTIAL", L"TB_P"}, {L"ACAD", L"TB_B"}}));

    // A tool bar taken off while the partial group is away: the others close up.
    workspace.RemoveToolbar(TqUIGroupToolbars(acad)[0]);
    ASSERT_TRUE(workspace.Save());
    // The kept reference holds its position and the loaded bars fill the places around it in
    // order. From TB_A, TB_P, TB_B the removal of TB_A moves TB_B into the first place, TB_P stays
    // second, and the third place disappears.
    EXPECT_EQ(workspace.GetToolbarReferences(),
              workspaceFilesRefs({{L"ACAD", L"TB_B"}, {L"PARTIAL", L"TB_P"}}));
}

TEST_F(WorkspaceFiles, SaveMakesAMissingFolderAndReportsAFileItCannotWrite)
{
    // Neither "new" nor "folder" exists yet, so the save has to create both levels before it can
    // write.
    const QString nested = path(QStringLiteral("new/folder/W.xml"));
    CTqUIWorkspaceImpl workspace(CTqString(L"W"), CTqString(nested));
    ASSERT_TRUE(workspace.Save());
    EXPECT_TRUE(read(nested).contains("workspace_name=\"W\""));

    // A plain file stands where the folder should be.
    write(path(QStringLiteral("blocker")), "x");
    CTqUIWorkspaceImpl blocked(CTqString(L"B"),
                               CTqString(path(QStringLiteral("blocker/W.xml"))));
    EXPECT_FALSE(blocked.Save());
    // Both writers must report the failure through their return value, since nothing else tells
    // the caller that the file was not written.
    EXPECT_FALSE(blocked.SaveXML(CTqString(path(QStringLiteral("blocker/P.xml")))));
    EXPECT_EQ(read(path(QStringLiteral("blocker"))), QByteArray("x"));
}

TEST_F(WorkspaceFiles, RibbonPartsAreNoneAndThereIsNoCUIExport)
{
    CTqUIWorkspaceImpl workspace(CTqString(L"W"), CTqString());
    // The calls go through a reference to the base class, the way code that knows only the
    // interface would make them.
    CTqUIWorkspace& shown = workspace;
    EXPECT_EQ(shown.GetRibbonTabs(), nullptr);
    EXPECT_EQ(shown.GetRibbonPanels(), nullptr);
    EXPECT_EQ(shown.GetRibbonQuickAccessBar(), nullptr);
    EXPECT_EQ(shown.GetRibbonSystemMenu(), nullptr);
    // With no ribbon parts there is nothing to remove, so these two calls need only return without
    // harm.
    shown.RemoveRibbonQuickAccessBar(CTqString(L"G"), CTqString(L"U"));
    shown.RemoveRibbonSystemMenu(CTqString(L"G"), CTqString(L"U"));
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("Workspace"));
    EXPECT_FALSE(workspace.SaveCUI(root));
    // A refused export must also leave the caller's element as it was, with no half-written
    // children.
    EXPECT_FALSE(root.hasChildNodes());
}

TEST_F(WorkspaceFiles, CUIWorkspaceFindsMenusAndToolbarsByGroupName)
{
    // The id and the name differ on purpose. With equal ones the test could not tell a lookup by
    // name from a lookup by id.
    CTqUIGroupImpl* acad = addMenuGroup(L"ACAD_ID", L"ACAD", {L"POP1", L"POP2"});
    auto bars = std::make_unique<CTqUIGroupImpl>(CTqString(L"BARS_ID"), CTqString(L"BARS"));
    bars->AddToolbar(std::make_unique<CTqUIToolbarItemImpl>(CTqString(L"TB_1"), CTqString(L"t"),
                                                            CTqString(L"t")));
    CTqUIGroupImpl* barsGroup = ui().AddGroup(std::move(bars));
    ASSERT_NE(barsGroup, nullptr);

    QDomDocument document;
    // Only the first WSPop adds a menu. ACAD_ID is an id and not a name, POP_NONE is not in the
    // group, Other is the wrong element, and the last WSPop repeats the first. Of the tool bars,
    // the one under NOBODY finds no group.
    ASSERT_TRUE(bool(document.setContent(QByteArray(
        "<Workspace><Name>Imported</Name>"
        "<WSPopRoot>"
        "<WSPop MenuGroup=\"ACAD\" pUID=\"POP2\"/>"
        "<WSPop MenuGroup=\"ACAD_ID\" pUID=\"POP1\"/>"
        "<WSPop MenuGroup=\"ACAD\" pUID=\"POP_NONE\"/>"
        "<Other MenuGroup=\"ACAD\" pUID=\"POP1\"/>"
        "<WSPop MenuGroup=\"ACAD\" pUID=\"POP2\"/>"
        "</WSPopRoot>"
        "<WSToolbarRoot><WSToolbar MenuGroup=\"BARS\" pUID=\"TB_1\"/>"
        "<WSToolbar MenuGroup=\"NOBODY\" pUID=\"TB_1\"/></WSToolbarRoot>"
        "</Workspace>"))));
    CTqUIWorkspaceImpl workspace(CTqString(L"Imported"),
                                 CTqString(path(QStringLiteral("Imported.xml"))));
    // A workspace file without the flag reads as shown, so false is the value that would reveal an
    // import touching it.
    workspace.SetStatusBarVisible(false);
    QDomElement root = document.documentElement();
    // The import reports success even though several entries find nothing; unresolved entries are
    // skipped and do not fail the call.
    EXPECT_TRUE(workspace.LoadCUI(root));
    // By name only: the group's id finds nothing; the name, description, status bar and
    // references are not read from the foreign element.
    ASSERT_EQ(menuUids(workspace), std::vector<std::wstring>{L"POP2"});
    EXPECT_EQ(workspace.GetMenus()[0], acad->GetMenusImpl()->GetItem(1u));
    ASSERT_EQ(uids(workspace), std::vector<std::wstring>{L"TB_1"});
    EXPECT_FALSE(workspace.GetStatusBarVisible());
    EXPECT_TRUE(workspace.GetMenuReferences().empty());

    // A second import adds to what is shown; the save derives the references.
    ASSERT_TRUE(bool(document.setContent(QByteArray(
        "<Workspace><WSPopRoot><WSPop MenuGroup=\"ACAD\" pUID=\"POP1\"/></WSPopRoot>"
        "</Workspace>"))));
    // setContent() replaces the whole tree, so the element has to be fetched again. The old root
    // would still refer to the first document.
    root = document.documentElement();
    EXPECT_TRUE(workspace.LoadCUI(root));
    EXPECT_EQ(menuUids(workspace), (std::vector<std::wstring>{L"POP2", L"POP1"}));
    ASSERT_TRUE(workspace.Save());
    // The import found the group by its name ACAD, but the save writes its id ACAD_ID, because
    // workspace files refer to groups by id.
    EXPECT_EQ(workspace.GetMenuReferences(),
              workspaceFilesRefs({{L"ACAD_ID", L"POP2"}, {L"ACAD_ID", L"POP1"}}));
    EXPECT_EQ(workspace.GetToolbarReferences(), workspaceFilesRefs({{L"BARS_ID", L"TB_1"}}));
}

TEST_F(WorkspaceFiles, OnlyPlainNamesOfForeignWorkspacesNameAFile)
{
    // A single dot inside a name and an ampersand are accepted. Empty or blank names, path
    // separators, a colon, a tab and two dots in a row are refused, so even "x..y" fails although
    // it leads to no other folder.
    const struct
    {
        const char* name;
        bool plain;
    } cases[] = {
        {"Imported", true},       {"Drafting & Annotation", true}, {"My.Layout", true},
        {"", false},              {"  ", false},                   {".", false},
        {"..", false},            {"../Escaped", false},           {"a/b", false},
        {"a\\b", false},          {"C:x", false},                  {"tab\there", false},
        {"x..y", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CTqUIImpl::IsPlainWorkspaceName(QString::fromUtf8(c.name)), c.plain) << c.name;
}

} // namespace

// A tool bar of the start-up group turned on or off while a drawing is open belongs to
// the current workspace, which keeps it for the next start; with no drawing open it is
// the no-document layout's own, which is not saved.
TEST_F(WorkspaceFiles, StartUpToolBarsTurnedOnWithADrawingOpenAreKeptByTheWorkspace)
{
    addGroup(L"ACAD", {L"TB_DRAW"});
    // This group lives on the stack and ui() is given only its address, so it must be detached
    // again before the test returns.
    CTqUIGroupImpl startUp(CTqString(L"{START}"), CTqString(L"StartUp"));
    CTqUIToolbarItemImpl* start = startUp.AddToolbar(std::make_unique<CTqUIToolbarItemImpl>(
        CTqString(L"ID_TbStart"), CTqString(L"Start"), CTqString(L"Start")));
    ui().SetStartUpGroup(&startUp);
    ui().SetStartUpWorkspace(std::make_unique<CTqUIWorkspaceImpl>(CTqString(L"StartUP"), CTqString()));
    ui().GetStartUpWorkspace()->AddToolbar(start);
    const QString file = path(QStringLiteral("Current.xml"));
    // The workspace is handed to ui() as a raw pointer and the test does not delete it. It must
    // not be used after ClearWorkspaces() below.
    auto* current = new CTqUIWorkspaceImpl(CTqString(L"Current"), CTqString(file));
    ASSERT_TRUE(ui().AddWorkspace(current));
    ui().SetCurrentWorkspace(current);
    // GetLayoutState() returns a reference, so assigning to layout switches the program's state
    // directly. In this test 1 stands for an open drawing and 0 for none, and the old value is
    // kept to be put back.
    int& layout = ui().GetLayoutState();
    const int layoutBefore = layout;
    layout = 1;

    start->SetVisible(true);
    EXPECT_EQ(current->GetToolbars(), (std::vector<CTqUIToolbarItem*>{start}));
    ASSERT_TRUE(current->Save());
    EXPECT_EQ(current->GetToolbarReferences(), workspaceFilesRefs({{L"{START}", L"ID_TbStart"}}));
    // The start-up group was set with SetStartUpGroup() and not added with AddGroup(), yet its
    // reference has to resolve on load. Otherwise the bar would be missing at the next start.
    CTqUIWorkspaceImpl reread{CTqString(), CTqString(file)};
    ASSERT_TRUE(reread.Load());
    EXPECT_EQ(reread.GetToolbars(), (std::vector<CTqUIToolbarItem*>{start}));

    // Off again: the workspace forgets it, and the no-document layout still has it.
    start->SetVisible(false);
    EXPECT_TRUE(current->GetToolbars().empty());
    ASSERT_TRUE(current->Save());
    EXPECT_TRUE(current->GetToolbarReferences().empty());
    EXPECT_EQ(ui().GetStartUpWorkspace()->GetToolbars(), (std::vector<CTqUIToolbarItem*>{start}));

    // With no drawing open the start-up workspace is the one that changes.
    layout = 0;
    // The bar was already turned off above, so this is the second false in a row. It must still
    // act, because the layout has changed and another workspace is now the one to forget the bar.
    start->SetVisible(false);
    EXPECT_TRUE(ui().GetStartUpWorkspace()->GetToolbars().empty());
    EXPECT_TRUE(current->GetToolbars().empty());

    // The state is restored first. The workspaces, which can hold pointers to tool bars, are
    // cleared before the group is detached, and both happen while startUp still exists.
    layout = layoutBefore;
    ui().ClearWorkspaces();
    ui().SetStartUpGroup(nullptr);
}
