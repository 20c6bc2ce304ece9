// Support-file locations: list reading, accessor normalisation, load and save of the
// group "files", the per-user folder primitives and the building of defaults.

#include "ProfileTestSupport.h"
#include "../support/ProgramFolder.h"

#include "app/TqSystemFilesImpl.h"

#include <Tq/CTqUtils.h>
#include <TqExport/StandInHooks.h>

#include <QDir>
#include <QFileInfo>

namespace
{
using PathList = CTqSystemFiles::PathList;

// Turns a path list into a QStringList, so that a test can compare it in one step or index its
// entries.
QStringList Texts(const PathList& list)
{
    QStringList texts;
    for (const CTqString& entry : list)
        texts << entry.toQString();
    return texts;
}

// Gives each test a program folder of its own in the scratch folder. With the program at
// install/bin, the relative "../Default Files/" leads to install/Default Files, which is where
// Factory() points, so a test decides which factory copies exist.
class SystemFilesTest : public ProfileTest
{
protected:
    void SetUp() override
    {
        ProfileTest::SetUp();
        // The program's folder: factory copies lie in "../Default Files/" beside it.
        m_programFolder.moveTo(m_dir.filePath(QStringLiteral("install/bin")));
    }
    void TearDown() override
    {
        m_programFolder.restore();
        // The hook hands out a reference to a value that outlives the test. Setting it back to 4
        // keeps the test that changes it from affecting later ones.
        standin::exportlib::defaultStorageType() = 4;
        ProfileTest::TearDown();
    }

    QString Factory(const QString& relative) const
    {
        return m_dir.filePath(QStringLiteral("install/Default Files/") + relative);
    }
    // Makes the parent folders as well, so one call can place a nested file. The content "x" lets
    // a test tell a copied file from one it has changed to "mine".
    static void Touch(const QString& path)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        WriteFile(path, "x");
    }
    // A store on a file of the scratch folder (an existing file is opened as it is).
    static std::unique_ptr<CTqSettingsImpl> OpenStore(const QString& path)
    {
        // Only a missing file is created. One saved earlier keeps its content, which the save and
        // load test needs when it opens the same path again.
        if (!QFileInfo::exists(path))
            WriteFile(path, QByteArray());
        return std::make_unique<CTqSettingsImpl>(QSettings::UserScope, CTqString(path), false);
    }
    // Asks for the version folder without creating it. GetPath returns an empty text while that
    // folder is missing, so call this only after something has built it.
    QString VersionFolder() const
    {
        return CTqSystemFilesImpl::GetPath(CTqSystemFilesImpl::kUserDataPath, true, false, false)
            .toQString();
    }

    ProgramFolder m_programFolder;
};

TEST_F(SystemFilesTest, ListsDropEmptyPartsAndRepeatsInOtherCase)
{
    const auto store = OpenStore(ScratchPath("files.xml"));
    // Splits into "/a", "", "/B", "/b" and "/c". The empty part goes, and "/b" repeats "/B" in
    // other case, so the first spelling stays and three entries remain.
    store->Write<QString>(CTqString(L"files"), CTqString(L"support_paths"),
                          QStringLiteral("/a;;/B;/b;/c"));
    PathList list;
    CTqSystemFilesImpl::ReadStringArray(store.get(), CTqString(L"files"),
                                        CTqString(L"support_paths"), list);
    EXPECT_EQ(Texts(list), (QStringList{"/a", "/B", "/c"}));

    // The list still holds the three entries from above, so this also checks that a missing key
    // empties it.
    CTqSystemFilesImpl::ReadStringArray(store.get(), CTqString(L"nothing"), CTqString(L"x"), list);
    EXPECT_TRUE(list.empty());
}

TEST_F(SystemFilesTest, GettersNormaliseFoldersAndSettersCleanLanguageFolders)
{
    CTqSystemFilesImpl files;
    files.SetSupportPath({CTqString(L"/one/"), CTqString(L"/two\\\\//"), CTqString(L"")});
    // Any run of trailing slashes and backslashes is read as one slash, a missing one is not
    // needed here, and the empty entry stays empty in its place.
    EXPECT_EQ(Texts(files.GetSupportPath()), (QStringList{"/one/", "/two/", ""}));
    files.SetTempPath(CTqString(L"/tmp/x///"));
    EXPECT_EQ(files.GetTempPath().toQString(), QStringLiteral("/tmp/x/"));
    // An empty path must not gain a slash, as "/" would name the root folder.
    files.SetTempPath(CTqString(L""));
    EXPECT_TRUE(files.GetTempPath().empty());

    struct Case
    {
        const wchar_t* set;
        const char* stored;
    };
    // This setter resolves the path as well: in "/a/b/../c//" the ".." cancels "b" and the slashes
    // at the end shrink to one, giving "/a/c/". The root keeps its single slash.
    for (const Case& c : {Case{L"/a/b/../c//", "/a/c/"}, Case{L"", ""}, Case{L"/", "/"}})
    {
        files.SetLinetypesPath(CTqString(c.set));
        EXPECT_EQ(files.GetLinetypesPath().toQString(), QString::fromLatin1(c.stored));
    }
    // Plain values and the menu file are kept as they are.
    files.SetMenuFile(CTqString(L"/ui//main.xml"));
    EXPECT_EQ(files.GetMenuFile().toQString(), QStringLiteral("/ui//main.xml"));
    EXPECT_TRUE(files.GetProjectFilePath(CTqString(L"any")).empty());
}

TEST_F(SystemFilesTest, SaveWritesEveryKeyAndLoadReadsThemBack)
{
    const QString path = ScratchPath("files.xml");
    {
        CTqSystemFilesImpl files;
        files.SetDrawingsPath({CTqString(L"/d1/"), CTqString(L"/d2")});
        files.SetTextEditor(CTqString(L"vi"));
        files.SetPrintSettingsPath(CTqString(L"/print"));
        const auto store = OpenStore(path);
        files.Save(store.get());
        // The store is flushed, and then destroyed at the end of the block, before the file is
        // read directly below.
        store->Flush();
    }
    const QSettings::SettingsMap map = ReadFile(path);
    // Entries are joined with ";" and saved as they were set: "/d2" has no slash in the file and
    // shows one only when read through the getter after loading.
    EXPECT_EQ(map.value(QStringLiteral("files/drawings_paths")).toString(),
              QStringLiteral("/d1/;/d2"));
    // Never set: written empty, whatever the language defaults say.
    EXPECT_TRUE(map.contains(QStringLiteral("files/template_dwg_path")));
    EXPECT_TRUE(map.value(QStringLiteral("files/template_dwg_path")).toString().isEmpty());
    EXPECT_EQ(map.value(QStringLiteral("files/print_settings_path")).toString(),
              QStringLiteral("/print"));

    // The file exists by now, so this store opens what was saved, and a fresh object shows that
    // the values come from the file.
    const auto store = OpenStore(path);
    CTqSystemFilesImpl loaded;
    loaded.Load(store.get());
    EXPECT_EQ(Texts(loaded.GetDrawingsPath()), (QStringList{"/d1/", "/d2/"}));
    EXPECT_EQ(loaded.GetTextEditor().toQString(), QStringLiteral("vi"));
    EXPECT_EQ(loaded.GetPrintSettingsPath().toQString(), QStringLiteral("/print/"));
}

TEST_F(SystemFilesTest, PrintSettingsKeyOnlyWithStorageTypeFour)
{
    const auto store = OpenStore(ScratchPath("files.xml"));
    store->Write<QString>(CTqString(L"files"), CTqString(L"print_settings_path"),
                          QStringLiteral("/kept"));
    // With type 1 the key is left alone in both directions: Load does not replace "/mine" with the
    // stored "/kept", and Save does not overwrite "/kept" with "/mine".
    standin::exportlib::defaultStorageType() = 1;
    CTqSystemFilesImpl files;
    files.SetPrintSettingsPath(CTqString(L"/mine"));
    files.Load(store.get());
    EXPECT_EQ(files.GetPrintSettingsPath().toQString(), QStringLiteral("/mine/"));
    files.Save(store.get());
    EXPECT_EQ(store->Read<QString>(CTqString(L"files"), CTqString(L"print_settings_path")),
              QStringLiteral("/kept"));
}

TEST_F(SystemFilesTest, GetPathFormsFoldersAndCreatesOnlyWhenAsked)
{
    // The flags ask, in this order, for the version part, for creation and for the previous
    // version. Without the version part the path is returned although the folder does not exist.
    const QString product =
        CTqSystemFilesImpl::GetPath(CTqSystemFilesImpl::kUserDataPath, false, false, false)
            .toQString();
    EXPECT_TRUE(product.endsWith(QStringLiteral("/VIREOQT")));
    EXPECT_FALSE(QFileInfo::exists(product));
    // With the version part, a folder that is missing and not to be created gives an empty path.
    EXPECT_TRUE(
        CTqSystemFilesImpl::GetPath(CTqSystemFilesImpl::kUserDataPath, true, false, false).empty());
    // This path type gives an empty result even when creation is asked for.
    EXPECT_TRUE(
        CTqSystemFilesImpl::GetPath(CTqSystemFilesImpl::_PathType(1), false, true, false).empty());
    const QString version =
        CTqSystemFilesImpl::GetPath(CTqSystemFilesImpl::kUserDataPath, true, true, false)
            .toQString();
    EXPECT_EQ(version, product + QStringLiteral("/1.0.0"));
    EXPECT_TRUE(QFileInfo(version).isDir());
    // The previous version is taken when one is recorded.
    manager->SetPreviousUserVersion(CTqString(L"0.9.0"));
    // The last flag puts the recorded 0.9.0 in the place of the current 1.0.0.
    EXPECT_TRUE(CTqSystemFilesImpl::GetPath(CTqSystemFilesImpl::kUserDataPath, true, true, true)
                    .toQString()
                    .endsWith(QStringLiteral("/0.9.0")));
}

TEST_F(SystemFilesTest, BuildPathSeedsAnEmptyFolderOnceAndCopyFilesKeepsExistingFiles)
{
    Touch(Factory("Support/a.lin"));
    // The dot in the folder name matters: taking it for a file suffix would shorten the copied
    // folder to "Styles".
    Touch(Factory("Support/Styles.v2/b.shx"));
    CTqSystemFilesImpl files;
    const QString support =
        files
            .BuildPath(CTqString(L"Support/"), CTqString(L"../Default Files/Support/"), true, false)
            .toQString();
    EXPECT_EQ(support, VersionFolder() + QStringLiteral("/Support/"));
    EXPECT_TRUE(QFileInfo::exists(support + "a.lin"));
    // Folders keep their full name.
    EXPECT_TRUE(QFileInfo::exists(support + "Styles.v2/b.shx"));

    // A folder that holds a file is not seeded again; an existing file is never replaced.
    Touch(Factory("Support/c.lin"));
    // The folder already holds a.lin, so the new factory file c.lin is not brought in.
    files.BuildPath(CTqString(L"Support/"), CTqString(L"../Default Files/Support/"), true, false);
    EXPECT_FALSE(QFileInfo::exists(support + "c.lin"));
    WriteFile(support + "a.lin", "mine");
    // Called directly, the copy does not depend on the folder being empty: it adds the missing
    // c.lin and leaves the changed a.lin alone.
    CTqSystemFilesImpl::CopyFiles(Factory("Support"), support);
    EXPECT_EQ(Contents(support + "a.lin"), QByteArray("mine"));
    EXPECT_TRUE(QFileInfo::exists(support + "c.lin"));
}

TEST_F(SystemFilesTest, LanguageAndHelpLookups)
{
    CTqSystemFilesImpl files;
    const CTqString alias(L"Alias/");
    EXPECT_TRUE(CTqSystemFilesImpl::BuildLanguagePath(alias, 5, false).empty()); // missing
    // The factory folder is given as empty; the call serves to create the Alias folder.
    files.BuildPath(alias, CTqString(L""), false, false);
    const QString base = VersionFolder() + QStringLiteral("/Alias/");
    // The folder exists but has no language folder inside, so the lookup settles for the folder
    // itself.
    EXPECT_EQ(CTqSystemFilesImpl::BuildLanguagePath(alias, 5, false).toQString(), base);
    const QString fallback = CTqSystemFilesImpl::LanguageFolderName(2);
    ASSERT_FALSE(fallback.isEmpty());
    // Only the folder for language 2 is made. The request for language 5 then leads there instead
    // of to the folder above.
    QDir().mkpath(base + fallback);
    // Cleaning the path and adding one slash makes the expected text the same whether or not the
    // language folder name ends in a slash.
    EXPECT_EQ(CTqSystemFilesImpl::BuildLanguagePath(alias, 5, false).toQString(),
              QDir::cleanPath(base + fallback) + QLatin1Char('/'));

    const QString help = ScratchPath("help");
    EXPECT_TRUE(CTqSystemFilesImpl::BuildHelpFilePath(CTqString(help), -1).empty());
    Touch(help + QStringLiteral("/guide.qhc"));
    EXPECT_EQ(CTqSystemFilesImpl::BuildHelpFilePath(CTqString(help), -1).toQString(),
              help + QStringLiteral("/guide.qhc"));
    // The file that -1 finds directly in the folder is not accepted when language 2 is asked for.
    EXPECT_TRUE(CTqSystemFilesImpl::BuildHelpFilePath(CTqString(help), 2).empty());
}

TEST_F(SystemFilesTest, BuildPathsFillsDefaultsAndKeepsWhatExists)
{
    Touch(Factory("UI/") + CTqSystemFilesImpl::LanguageFolderName(2) + QStringLiteral("x.xml"));
    Touch(Factory("Alias/aliases.xml"));
    manager->MakeFixed();
    CTqSystemFilesImpl files;
    const QString kept = ScratchPath("kept");
    QDir().mkpath(kept);
    // One folder exists and one does not. The missing one is what makes BuildPaths add the
    // defaults to a list the user has set.
    files.SetSupportPath({CTqString(kept), CTqString(ScratchPath("gone"))});
    files.SetTextEditor(CTqString(L"vi"));
    files.BuildPaths();

    const QString version = VersionFolder();
    // A list with a missing entry keeps its entries and gets the defaults after them.
    const QStringList support = Texts(files.GetSupportPath());
    // Two entries set above and at least two defaults. The assertion also guards the indexing
    // below; entry 1 is the missing folder, so the defaults start at entry 2.
    ASSERT_GE(support.size(), 4);
    EXPECT_EQ(support[0], kept + QLatin1Char('/'));
    EXPECT_EQ(support[2], version + QStringLiteral("/Support/"));
    EXPECT_TRUE(QFileInfo::exists(version + QStringLiteral("/Alias/aliases.xml")));
    EXPECT_EQ(files.GetAliasPath().toQString(), version + QStringLiteral("/Alias/"));
    EXPECT_EQ(files.GetTextEditor().toQString(), QStringLiteral("vi"));
    EXPECT_EQ(files.GetMainDictionary().toQString(), QStringLiteral("enu"));
    EXPECT_EQ(files.GetCustomDictionary().toQString(), QStringLiteral("sample.cus"));
    EXPECT_EQ(files.GetFontFileMap().toQString(), QStringLiteral("fonts.fmp"));
    EXPECT_EQ(files.GetEnterpriseMenuFile().toQString(), QStringLiteral("."));
    EXPECT_EQ(files.GetDefaultInternetURL().toQString(), version + QLatin1Char('/'));
    const QStringList drawings = Texts(files.GetDrawingsPath());
    ASSERT_EQ(drawings.size(), 1);
    EXPECT_TRUE(QFileInfo(drawings[0]).isDir());
    // The plot file is the first drawings folder with a dot added, not the name of a real file.
    EXPECT_EQ(files.GetPlotFile().toQString(), drawings[0] + QLatin1Char('.'));
    EXPECT_EQ(files.GetXRefPath().toQString(), drawings[0]);
    EXPECT_TRUE(files.GetMenuFile().toQString().endsWith(CTqSystemFilesImpl::LanguageFolderName(2) +
                                                         QStringLiteral("application.xml")));

    // The temporary folder: inside the system temporary folder, private to the user.
    const QString temp = files.GetTempPath().toQString();
    EXPECT_TRUE(temp.startsWith(QDir::tempPath()));
    // No permission bit to read or write may be left for other users.
    EXPECT_EQ(QFileInfo(temp).permissions() & (QFile::ReadOther | QFile::WriteOther),
              QFileDevice::Permissions());
    // The record holds the system's temporary folder itself, not the user's folder inside it, so
    // that a later run can tell whether the system folder has moved.
    const QString recorded = manager->GetFixedProfile()->GetSettingsImpl()->Read<QString>(
        CTqString(L"system"), CTqString(L"previous_temppath"));
    EXPECT_EQ(recorded, QDir::tempPath());

    // A second run changes nothing that exists.
    QDir().mkpath(ScratchPath("gone"));
    QDir().mkpath(Factory("Support"));
    files.SetTextEditor(CTqString(L"Internal2"));
    files.BuildPaths();
    EXPECT_EQ(Texts(files.GetSupportPath()), support);
    EXPECT_EQ(files.GetTextEditor().toQString(), QStringLiteral("Internal2"));
    EXPECT_EQ(files.GetTempPath().toQString(), temp);
}

TEST_F(SystemFilesTest, TemporaryFolderMovesWithTheSystemTemporaryFolder)
{
    manager->MakeFixed();
    CTqSystemFilesImpl files;
    files.BuildPaths();
    const QString first = files.GetTempPath().toQString();
    QDir().mkpath(ScratchPath("tmp2"));
    // On Unix, QDir::tempPath() takes its answer from TMPDIR, so the next BuildPaths finds a
    // system folder other than the recorded one.
    qputenv("TMPDIR", QFile::encodeName(ScratchPath("tmp2")));
    files.BuildPaths();
    // The old folder is left on disk; only the path held by the object moves.
    EXPECT_TRUE(QFileInfo::exists(first));
    EXPECT_TRUE(files.GetTempPath().toQString().startsWith(ScratchPath("tmp2")));
}

// The recorded system temporary folder decides, ignoring case, whether a folder the
// user chose stays: a folder only spelt differently has not moved.
TEST_F(SystemFilesTest, ChosenTemporaryFolderStaysUnlessTheSystemFolderMoved)
{
    manager->MakeFixed();
    CTqSettingsImpl* fixed = manager->GetFixedProfile()->GetSettingsImpl();
    const QString chosen = ScratchPath("chosen");
    QDir().mkpath(chosen);
    // Each case gives the folder recorded by an earlier run and whether the chosen folder should
    // survive. The upper-case spelling counts as the same folder, the one with "/elsewhere" as
    // another.
    const struct
    {
        QString previous;
        bool kept;
    } cases[] = {
        {QDir::tempPath(), true},
        {QDir::tempPath().toUpper(), true},
        {QDir::tempPath() + QStringLiteral("/elsewhere"), false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.previous.toStdString());
        CTqSystemFilesImpl files;
        files.SetTempPath(CTqString(chosen));
        // The record has to be in place before BuildPaths, which compares it with the current
        // system folder and then replaces it.
        fixed->Write<QString>(CTqString(L"system"), CTqString(L"previous_temppath"), c.previous);
        files.BuildPaths();
        EXPECT_EQ(files.GetTempPath().toQString().startsWith(chosen), c.kept)
            << files.GetTempPath().toQString().toStdString();
        // The record is brought up to date in all three cases, also when the chosen folder was
        // kept.
        EXPECT_EQ(fixed->Read<QString>(CTqString(L"system"), CTqString(L"previous_temppath")),
                  QDir::tempPath());
    }
}

TEST_F(SystemFilesTest, WithoutUserVersionNothingIsBuilt)
{
    manager->SetUserVersion(CTqString(L""));
    CTqSystemFilesImpl files;
    files.BuildPaths();
    EXPECT_TRUE(files.GetSupportPath().empty());
    // The text editor is no folder below the version folder, yet it stays unset too: without a
    // version no default at all is filled in.
    EXPECT_TRUE(files.GetTextEditor().empty());
}

TEST_F(SystemFilesTest, HelpFileOfTheSystemPreferenceWinsAndAMissingStoredFileIsCleared)
{
    manager->MakeFixed();
    CTqProfileImpl* profile = manager->AddProfile(CTqString(L"Work"));
    CTqSystemFilesImpl* files = profile->GetSystemFilesImpl();
    // The file was never created, so BuildPaths clears the stored name instead of keeping a path
    // that leads nowhere.
    files->SetHelpFile(CTqString(ScratchPath("gone.qhc")));
    files->BuildPaths();
    EXPECT_TRUE(files->GetHelpFile().empty());

    manager->ProfileSetCurrent(profile);
    // A bare file name in the preference is looked for in the Resources folder beside the
    // program's bin folder. The test creates no such file, so the preference is taken without the
    // check that cleared the stored name.
    profile->GetPreferencesImpl()->System()->SetHelpFileName(CTqString(L"manual.qhc"));
    files->BuildPaths();
    EXPECT_EQ(files->GetHelpFile().toQString(),
              m_dir.filePath(QStringLiteral("install/Resources/manual.qhc")));
}
} // namespace
