// Foreign CUI files brought in by the UI manager with a main window up: the partial files
// a CUI file names, its menu groups and workspaces, a damaged file, and the workspaces of a
// zipped package, read in memory from its top-level "WorkspaceRoot.cui" only.

#include "../support/StoredZip.h"
#include "../support/ScratchFiles.h"
#include "WindowTestSupport.h"

#include "app/TqSystemFilesImpl.h"
#include "customization/TqUIGroupImpl.h"
#include "customization/TqUIImpl.h"
#include "customization/TqUIMenuItemCollectionImpl.h"
#include "customization/TqUIMenuItemImpl.h"
#include "customization/TqUIToolbarItemCollectionImpl.h"
#include "customization/TqUIToolbarItemImpl.h"
#include "customization/TqUIWorkspaceImpl.h"
#include "ui/TqMainWindowImpl.h"

#include <Tq/CTqResources.h>
#include <Tq/StandInHooks.h>
#include <Tq/TqRegistrations.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>

namespace
{

// A CUI document: its partial files, menu groups with one root menu each, and workspaces
// that show root menus given as (group name, menu UID).
QByteArray cuiFileImportDocument(
    const QStringList& partials, const QStringList& groups,
    const std::vector<std::pair<QString, std::vector<std::pair<QString, QString>>>>& workspaces)
{
    // Names and paths go into the XML without escaping, so callers must not pass characters such
    // as & or <.
    QString text = QStringLiteral("<CustSection><CommonItems>");
    for (const QString& partial : partials)
        text += QStringLiteral("<PartialMenuFile>%1</PartialMenuFile>").arg(partial);
    text += QStringLiteral("</CommonItems>");
    // A group named ALPHA gets the macro ID_ALPHA and the menu POP_ALPHA, which is how the tests
    // name its menu in a workspace. The alias POP1 is the same in every group.
    for (const QString& group : groups)
        text += QStringLiteral("<MenuGroup Name=\"%1\"><MacroGroup><MenuMacro UID=\"ID_%1\">"
                               "<Macro><Name>%1</Name><Command>^C^C_LINE</Command></Macro>"
                               "</MenuMacro></MacroGroup><MenuRoot><PopMenuRoot>"
                               "<PopMenu UID=\"POP_%1\"><Alias>POP1</Alias><Name>%1</Name>"
                               "<PopMenuItem><MenuItem><MacroRef MenuMacroID=\"ID_%1\"/>"
                               "</MenuItem></PopMenuItem></PopMenu></PopMenuRoot></MenuRoot>"
                               "</MenuGroup>")
                    .arg(group);
    text += QStringLiteral("<WorkspaceRoot>");
    for (const auto& [name, menus] : workspaces)
    {
        text += QStringLiteral("<Workspace><Name>%1</Name><WSPopRoot>").arg(name);
        // The pair is written out as given, so a workspace may refer to a group that the document
        // does not define.
        for (const auto& [group, uid] : menus)
            text += QStringLiteral("<WSPop MenuGroup=\"%1\" pUID=\"%2\"/>").arg(group, uid);
        text += QStringLiteral("</WSPopRoot></Workspace>");
    }
    text += QStringLiteral("</WorkspaceRoot></CustSection>");
    return text.toUtf8();
}

// The tests write CUI files, packages and group files into the scratch folder, load them through
// the UI manager and look at the groups, the workspaces and the files that result. Message boxes
// are answered from a queue, so the number of answers left over tells how many boxes were shown.
class CuiFileImport : public DocumentWindowFixture
{
protected:
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        // The previous resources are kept because the replacement is a member of this fixture and
        // must not stay installed after it.
        m_oldResources = GetTqResources();
        SetTqResources(&m_resources);
        // The UI manager outlives a single test, so interface and groups are emptied before the
        // window is created and again in TearDown.
        ui().ClearInterface();
        ui().RemoveAllGroups();
        m_window = std::make_unique<CTqMainWindowImpl>();
        // The slash at the end belongs to the value: tests append a file name to it directly.
        m_workspaceFolder = m_folder.filePath(QStringLiteral("ws/"));
        files()->SetWorkspacePath({CTqString(m_workspaceFolder)});
    }
    void TearDown() override
    {
        // Interface and groups are cleared while the main window still exists; the window goes
        // after them.
        ui().ClearInterface();
        ui().RemoveAllGroups();
        m_window.reset();
        // An answer that was not used would otherwise reply to a message box in a later test.
        standin::kernel::messageBoxAnswers().clear();
        SetTqResources(m_oldResources);
        DocumentWindowFixture::TearDown();
    }

    static CTqUIImpl& ui() { return *GetTqUIImpl(); }
    CTqSystemFilesImpl* files()
    {
        // Null when there is no current profile or when it is of another type. SetUp and the tests
        // use the result directly, so the services must be registered with a CTqProfileImpl as the
        // current profile.
        auto* profile = dynamic_cast<CTqProfileImpl*>(
            m_services.profiles.ProfileGetCurrent());
        return profile ? profile->GetSystemFilesImpl() : nullptr;
    }
    QString path(const QString& name) const { return m_folder.filePath(name); }
    static void write(const QString& file, const QByteArray& bytes) { WriteWholeFile(file, bytes); }
    // A group file of the model's own kind with one root menu.
    static void writeGroup(const QString& file, const wchar_t* name)
    {
        // The folder is created here, so a group can be written to "foreign/sub/inner.xml" without
        // any preparation.
        QDir().mkpath(QFileInfo(file).path());
        CTqUIGroupImpl group{CTqString(name), CTqString(name)};
        // The menu's UID comes from the group name: EXTRA gives MN_EXTRA, which a workspace can
        // then refer to.
        auto* menu = new CTqUIMenuItemImpl(1, CTqString(), CTqString(),
                                           CTqString(QStringLiteral("MN_") +
                                                     QString::fromWCharArray(name)));
        menu->SetName(CTqString(L"&Tools"));
        group.GetMenusImpl()->Add(menu);
        // A failure here leaves this helper and not the calling test, which goes on without the
        // file.
        ASSERT_TRUE(group.SaveXML(CTqString(file)));
    }
    static QStringList workspaceMenus(const wchar_t* name)
    {
        // A workspace that does not exist gives the same empty list as one without menus, so tests
        // for absence ask GetWorkspaceImpl instead.
        QStringList uids;
        if (CTqUIWorkspaceImpl* workspace = ui().GetWorkspaceImpl(CTqString(name)))
            for (CTqUIMenuItemImpl* menu : workspace->GetMenus())
                uids << menu->GetUID().toQString();
        return uids;
    }
    // Files anywhere below the scratch folder with that name.
    QStringList filesNamed(const QString& name) const
    {
        // The parent of the scratch folder is searched first, without its subfolders, because a
        // name starting with "../" would land there. The scratch folder itself is then searched at
        // every depth.
        QStringList found;
        QDirIterator it(QFileInfo(m_folder.path()).path(), {name}, QDir::Files);
        while (it.hasNext())
            found << it.next();
        QDirIterator below(m_folder.path(), {name}, QDir::Files, QDirIterator::Subdirectories);
        while (below.hasNext())
            found << below.next();
        return found;
    }

    CTqResourcesImpl m_resources{CTqString(L"")};
    CTqResources* m_oldResources = nullptr;
    std::unique_ptr<CTqMainWindowImpl> m_window;
    QString m_workspaceFolder;
};

TEST_F(CuiFileImport, PartialFilesGroupsAndWorkspacesOfACuiFile)
{
    writeGroup(path(QStringLiteral("foreign/extra.xml")), L"EXTRA");
    writeGroup(path(QStringLiteral("foreign/sub/inner.xml")), L"INNER");
    // This file and the next exist and are valid groups, so if they are not loaded it is because
    // of where they lie and not because they could not be read.
    writeGroup(path(QStringLiteral("outside.xml")), L"OUTSIDE");
    writeGroup(path(QStringLiteral("elsewhere.xml")), L"ELSEWHERE");
    // The partial files are one beside the CUI file, one that does not exist, one in a subfolder,
    // one reached through "..", and one given by absolute path. The first workspace mixes a group
    // of this document, a group from a partial file and a group that nobody defines.
    write(path(QStringLiteral("foreign/acad.cui")),
          cuiFileImportDocument(
              {QStringLiteral("extra.xml"), QStringLiteral("missing.xml"),
               QStringLiteral("sub\\inner.xml"), QStringLiteral("../outside.xml"),
               path(QStringLiteral("elsewhere.xml"))},
              {QStringLiteral("ALPHA"), QStringLiteral("BETA")},
              {{QStringLiteral("Imported"),
                {{QStringLiteral("BETA"), QStringLiteral("POP_BETA")},
                 {QStringLiteral("EXTRA"), QStringLiteral("MN_EXTRA")},
                 {QStringLiteral("NOBODY"), QStringLiteral("POP_X")}}},
               {QStringLiteral("../Escaped"), {}}}));

    const CTqString cui(path(QStringLiteral("foreign/acad.cui")));
    // The load counts as successful although a partial file is missing and one workspace name is
    // refused.
    EXPECT_TRUE(ui().LoadCUIFile(cui, false));

    // Partial files beside the CUI file or below its folder are loaded, also with
    // backslashes; a missing one is passed over, and none outside the folder is read, so
    // none is written there.
    ASSERT_NE(ui().GetGroupImpl(CTqString(L"EXTRA")), nullptr);
    EXPECT_NE(ui().GetGroupImpl(CTqString(L"INNER")), nullptr);
    EXPECT_EQ(ui().GetGroupImpl(CTqString(L"OUTSIDE")), nullptr);
    EXPECT_EQ(ui().GetGroupImpl(CTqString(L"ELSEWHERE")), nullptr);
    // Both menu groups come in, each kept in a group file of its own beside the CUI file.
    const std::pair<const wchar_t*, const char*> kept[] = {{L"ALPHA", "foreign/acad.xml"},
                                                           {L"BETA", "foreign/acad-2.xml"}};
    // The first group takes the CUI file's own base name, acad.xml; the second gets a number
    // added, acad-2.xml, so that it does not overwrite the first.
    for (const auto& [name, file] : kept)
    {
        CTqUIGroupImpl* group = ui().GetGroupImpl(CTqString(name));
        ASSERT_NE(group, nullptr) << QString::fromWCharArray(name).toStdString();
        EXPECT_EQ(group->GetFileName().toQString(), path(QLatin1String(file)));
        EXPECT_FALSE(group->IsRuntimeGroup());
        EXPECT_EQ(group->GetMenusImpl()->GetCount(), 1u);
        // Reading the file into a fresh group proves that it was written during the load, since
        // SaveXMLFile is not called until later. Name and ID must survive the round trip.
        CTqUIGroupImpl reread;
        ASSERT_TRUE(reread.LoadXML(CTqString(path(QLatin1String(file)))));
        EXPECT_EQ(reread.GetName(), group->GetName());
        EXPECT_EQ(reread.GetID(), group->GetID());
    }
    // The workspace shows what it names of the loaded groups and is kept in the first
    // workspace folder; a name that climbs out of it is refused.
    EXPECT_EQ(workspaceMenus(L"Imported"), (QStringList{"POP_BETA", "MN_EXTRA"}));
    EXPECT_EQ(ui().GetWorkspaceImpl(CTqString(L"Imported"))->GetFileName().toQString(),
              QDir::toNativeSeparators(m_workspaceFolder + QStringLiteral("Imported.xml")));
    EXPECT_EQ(ui().GetWorkspaceImpl(CTqString(L"../Escaped")), nullptr);
    // Saving comes before the file checks, so they also show that saving writes nothing for the
    // refused workspace.
    ui().SaveXMLFile();
    EXPECT_TRUE(QFileInfo::exists(m_workspaceFolder + QStringLiteral("Imported.xml")));
    EXPECT_TRUE(filesNamed(QStringLiteral("Escaped.xml")).isEmpty());
}

TEST_F(CuiFileImport, ALoadedGroupJoinsTheCurrentWorkspaceInMenuBarOrderBeforeHelp)
{
    // Adds the menu to the group and returns it, so that the same item can also be placed in a
    // workspace. An empty alias text means that no alias is added.
    const auto menu = [](CTqUIGroupImpl* group, const wchar_t* uid, const wchar_t* alias)
    {
        auto* item = new CTqUIMenuItemImpl(1, CTqString(), CTqString(), CTqString(uid));
        item->SetName(CTqString(uid));
        if (*alias != L'\0')
            item->AddAlias(CTqString(alias));
        group->GetMenusImpl()->Add(item);
        return item;
    };
    auto* main =
        ui().AddGroup(std::make_unique<CTqUIGroupImpl>(CTqString(L"{M}"), CTqString(L"MAIN")));
    ASSERT_NE(main, nullptr);
    CTqUIWorkspaceImpl* now = ui().CreateWorkspace(CTqString(L"Now"), CTqString());
    ASSERT_TRUE(ui().AddWorkspace(now));
    now->AddMenu(menu(main, L"ID_MnFile", L""));
    now->AddMenu(menu(main, L"ID_MnHelp", L""));
    // ShowLoadedGroup is given a group and no workspace, so the target has to be made current
    // first.
    ui().SetCurrentWorkspace(now);

    auto* loaded =
        ui().AddGroup(std::make_unique<CTqUIGroupImpl>(CTqString(L"{L}"), CTqString(L"LOADED")));
    ASSERT_NE(loaded, nullptr);
    // The menus are added in the order POP3, no alias, POP1, which differs from the expected
    // order, so keeping the order of adding would fail the test.
    menu(loaded, L"POP_Third", L"POP3");
    menu(loaded, L"POP_Plain", L"");
    menu(loaded, L"POP_First", L"POP1");
    // The bars differ in their visibility text: "_Hide" keeps a bar out of the workspace, while a
    // bar that says nothing is shown like one marked "_Show".
    const struct
    {
        const wchar_t* uid;
        const char* visibility;
    } bars[] = {{L"TB_Shown", "_Show"}, {L"TB_Hidden", "_Hide"}, {L"TB_Unsaid", ""}};
    for (const auto& b : bars)
    {
        CTqUIToolbarItemImpl* bar = ui().CreateToolbarItem(0, CTqString(b.uid));
        bar->SetName(CTqString(b.uid));
        bar->SetPlacement(QString(), QLatin1String(b.visibility), QString(), QString(), QString());
        loaded->GetToolbarsImpl()->Add(bar);
    }

    ui().ShowLoadedGroup(loaded);
    // The menu-bar sections in their order, a menu without a section after them; Help
    // stays last.
    EXPECT_EQ(workspaceMenus(L"Now"),
              (QStringList{"ID_MnFile", "POP_First", "POP_Third", "POP_Plain", "ID_MnHelp"}));
    QStringList shown;
    for (CTqUIToolbarItem* bar : now->GetToolbars())
        shown << bar->GetUID().toQString();
    EXPECT_EQ(shown, (QStringList{"TB_Shown", "TB_Unsaid"}));
    // Again: nothing is shown twice.
    ui().ShowLoadedGroup(loaded);
    // File, the three loaded menus and Help make five; the two bars that are not hidden make two.
    // A repeated call must leave both numbers unchanged.
    EXPECT_EQ(workspaceMenus(L"Now").size(), 5);
    EXPECT_EQ(now->GetToolbars().size(), 2u);
}

TEST_F(CuiFileImport, ADamagedCuiFileIsReportedOnceAndLoadsNothing)
{
    // Neither element is closed, so the document does not parse although a group name can be read
    // from its start.
    write(path(QStringLiteral("broken.cui")), "<CustSection><MenuGroup Name=\"X\">");
    // Two answers are queued so that the number of boxes can be told: one box leaves one answer, a
    // second report would leave none.
    standin::kernel::messageBoxAnswers().push(QMessageBox::Ok);
    standin::kernel::messageBoxAnswers().push(QMessageBox::Ok);
    EXPECT_FALSE(ui().LoadCUIFile(CTqString(path(QStringLiteral("broken.cui"))), false));
    EXPECT_EQ(standin::kernel::messageBoxAnswers().size(), 1u);
    EXPECT_EQ(ui().GetGroupImpl(CTqString(L"X")), nullptr);
    // A missing file and no file name are not reported.
    EXPECT_FALSE(ui().LoadCUIFile(CTqString(path(QStringLiteral("absent.cui"))), false));
    EXPECT_FALSE(ui().LoadCUIFile(CTqString(), false));
    // Still one answer, so neither the absent file nor the empty name brought up a box.
    EXPECT_EQ(standin::kernel::messageBoxAnswers().size(), 1u);
}

TEST_F(CuiFileImport, APackageLoadedAsPartialFileBringsTheWorkspacesOfItsTopLevelRoot)
{
    // The package's root document defines the group PACKED as well, just as the entry PACKED.cui
    // does, so the same group is met twice during one load.
    const QByteArray root = cuiFileImportDocument(
        {}, {QStringLiteral("PACKED")},
        {{QStringLiteral("Packaged"), {{QStringLiteral("PACKED"), QStringLiteral("POP_PACKED")}}}});
    write(path(QStringLiteral("pack.cuix")),
          storedzip::Archive({{"PACKED.cui", cuiFileImportDocument({}, {"PACKED"}, {})},
                            {"WorkspaceRoot.cui", root}}));

    CTqUIGroup* loaded = nullptr;
    // The second argument receives the group that was loaded; another test passes null for it.
    ASSERT_TRUE(ui().LoadResourceFile(CTqString(path(QStringLiteral("pack.cuix"))), &loaded));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetName(), CTqString(L"PACKED"));
    // The package's group keeps its name; the workspace shows its menu.
    EXPECT_EQ(workspaceMenus(L"Packaged"), QStringList{"POP_PACKED"});
}

TEST_F(CuiFileImport, OnlyATopLevelWorkspaceRootCountsAndNothingIsWrittenFromAnArchive)
{
    // Each document carries a workspace with a name of its own, so the name that turns up tells
    // which archive entry was read.
    const auto workspaceNamed = [](const char* name)
    {
        return cuiFileImportDocument({}, {},
                                     {{QString::fromLatin1(name), {}}});
    };
    // None of these is exactly "WorkspaceRoot.cui" at the top level: one lies in a subfolder, one
    // climbs out of the archive, and one differs in letter case.
    const struct
    {
        const char* entry;
        const char* workspace;
    } cases[] = {
        {"sub/WorkspaceRoot.cui", "InSubFolder"},
        {"../WorkspaceRoot.cui", "Climbing"},
        {"workspaceroot.cui", "OtherCase"},
    };
    for (const auto& c : cases)
    {
        const QString package = path(QStringLiteral("case.cuix"));
        write(package, storedzip::Archive({{c.entry, workspaceNamed(c.workspace)}}));
        // The result is true although no workspace was found, as it is below for a file that is no
        // archive, for an absent file and for a damaged root. It does not tell whether a workspace
        // came in, hence the separate look-up.
        EXPECT_TRUE(ui().GetWorkspaceFromCUIXFile(CTqString(package))) << c.entry;
        EXPECT_EQ(ui().GetWorkspaceImpl(CTqString(c.workspace)), nullptr) << c.entry;
    }
    // The search also covers the folder above the scratch folder, which is where the entry with
    // ".." would have been unpacked.
    EXPECT_TRUE(filesNamed(QStringLiteral("WorkspaceRoot.cui")).isEmpty());
    EXPECT_TRUE(filesNamed(QStringLiteral("workspaceroot.cui")).isEmpty());

    // Not an archive, or no such file: nothing, and no complaint.
    write(path(QStringLiteral("garbage.cuix")), "not an archive");
    EXPECT_TRUE(ui().GetWorkspaceFromCUIXFile(CTqString(path(QStringLiteral("garbage.cuix")))));
    EXPECT_TRUE(ui().GetWorkspaceFromCUIXFile(CTqString(path(QStringLiteral("none.cuix")))));

    // The first top-level root is read; a root that does not parse is reported.
    write(path(QStringLiteral("two.cuix")),
          storedzip::Archive({{"WorkspaceRoot.cui", workspaceNamed("First")},
                            {"WorkspaceRoot.cui", workspaceNamed("Second")}}));
    // Both entries have the same valid name, so their order in the archive decides.
    EXPECT_TRUE(ui().GetWorkspaceFromCUIXFile(CTqString(path(QStringLiteral("two.cuix")))));
    EXPECT_NE(ui().GetWorkspaceImpl(CTqString(L"First")), nullptr);
    EXPECT_EQ(ui().GetWorkspaceImpl(CTqString(L"Second")), nullptr);
    write(path(QStringLiteral("bad.cuix")),
          storedzip::Archive({{"WorkspaceRoot.cui", "<CustSection><Workspace>"}}));
    standin::kernel::messageBoxAnswers().push(QMessageBox::Ok);
    EXPECT_TRUE(ui().GetWorkspaceFromCUIXFile(CTqString(path(QStringLiteral("bad.cuix")))));
    // The one queued answer has been used, which shows that the damaged root brought up a message
    // box.
    EXPECT_TRUE(standin::kernel::messageBoxAnswers().isEmpty());
}

TEST_F(CuiFileImport, APackageRootReadsOnlyPlainPartialFileNames)
{
    // Plain names are looked for as any partial file is: beside the main file here.
    writeGroup(path(QStringLiteral("cui/main.xml")), L"MAIN");
    writeGroup(path(QStringLiteral("cui/plain.xml")), L"PLAIN");
    // The group exists on disk and the package names it twice, by a relative and by an absolute
    // path. A CUI file may use a relative path like this one for its partial files; a package root
    // may not.
    writeGroup(path(QStringLiteral("cui/sub/deeper.xml")), L"DEEPER");
    // The folder of the main file is where plain names are looked for, so "plain.xml" is found in
    // cui/ although the package lies one level higher.
    files()->SetMenuFile(CTqString(path(QStringLiteral("cui/main.xml"))));
    const QString package = path(QStringLiteral("names.cuix"));
    write(package,
          storedzip::Archive({{"WorkspaceRoot.cui",
                             cuiFileImportDocument({QStringLiteral("plain.xml"),
                                                    QStringLiteral("sub/deeper.xml"),
                                                    path(QStringLiteral("cui/sub/deeper.xml"))},
                                                   {}, {})}}));
    EXPECT_TRUE(ui().GetWorkspaceFromCUIXFile(CTqString(package)));
    EXPECT_NE(ui().GetGroupImpl(CTqString(L"PLAIN")), nullptr);
    EXPECT_EQ(ui().GetGroupImpl(CTqString(L"DEEPER")), nullptr);
}

TEST_F(CuiFileImport, APackageThatNamesItselfAsPartialFileIsNotReadAgain)
{
    const QString package = path(QStringLiteral("self.cuix"));
    // main.xml itself is not written; setting it makes the folder of the package the place where
    // plain names are looked for. The name "self.cuix" therefore leads back to the package that is
    // being read.
    files()->SetMenuFile(CTqString(path(QStringLiteral("main.xml"))));
    write(package, storedzip::Archive(
                       {{"SELF.cui", cuiFileImportDocument({}, {"SELF"}, {})},
                        {"WorkspaceRoot.cui",
                         cuiFileImportDocument({QStringLiteral("self.cuix")}, {},
                                               {{QStringLiteral("Selfish"),
                                                 {{QStringLiteral("SELF"),
                                                   QStringLiteral("POP_SELF")}}}})}}));
    ASSERT_TRUE(ui().LoadResourceFile(CTqString(package), nullptr));
    // Passing over the reference to itself must not drop the rest of the root: the workspace still
    // arrives, and its menu is listed once.
    EXPECT_EQ(workspaceMenus(L"Selfish"), QStringList{"POP_SELF"});
}

TEST_F(CuiFileImport, WithoutAProfileNoPackageWorkspaceIsRead)
{
    const QString package = path(QStringLiteral("pack.cuix"));
    // The package is a valid one with a workspace, so the missing profile is the reason why
    // nothing comes of it.
    write(package, storedzip::Archive({{"WorkspaceRoot.cui",
                                      cuiFileImportDocument({}, {}, {{"Lonely", {}}})}}));
    // Without services there is no current profile, and this is the one case in these tests where
    // the call returns false.
    SetTqSystemServices(nullptr);
    EXPECT_FALSE(ui().GetWorkspaceFromCUIXFile(CTqString(package)));
    // Put back before the remaining check and TearDown, so that the rest of the fixture runs with
    // its services again.
    SetTqSystemServices(&m_services);
    EXPECT_EQ(ui().GetWorkspaceImpl(CTqString(L"Lonely")), nullptr);
}

} // namespace
