// A profile's own keys, its folder and files: save and load, the baseline copy, reset,
// copy, delete, and the folder names made from profile names.

#include "ProfileTestSupport.h"

#include "settings/TqProfileStorage.h"

#include <QDomNode>

namespace
{
// Checks how a profile's name becomes a folder and files, what a save puts there and what a load
// brings back. Most tests make the fixed profile first, add named profiles through the manager,
// call BeginSave to fill the store and Flush it before reading the main file from disk. Loading is
// checked with a second profile object on the same files, so its values can come only from what
// was stored. The baseline copy, written by the first save and left alone by later ones, is what
// Reset returns to.
class ProfileFilesTest : public ProfileTest
{
protected:
    CTqString Group(const wchar_t* name) { return CTqString(name); }
};
} // namespace

TEST_F(ProfileFilesTest, FolderNamesStayInsideTheProfilesFolder)
{
    const struct
    {
        const char* name;
        const char* folder;
    } cases[] = {
        {"Plain", "Plain"},
        {"a\\b/c:d*e?f\"g<h>i|j", "a_b_c_d_e_f_g_h_i_j"},
        {".", "_"},
        {"..", "_."},
        {".hidden", "_hidden"},
        {"", "_"},
        {"x.y", "x.y"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CTqProfileManagerImpl::GetFileName(CTqString(c.name)).toQString(),
                  QString::fromUtf8(c.folder))
            << c.name;
}

TEST_F(ProfileFilesTest, FileLayoutBelowTheVersionFolder)
{
    const QString profiles = ProfilesFolder();
    EXPECT_TRUE(profiles.endsWith(QStringLiteral("/VIREOQT/1.0.0/Profiles")))
        << profiles.toStdString();
    // The fixed profile's files lie directly in the profiles folder, without a folder of their
    // own. The last argument picks the baseline copy over the main file.
    EXPECT_EQ(
        CTqProfileManagerImpl::GetFileName(QSettings::UserScope, CTqString(L""), true).toQString(),
        profiles + QStringLiteral("/profile_fixed_copy.xml"));
    EXPECT_EQ(CTqProfileManagerImpl::GetFileName(QSettings::UserScope, CTqString(L"P"), false)
                  .toQString(),
              profiles + QStringLiteral("/P/profile.xml"));
    // No profile P was added: forming its file name is enough to create the folder.
    EXPECT_TRUE(QFileInfo(profiles + QStringLiteral("/P")).isDir());
    // The data path swaps the version folder. From .../VIREOQT/1.0.0/Profiles the expected value
    // goes up to .../VIREOQT and appends 2.0.0/Alias, without the trailing slash that was passed.
    EXPECT_EQ(manager->GetUserDataPath(CTqString(L"2.0.0"), CTqString(L"Alias/")).toQString(),
              QFileInfo(profiles).dir().absolutePath().section('/', 0, -2) +
                  QStringLiteral("/2.0.0/Alias"));

    // Without a version no folder can be formed.
    manager->SetUserVersion(CTqString(L""));
    EXPECT_TRUE(CTqProfileManagerImpl::GetPath(QSettings::UserScope, true).empty());
}

TEST_F(ProfileFilesTest, NamedProfileWithoutNameHasNoStoresUntilNamed)
{
    // Needed before SetName, which enters the name in the fixed profile's table. That table leads
    // from the folder name Site_Plan_A back to the real name, which cannot be worked out from the
    // folder alone.
    manager->MakeFixed();
    CTqProfileImpl profile(CTqString(L""), false);
    EXPECT_EQ(profile.GetSettings(), nullptr);
    profile.SetName(CTqString(L"Site/Plan:A"));
    ASSERT_NE(profile.GetSettings(), nullptr);
    EXPECT_EQ(profile.GetFileName(false).toQString(),
              ProfilesFolder() + QStringLiteral("/Site_Plan_A/profile.xml"));
    EXPECT_EQ(manager->GetFixedProfile()->GetName(CTqString(L"Site_Plan_A")).toQString(),
              QStringLiteral("Site/Plan:A"));
}

TEST_F(ProfileFilesTest, FixedProfileKeepsTheInstallationKeys)
{
    CTqProfileImpl* fixed = manager->MakeFixed();
    CTqProfileImpl* work = manager->AddProfile(CTqString(L"Work"));
    ASSERT_EQ(manager->ProfileSetCurrent(CTqString(L"work")), 0);
    manager->SetPreviousUserVersion(CTqString(L"0.9.0"));
    fixed->SetDescription(CTqString(L"installation"));
    const QString drawing = ScratchPath("a.dxf");
    WriteFile(drawing, "0\nEOF\n");
    fixed->GetRecentFilesImpl()->Add(CTqString(drawing));
    // Added and taken out again, so the save below must not bring the entry back.
    fixed->SetName(CTqString(L"Old"), CTqString(L"Gone"));
    fixed->RemoveProfileName(CTqString(L"Old"));

    fixed->BeginSave();
    // ReadFile goes to the file and not to the store, so the store has to be written out first.
    fixed->GetSettingsImpl()->Flush();
    const QSettings::SettingsMap map = ReadFile(fixed->GetFileName(false).toQString());
    EXPECT_EQ(map.value("profile/name").toString(), QStringLiteral("fixed"));
    EXPECT_EQ(map.value("profile/description").toString(), QStringLiteral("installation"));
    // Keys come back in lower case while values keep theirs: the profile Work is listed under
    // profile_names/work.
    EXPECT_EQ(map.value("profile_names/work").toString(), QStringLiteral("Work"));
    EXPECT_FALSE(map.contains("profile_names/old"));
    EXPECT_EQ(map.value("recent files/file 1").toString(), drawing);
    EXPECT_EQ(map.value("variables/cprofile").toString(), QStringLiteral("Work"));
    EXPECT_EQ(map.value("version/prev_user_version").toString(), QStringLiteral("0.9.0"));
    // Named-profile groups stay out of the fixed profile's file.
    for (auto it = map.constBegin(); it != map.constEnd(); ++it)
        EXPECT_FALSE(it.key().startsWith("preferences") || it.key().startsWith("files/"))
            << it.key().toStdString();
    // The fixed profile gets no baseline copy, unlike a named one after its first save.
    EXPECT_FALSE(QFileInfo::exists(fixed->GetFileName(true).toQString()));

    // Loading restores the table, the list and the previous user version.
    manager->SetPreviousUserVersion(CTqString(L""));
    // A second object on the same file. The manager's previous version was cleared just before, so
    // the value found after loading must come from the file.
    CTqProfileImpl reloaded(CTqString(L""), true);
    reloaded.BeginLoad();
    EXPECT_EQ(reloaded.GetName().toQString(), QStringLiteral("fixed"));
    EXPECT_EQ(reloaded.GetName(CTqString(L"work")).toQString(), QStringLiteral("Work"));
    ASSERT_EQ(reloaded.GetRecentFiles()->GetFileNames().size(), 1u);
    EXPECT_EQ(manager->GetPreviousUserVersion().toQString(), QStringLiteral("0.9.0"));
    // The recent drawings belong to the fixed profile alone; a named profile returns null here.
    EXPECT_EQ(work->GetRecentFiles(), nullptr);
}

TEST_F(ProfileFilesTest, NamedProfileSaveAndLoad)
{
    manager->MakeFixed();
    CTqProfileImpl* profile = manager->AddProfile(CTqString(L"Work"));
    profile->SetDescription(CTqString(L"daily"));
    profile->GetSystemFilesImpl()->SetAliasPath(CTqString(L"/aliases/"));
    profile->BeginSave();
    CTqSettingsImpl* store = profile->GetSettingsImpl();
    EXPECT_FALSE(store->HasGroup(CTqString(L"Current Workspace"))); // empty: not written
    EXPECT_EQ(store->Read<QString>(CTqString(L"files"), CTqString(L"alias_path")),
              QStringLiteral("/aliases/"));
    EXPECT_FALSE(store->GetGroups(CTqString(L"")).empty());

    profile->SetCurrentWorkspace(CTqString(L"Drafting"));
    profile->BeginSave();
    // The profile built next has its own store on the same file and would not see values still
    // held in this one.
    store->Flush();

    CTqProfileImpl reloaded(CTqString(L"Work"), false);
    // An empty stored name does not replace the name; an empty description does.
    reloaded.GetSettingsImpl()->Write<QString>(CTqString(L"profile"), CTqString(L"name"),
                                               QString(""));
    reloaded.SetDescription(CTqString(L"before"));
    reloaded.BeginLoad();
    CTqString workspace;
    reloaded.GetCurrentWorkspace(workspace);
    EXPECT_EQ(workspace.toQString(), QStringLiteral("Drafting"));
    EXPECT_TRUE(reloaded.GetName().empty());
    EXPECT_EQ(reloaded.GetDescription().toQString(), QStringLiteral("daily"));
    EXPECT_EQ(reloaded.GetSystemFilesImpl()->GetAliasPath().toQString(),
              QStringLiteral("/aliases/"));
}

TEST_F(ProfileFilesTest, ImportedStoreKeepsLocalLocationsAndCopiesUsageSettings)
{
    manager->MakeFixed();
    CTqProfileImpl* source = manager->AddProfile(CTqString(L"Source"));
    CTqSettingsImpl* from = source->GetSettingsImpl();
    from->Write<QString>(CTqString(L"files"), CTqString(L"alias_path"), QString("/theirs"));
    from->Write<QString>(CTqString(L"Current Workspace"), CTqString(L"Workspace Name"),
                         QString("W"));
    from->Write<int>(CTqString(L"cip"), CTqString(L"CIPCONTROL"), 3);
    from->Write<QString>(CTqString(L"cip"), CTqString(L"CIPGUID"), QString("{g}"));

    CTqProfileImpl* target = manager->AddProfile(CTqString(L"Target"));
    target->SetIsImportPathInfo(false);
    // Load changes the store it is given: with the path flag off it removes the groups "files" and
    // "Current Workspace" from it before reading. A caller who still needs them must keep a copy.
    target->Load(from);
    // The flag holds for one load and switches itself back on.
    EXPECT_TRUE(target->IsImportPathInfo());
    EXPECT_FALSE(from->HasGroup(CTqString(L"files")));
    EXPECT_FALSE(from->HasGroup(CTqString(L"Current Workspace")));
    EXPECT_TRUE(target->GetSystemFilesImpl()->GetAliasPath().empty());
    CTqSettingsImpl* own = target->GetSettingsImpl();
    EXPECT_EQ(own->Read<int>(CTqString(L"cip"), CTqString(L"CIPCONTROL")), 3);
    // The copy keeps the value's type; a number passed through text would come back as a string.
    EXPECT_EQ(own->GetType(CTqString(L"cip"), CTqString(L"CIPCONTROL")), CTqSettings::kTypeInt32);
    EXPECT_EQ(own->Read<QString>(CTqString(L"cip"), CTqString(L"CIPGUID")), QStringLiteral("{g}"));
    // The source has no CIPBUILDS, and the copy does not create an empty key for it.
    EXPECT_FALSE(own->HasKey(CTqString(L"cip"), CTqString(L"CIPBUILDS")));
}

TEST_F(ProfileFilesTest, BaselineIsWrittenOnceAndResetReturnsToIt)
{
    manager->MakeFixed();
    CTqProfileImpl* profile = manager->AddProfile(CTqString(L"Work"));
    profile->SetDescription(CTqString(L"first"));
    profile->BeginSave();
    const QString copy = profile->GetFileName(true).toQString();
    ASSERT_TRUE(QFileInfo::exists(copy));
    profile->SetDescription(CTqString(L"second"));
    profile->BeginSave();
    // The second save changed the profile to "second" but found a baseline and left it at "first".
    EXPECT_EQ(ReadFile(copy).value("profile/description").toString(), QStringLiteral("first"));

    // Reset also reloads the object, so its description is back without a separate load.
    ASSERT_TRUE(profile->Reset());
    EXPECT_EQ(profile->GetDescription().toQString(), QStringLiteral("first"));
}

TEST_F(ProfileFilesTest, CopyFromTakesTheSettingsUnderItsOwnName)
{
    manager->MakeFixed();
    CTqProfileImpl* source = manager->AddProfile(CTqString(L"Source"));
    source->SetDescription(CTqString(L"theirs"));
    source->GetSystemFilesImpl()->SetMenuFile(CTqString(L"/ui/main.xml"));
    source->BeginSave();
    CTqProfileImpl* target = manager->AddProfile(CTqString(L"Target"));
    ASSERT_TRUE(target->CopyFrom(source));
    EXPECT_EQ(target->GetName().toQString(), QStringLiteral("Target"));
    EXPECT_EQ(target->GetDescription().toQString(), QStringLiteral("theirs"));
    EXPECT_EQ(target->GetSystemFilesImpl()->GetMenuFile().toQString(),
              QStringLiteral("/ui/main.xml"));
    // The baseline carries the target's own name too; otherwise a later Reset would bring back the
    // name Source.
    EXPECT_EQ(ReadFile(target->GetFileName(true).toQString()).value("profile/name").toString(),
              QStringLiteral("Target"));
}

TEST_F(ProfileFilesTest, DeleteRemovesFilesAndFolderOrKeepsTheProfileUsable)
{
    manager->MakeFixed();
    CTqProfileImpl* profile = manager->AddProfile(CTqString(L"Work"));
    profile->BeginSave();
    profile->GetSettingsImpl()->Flush();
    // Kept in a variable before the deletion, because asking for a profile's file name can create
    // its folder again.
    const QString folder = QFileInfo(profile->GetFileName(false).toQString()).absolutePath();

    // A foreign file in the folder keeps it: failure, nothing removed, and the profile
    // still saves.
    WriteFile(folder + QStringLiteral("/notes.txt"), "x");
    // Deletion is all or nothing: both files must still be there after the refusal, and the store
    // must still accept a save.
    EXPECT_FALSE(profile->Delete());
    EXPECT_TRUE(QFileInfo::exists(profile->GetFileName(false).toQString()));
    EXPECT_TRUE(QFileInfo::exists(profile->GetFileName(true).toQString()));
    profile->SetDescription(CTqString(L"still here"));
    profile->BeginSave();
    profile->GetSettingsImpl()->Flush();
    EXPECT_EQ(
        ReadFile(profile->GetFileName(false).toQString()).value("profile/description").toString(),
        QStringLiteral("still here"));

    QFile::remove(folder + QStringLiteral("/notes.txt"));
    EXPECT_TRUE(profile->Delete());
    EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST_F(ProfileFilesTest, StorageIsMadeOnRequestAndKeepsNothing)
{
    CTqProfileImpl profile(CTqString(L"Work"), false);
    EXPECT_EQ(profile.GetStorage(false), nullptr);
    CTqProfileStorage* storage = profile.GetStorage(true);
    ASSERT_NE(storage, nullptr);
    EXPECT_EQ(profile.GetStorage(false), storage);
    // Both output arguments start with known values, which shows that the refused calls do not
    // write to them.
    CTqString file(L"kept");
    QDomNode* node = nullptr;
    EXPECT_FALSE(storage->GetNode(CTqString(L"a"), node));
    EXPECT_FALSE(storage->GetStorageFile(file));
    EXPECT_EQ(node, nullptr);
    EXPECT_EQ(file.toQString(), QStringLiteral("kept"));
}
