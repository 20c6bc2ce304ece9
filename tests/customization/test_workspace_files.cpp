// Workspace files: what a workspace reads and writes, how its tool-bar references meet
// the loaded groups, and the backups made the first time a file is read.

#include "CustomizationTestSupport.h"

#include "customization/TqUIDockableWindowCollectionImpl.h"
#include "customization/TqUIDockableWindowImpl.h"
#include "customization/TqUIWorkspaceImpl.h"

#include <QDomDocument>
#include <QFileInfo>

namespace
{

QByteArray workspaceFile(const QByteArray& inner)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<workspace><workspace>" + inner +
           "</workspace></workspace>\n";
}

QByteArray toolbarRefs(std::initializer_list<std::pair<const char*, const char*>> workspaceFilesRefs)
{
    QByteArray text = "<root_toolbar_items>";
    for (const auto& [group, uid] : workspaceFilesRefs)
        text += QByteArray("<toolbar group_id=\"") + group + "\" uid=\"" + uid + "\"/>";
    return text + "</root_toolbar_items>";
}

std::vector<std::wstring> uids(const CTqUIWorkspaceImpl& workspace)
{
    std::vector<std::wstring> out;
    for (CTqUIToolbarItem* item : workspace.GetToolbars())
        out.push_back(item->GetUID().wide_str());
    return out;
}

using WorkspaceFilesRefs = std::vector<CTqUIWorkspaceImpl::Reference>;

WorkspaceFilesRefs workspaceFilesRefs(std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> list)
{
    WorkspaceFilesRefs out;
    for (const auto& [group, uid] : list)
        out.emplace_back(CTqString(group), CTqString(uid));
    return out;
}

class WorkspaceFiles : public CustomizationFixture
{
};

TEST_F(WorkspaceFiles, StatusBarFlagReadsAsNumberAndWritesAsOne)
{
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
        CTqUIWorkspaceImpl workspace{CTqString(), CTqString(file)};
        ASSERT_TRUE(workspace.Load()) << c.element;
        EXPECT_EQ(workspace.GetStatusBarVisible(), c.shown) << c.element;

        const QString saved = path(QStringLiteral("saved.xml"));
        workspace.SaveXML(CTqString(saved));
        QDomDocument document;
        ASSERT_TRUE(document.setContent(read(saved)));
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
    ASSERT_EQ(windows->GetCount(), 1u);
    const CTqUIDockableWindowImpl* window = windows->GetItem(0);
    EXPECT_EQ(window->GetObjectName(), CTqString(L"PropertyWindow"));
    EXPECT_EQ(window->GetName(), CTqString(L"Properties"));
    EXPECT_EQ(window->GetOrientation(), 2);
    EXPECT_TRUE(window->GetAllowDocking());
    EXPECT_TRUE(window->GetShow());
}

TEST_F(WorkspaceFiles, MissingOrMalformedFileChangesNothing)
{
    CTqUIWorkspaceImpl missing(CTqString(L"Kept"), CTqString(path(QStringLiteral("none.xml"))));
    EXPECT_FALSE(missing.Load());
    EXPECT_EQ(missing.GetName(), CTqString(L"Kept"));

    const QString broken = path(QStringLiteral("broken.xml"));
    write(broken, "<workspace><workspace><name workspace_name=\"X\"/>");
    CTqUIWorkspaceImpl malformed(CTqString(L"Kept"), CTqString(broken));
    EXPECT_FALSE(malformed.Load());
    EXPECT_EQ(malformed.GetName(), CTqString(L"Kept"));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("broken.bak"))));

    // The path-taking reader takes the file name before it reads.
    CTqUIWorkspaceImpl porting;
    EXPECT_FALSE(porting.LoadXML(CTqString(broken)));
    EXPECT_EQ(porting.GetFileName(), CTqString(broken));
}

TEST_F(WorkspaceFiles, ToolbarReferencesResolveAgainstGroupsById)
{
    addGroup(L"ACAD", {L"TB_DRAW", L"TB_MODIFY"});
    CTqUIGroupImpl* custom = addGroup(L"CUSTOM", {L"TB_DRAW"});
    const QString file = path(QStringLiteral("Mixed.xml"));
    write(file, workspaceFile(toolbarRefs({{"CUSTOM", "TB_DRAW"},
                                           {"ACAD", "TB_MODIFY"},
                                           {"GONE", "TB_DRAW"},
                                           {"ACAD", "TB_MISSING"},
                                           {"ACAD", "TB_MODIFY"}})));
    CTqUIWorkspaceImpl workspace{CTqString(), CTqString(file)};
    ASSERT_TRUE(workspace.Load());
    // The same UID in two groups: the group the reference names wins.
    ASSERT_EQ(uids(workspace), (std::vector<std::wstring>{L"TB_DRAW", L"TB_MODIFY"}));
    EXPECT_EQ(workspace.GetToolbars()[0], custom->GetToolbars()[0]);
    // Unresolved references stay until the next save.
    EXPECT_EQ(workspace.GetToolbarReferences().size(), 5u);

    ASSERT_TRUE(workspace.Save());
    CTqUIWorkspaceImpl reread;
    ASSERT_TRUE(reread.LoadXML(CTqString(file)));
    EXPECT_EQ(reread.GetToolbarReferences(),
              workspaceFilesRefs({{L"CUSTOM", L"TB_DRAW"}, {L"ACAD", L"TB_MODIFY"}}));
}

TEST_F(WorkspaceFiles, SaveRecordsTheGroupThatHoldsTheVeryItem)
{
    addGroup(L"ACAD", {L"TB_DRAW"});
    CTqUIGroupImpl* custom = addGroup(L"CUSTOM", {L"TB_DRAW"});
    CTqUIWorkspaceImpl workspace(CTqString(L"W"), CTqString(path(QStringLiteral("W.xml"))));
    workspace.AddToolbar(custom->GetToolbars()[0]);
    workspace.AddToolbar(custom->GetToolbars()[0]);
    CTqUIToolbarItemImpl stray(CTqString(L"TB_STRAY"), CTqString(L"s"), CTqString(L"s"));
    workspace.AddToolbar(&stray);
    ASSERT_TRUE(workspace.Save());
    EXPECT_EQ(workspace.GetToolbarReferences(), workspaceFilesRefs({{L"CUSTOM", L"TB_DRAW"}}));
}

TEST_F(WorkspaceFiles, MenuReferencesPassThroughASave)
{
    const QString file = path(QStringLiteral("Menus.xml"));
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
    ASSERT_GE(warning, 0);
    EXPECT_LT(warning, saved.indexOf("<workspace>"));
    EXPECT_EQ(saved.count("<!--"), 3);
    // Child order as the file format lists it.
    const QByteArray order[] = {"<name",
                                "<description",
                                "<status_bar_visible",
                                "<groups",
                                "<root_menu_items",
                                "<root_toolbar_items",
                                "<dockable_windows"};
    qsizetype last = -1;
    for (const QByteArray& tag : order)
    {
        const qsizetype at = saved.indexOf(tag);
        EXPECT_GT(at, last) << tag.constData();
        last = at;
    }

    workspace.SaveXML(CTqString(path(QStringLiteral("port.xml"))));
    EXPECT_FALSE(read(path(QStringLiteral("port.xml"))).contains("<!--"));
}

TEST_F(WorkspaceFiles, FirstReadMakesBothBackupsOnce)
{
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
    write(file, workspaceFile("<name workspace_name=\"Changed\"/>"));
    ASSERT_TRUE(workspace.Load());
    EXPECT_EQ(read(path(QStringLiteral("My.Layout.bak"))), QByteArray("old"));
}

TEST_F(WorkspaceFiles, DeleteWorkspaceFileRemovesOnlyThatFile)
{
    const QString file = path(QStringLiteral("Gone.xml"));
    write(file, workspaceFile(""));
    CTqUIWorkspaceImpl workspace(CTqString(L"Gone"), CTqString(file));
    workspace.DeleteWorkspaceFile();
    EXPECT_FALSE(QFileInfo::exists(file));
    workspace.DeleteWorkspaceFile();
    EXPECT_EQ(workspace.GetName(), CTqString(L"Gone"));
}

} // namespace
