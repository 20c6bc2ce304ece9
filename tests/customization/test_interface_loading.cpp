// Loading the interface: the start-up menu, the profile's main customisation file with
// its partial files, the workspace files and the current workspace; clearing it again
// and saving every group beside its file.

#include "CustomizationTestSupport.h"

#include "app/TqSystemFilesImpl.h"
#include "customization/TqUIGroupIterator.h"
#include "customization/TqUIMenuItemCollectionImpl.h"
#include "customization/TqUIMenuItemImpl.h"
#include "customization/TqUIToolbarItemCollectionImpl.h"
#include "customization/TqUIWorkspaceImpl.h"

#include <Tq/CTqUtils.h>
#include <Tq/StandInHooks.h>

#include <QDir>
#include <QFileInfo>

namespace
{

class InterfaceLoading : public InstalledCustomizationFixture
{
protected:

    // A group file with one root menu and one tool bar, written by the model itself.
    void writeGroup(const QString& file, const wchar_t* name, const wchar_t* id,
                    std::vector<CTqString> partialFiles = {})
    {
        writeGroupFile(file, id, name,
                       {{CTqString(QStringLiteral("TB_") + QString::fromWCharArray(id)),
                         CTqString(L"Draw")}},
                       partialFiles);
    }

    QString startUpMenu() const
    {
        return path(QStringLiteral("Default Files/StartupMenu/english/menu.xml"));
    }
};

TEST_F(InterfaceLoading, StartUpMenuMainFilePartialFilesAndWorkspaces)
{
    writeGroup(startUpMenu(), L"START", L"STARTID");
    const QString cui = path(QStringLiteral("cui"));
    // Partial files: one by bare name beside the main file, one missing, one that names
    // the main group again.
    writeGroup(cui + QStringLiteral("/main.xml"), L"MAIN", L"MAINID",
               {CTqString(L"extra.xml"), CTqString(L"missing.xml"), CTqString(L"clash.xml")});
    writeGroup(cui + QStringLiteral("/extra.xml"), L"EXTRA", L"EXTRAID");
    writeGroup(cui + QStringLiteral("/clash.xml"), L"MAIN", L"OTHERID");
    profile().GetSystemFiles()->SetMenuFile(CTqString(cui + QStringLiteral("/main.xml")));
    profile().GetSystemFiles()->SetWorkspacePath({CTqString(path(QStringLiteral("ws/")))});
    profile().SetCurrentWorkspace(CTqString(L"Nowhere"));

    ui().LoadInterface();

    ASSERT_NE(ui().GetStartUpGroup(), nullptr);
    EXPECT_EQ(ui().GetStartUpGroup()->GetName(), CTqString(L"START"));
    ASSERT_NE(ui().GetStartUpWorkspace(), nullptr);
    EXPECT_EQ(ui().GetStartUpWorkspace()->GetName(), CTqString(L"StartUP"));
    EXPECT_EQ(ui().GetStartUpWorkspace()->GetToolbars().size(), 1u);
    EXPECT_EQ(ui().GetStartUpWorkspace()->GetMenus().size(), 1u);

    // The start-up group is never registered; the clashing partial file is refused.
    EXPECT_EQ(groupNames(), (QStringList{"EXTRA", "MAIN"}));
    ASSERT_NE(ui().GetBaseGroupImpl(), nullptr);
    EXPECT_EQ(ui().GetBaseGroupImpl()->GetID(), CTqString(L"MAINID"));
    EXPECT_TRUE(ui().GetBaseGroupImpl()->IsBaseGroup());
    EXPECT_EQ(ui().GetGroupImpl(CTqString(L"EXTRA"))->GetFileName(), CTqString(L"extra.xml"));

    // No workspace files: a new "Classic Default" is made current and named in the profile.
    ASSERT_NE(ui().GetCurrentWorkspace(), nullptr);
    EXPECT_EQ(ui().GetCurrentWorkspace()->GetName(), CTqString(L"Classic Default"));
    CTqString named;
    profile().GetCurrentWorkspace(named);
    EXPECT_EQ(named, CTqString(L"Classic Default"));

    ui().ClearInterface();
    EXPECT_TRUE(groupNames().isEmpty());
    EXPECT_EQ(ui().GetStartUpGroup(), nullptr);
    EXPECT_EQ(ui().GetStartUpWorkspace(), nullptr);
    EXPECT_EQ(ui().GetCurrentWorkspace(), nullptr);
    EXPECT_EQ(ui().GetBaseGroupImpl(), nullptr);
}

TEST_F(InterfaceLoading, WithoutAnyFileNothingLoadsAndNothingIsCurrent)
{
    profile().GetSystemFiles()->SetMenuFile(CTqString());
    ui().LoadInterface();
    // No start-up menu and no main file: no groups and no workspace at all.
    EXPECT_EQ(ui().GetStartUpGroup(), nullptr);
    EXPECT_TRUE(groupNames().isEmpty());
    EXPECT_EQ(ui().GetCurrentWorkspace(), nullptr);
}

TEST_F(InterfaceLoading, APartialFileIsFoundBesideTheMainFileAndRefusedWhenItIsTheMainGroup)
{
    const QString cui = path(QStringLiteral("cui"));
    writeGroup(cui + QStringLiteral("/main.xml"), L"MAIN", L"MAINID");
    writeGroup(cui + QStringLiteral("/tools.xml"), L"TOOLS", L"TOOLSID");
    writeGroup(cui + QStringLiteral("/twin.xml"), L"TWIN", L"MAINID");
    profile().GetSystemFiles()->SetMenuFile(CTqString(cui + QStringLiteral("/main.xml")));
    ui().LoadInterface();

    CTqUIGroup* loaded = nullptr;
    EXPECT_TRUE(ui().LoadResourceFile(CTqString(L"tools.xml"), &loaded));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetName(), CTqString(L"TOOLS"));
    EXPECT_EQ(ui().GetBaseGroupImpl()->GetPartialFiles(),
              std::vector<CTqString>{CTqString(L"tools.xml")});

    // Same id as the main group: refused with the message, the main group unchanged.
    EXPECT_FALSE(ui().LoadResourceFile(CTqString(L"twin.xml"), &loaded));
    EXPECT_EQ(loaded, nullptr);
    EXPECT_EQ(ui().GetGroup(CTqString(L"TWIN")), nullptr);
    // Taken name, missing file.
    EXPECT_FALSE(ui().LoadResourceFile(CTqString(L"tools.xml"), nullptr));
    EXPECT_FALSE(ui().LoadResourceFile(CTqString(L"absent.xml"), nullptr));
    EXPECT_EQ(ui().GetBaseGroupImpl()->GetPartialFiles(),
              std::vector<CTqString>{CTqString(L"tools.xml")});
}

TEST_F(InterfaceLoading, EveryGroupIsSavedBesideItsFileAsXml)
{
    auto group = std::make_unique<CTqUIGroupImpl>(CTqString(L"LEG"), CTqString(L"LEGACY"));
    group->SetFileName(CTqString(path(QStringLiteral("menus/legacy.mnu"))));
    QDir(m_dir.path()).mkpath(QStringLiteral("menus"));
    ASSERT_NE(ui().AddGroup(std::move(group)), nullptr);
    auto runtime = std::make_unique<CTqUIGroupImpl>(CTqString(L"RT"), CTqString(L"RUNTIME"));
    runtime->SetFileName(CTqString(path(QStringLiteral("menus/runtime.mnu"))));
    runtime->SetRuntimeGroup(true);
    ASSERT_NE(ui().AddGroup(std::move(runtime)), nullptr);

    EXPECT_TRUE(ui().SaveXMLFile());
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("menus/legacy.xml"))));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("menus/runtime.xml"))));
}

TEST_F(InterfaceLoading, AMainFileThatDoesNotParseIsLeftAsItIsAtSave)
{
    const QString cui = path(QStringLiteral("cui"));
    QDir(m_dir.path()).mkpath(QStringLiteral("cui"));
    const QByteArray broken("<?xml version=\"1.0\"?>\n<group name=\"MAIN\"><menus>");
    write(cui + QStringLiteral("/main.xml"), broken);
    profile().GetSystemFiles()->SetMenuFile(CTqString(cui + QStringLiteral("/main.xml")));
    profile().GetSystemFiles()->SetWorkspacePath({CTqString(path(QStringLiteral("ws/")))});

    ui().LoadInterface();
    ASSERT_NE(ui().GetBaseGroupImpl(), nullptr);
    EXPECT_TRUE(ui().SaveXMLFile());
    EXPECT_EQ(read(cui + QStringLiteral("/main.xml")), broken);
}

} // namespace

namespace
{

// A file loaded by a name with dots goes back to that file, never to the file its name
// up to the first dot names; a file that meanwhile holds another group is left alone.
TEST_F(InterfaceLoading, AGroupIsSavedToItsOwnFileAndNeverOntoAnotherGroups)
{
    const QString cui = path(QStringLiteral("cui"));
    writeGroup(cui + QStringLiteral("/main.xml"), L"MAIN", L"MAINID");
    writeGroup(cui + QStringLiteral("/company.xml"), L"COMPANY", L"COMPANYID");
    writeGroup(cui + QStringLiteral("/company.tools.xml"), L"TOOLS", L"TOOLSID");
    writeGroup(cui + QStringLiteral("/swap.xml"), L"SWAP", L"SWAPID");
    profile().GetSystemFiles()->SetMenuFile(CTqString(cui + QStringLiteral("/main.xml")));
    ui().LoadInterface();
    ASSERT_TRUE(ui().LoadResourceFile(CTqString(cui + QStringLiteral("/company.tools.xml")), nullptr));
    ASSERT_TRUE(ui().LoadResourceFile(CTqString(cui + QStringLiteral("/swap.xml")), nullptr));
    const QByteArray company = read(cui + QStringLiteral("/company.xml"));
    // Another group's file is copied over the one "SWAP" was read from.
    QFile::remove(cui + QStringLiteral("/swap.xml"));
    ASSERT_TRUE(QFile::copy(cui + QStringLiteral("/company.xml"), cui + QStringLiteral("/swap.xml")));

    EXPECT_TRUE(ui().SaveXMLFile());
    EXPECT_EQ(read(cui + QStringLiteral("/company.xml")), company);
    EXPECT_EQ(read(cui + QStringLiteral("/swap.xml")), company);
    EXPECT_TRUE(read(cui + QStringLiteral("/company.tools.xml")).contains("name=\"TOOLS\""));
    EXPECT_TRUE(read(cui + QStringLiteral("/main.xml")).contains("name=\"MAIN\""));
}

} // namespace
