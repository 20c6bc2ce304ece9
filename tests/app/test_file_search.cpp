// The services object's file search without the CAD library: the file-name cache and
// its switch, the one-time "File not found" message, default extensions by hint, the
// drawing and profile folders, the case-blind match on a case-sensitive disk with its
// folder listings, the external-reference folder and the non-creating name check.

#include "WebTestSupport.h"

#include "app/TqNetworkAccessManagerImpl.h"
#include "app/TqSystemServicesImpl.h"
#include "settings/TqProfileImpl.h"
#include "settings/TqProfileManagerImpl.h"

#include <Tq/CTqSystemFiles.h>
#include <Tq/TqRegistrations.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/time.h>

#include <string>

namespace
{

// The services object with a network access manager, as after the CAD library's
// start, when a test gives it one.
class FileSearchServices : public CTqSystemServicesImpl
{
public:
    CTqNetworkAccessManager* network = nullptr;
    CTqNetworkAccessManager* GetTqNetworkAccessManager() override
    {
        return network != nullptr ? network : CTqSystemServicesImpl::GetTqNetworkAccessManager();
    }
};

// Answers every request with a small picture's bytes, then hangs up.
class FileSearchWebServer : public webtest::LocalWebServer
{
public:
    FileSearchWebServer()
        : LocalWebServer([](const QByteArray&)
                         { return QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\nPNG!"); },
                         After::HangUp)
    {
    }
    QString url(const QString& name) const
    {
        return LocalWebServer::url(QLatin1Char('/') + name).toString();
    }
    int requests() const { return int(heads.size()); }
};

class FileSearch : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        for (const char* folder : {"support", "fonts", "menus", "xref", "drawings", "work"})
            ASSERT_TRUE(QDir(root.path()).mkpath(QString::fromLatin1(folder)));
        SetTqSystemServices(&services);
        SetWorkingDirPath(CTqString(path("work")));
        auto* manager = dynamic_cast<CTqProfileManagerImpl*>(services.GetTqProfileManager());
        ASSERT_NE(manager, nullptr);
        ASSERT_EQ(manager->ProfileSetCurrent(&profile), 0);
        files = profile.GetSystemFilesImpl();
        files->SetSupportPath({CTqString(path("support"))});
        files->SetFontsPath({CTqString(path("fonts"))});
        files->SetMenusPath({CTqString(path("menus"))});
        files->SetDrawingsPath({CTqString(path("drawings"))});
        files->SetXRefPath(CTqString(path("xref")));
        services.SetEchoToStandardError(true);
    }
    void TearDown() override
    {
        if (auto* manager = dynamic_cast<CTqProfileManagerImpl*>(services.GetTqProfileManager()))
            manager->ProfileSetCurrent(nullptr);
        SetWorkingDirPath(CTqString(L""));
        SetTqSystemServices(nullptr);
    }

    QString path(const QString& relative) const { return QDir(root.path()).filePath(relative); }
    QString touch(const QString& relative) const
    {
        QFile file(path(relative));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << relative.toStdString();
        return QFileInfo(file).absoluteFilePath();
    }
    // Dates a folder back, as one that has not changed for a while.
    void settle(const QString& relative) const
    {
        const timeval past[2] = {{1000000000, 0}, {1000000000, 0}};
        ASSERT_EQ(::utimes(QFile::encodeName(path(relative)).constData(), past), 0);
    }
    QString find(const QString& name, int hint = 0, bool report = false)
    {
        return services.FindFile(CTqString(name), report, nullptr, hint).toQString();
    }
    // The "File not found" lines a search writes.
    int missMessages(const QString& name, int hint = 0)
    {
        testing::internal::CaptureStderr();
        const QString found = find(name, hint, true);
        const std::string out = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(found.isEmpty());
        int count = 0;
        const std::string line = "File not found - " + name.toStdString();
        for (std::size_t at = out.find(line); at != std::string::npos; at = out.find(line, at + 1))
            ++count;
        return count;
    }

    QTemporaryDir root;
    FileSearchServices services;
    // The profile's settings file lies in the scratch folder, never in the folder the
    // tests run from.
    CTqProfileImpl profile{CTqString(QDir(root.path()).filePath(QStringLiteral("Search"))), false};
    CTqSystemFilesImpl* files = nullptr;
};

TEST_F(FileSearch, EmptyNameGivesNothingAndCachesNothing)
{
    testing::internal::CaptureStderr();
    EXPECT_TRUE(find(QString(), 1, true).isEmpty());
    EXPECT_TRUE(testing::internal::GetCapturedStderr().empty());
    EXPECT_EQ(services.GetFileData(CTqString(L"")), nullptr);
}

TEST_F(FileSearch, ProfileFoldersInOrderAndTheWorkingFolderLast)
{
    const QString inSupport = touch("support/both.lsp");
    touch("work/both.lsp");
    const QString inWork = touch("work/only.lsp");
    const QString inDrawings = touch("drawings/plan.dxf");
    EXPECT_EQ(find("both.lsp"), inSupport);
    EXPECT_EQ(find("only.lsp"), inWork);
    EXPECT_EQ(find("plan.dxf"), inDrawings);
    // The name's own folder part is kept below each search folder.
    QDir(path("support")).mkpath("sub");
    const QString nested = touch("support/sub/deep.lsp");
    EXPECT_EQ(find("sub/deep.lsp"), nested);
    EXPECT_TRUE(find("deep.lsp").isEmpty());
}

TEST_F(FileSearch, CachedPathIsAnsweredWhileItsFileExists)
{
    const QString found = touch("support/x.scr");
    EXPECT_EQ(find("x.scr"), found);
    const CTqResolvedFileData* entry = services.GetFileData(CTqString(L"./X.SCR"));
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->IsValid());
    EXPECT_EQ(entry->GetRequestedName().toQString(), QStringLiteral("x.scr"));

    // The folder leaves the profile: the cache still knows the file.
    files->SetSupportPath({});
    EXPECT_EQ(find("x.scr"), found);
    // Switched off, the cache is not read and the search no longer finds it.
    services.SetFileNameCacheEnabled(false);
    EXPECT_EQ(services.GetFileData(CTqString(L"x.scr")), nullptr);
    EXPECT_TRUE(find("x.scr").isEmpty());
    services.SetFileNameCacheEnabled(true);
    EXPECT_TRUE(services.IsFileNameCacheEnabled());

    // A cached file that was deleted is searched for again and found elsewhere.
    files->SetSupportPath({CTqString(path("support"))});
    const QString elsewhere = touch("menus/x.scr");
    files->SetSupportPath({CTqString(path("menus"))});
    ASSERT_TRUE(QFile::remove(found));
    EXPECT_EQ(find("x.scr"), elsewhere);
    EXPECT_EQ(services.GetFileData(CTqString(L"x.scr"))->GetResolvedPath().toQString(), elsewhere);
}

TEST_F(FileSearch, MissIsReportedOncePerNameWhileTheCacheIsOn)
{
    EXPECT_EQ(missMessages("bolt.shx", 1), 1);
    EXPECT_EQ(missMessages("bolt.shx", 1), 0);
    EXPECT_EQ(missMessages("./BOLT.SHX", 1), 0);
    services.SetFileNameCacheEnabled(false);
    EXPECT_EQ(missMessages("bolt.shx", 1), 1);
    EXPECT_EQ(missMessages("bolt.shx", 1), 1);
    services.SetFileNameCacheEnabled(true);

    // Files the program only probes for miss silently, in any letter case.
    for (const char* silent :
         {"txt.shx", "TXT.SHX", "/x/y/acad.pat", "acadiso.pat", "startup.rx", "ACAD.RX"})
        EXPECT_EQ(missMessages(QString::fromLatin1(silent), 1), 0) << silent;
    EXPECT_FALSE(services.ShowErrorMessage(CTqString(L"/x/y/acad.pat")));
    EXPECT_TRUE(services.ShowErrorMessage(CTqString(L"/x/y/acad2.pat")));

    // A search without report still counts as considered.
    EXPECT_TRUE(find("quiet.lin").isEmpty());
    EXPECT_EQ(missMessages("quiet.lin"), 0);
}

TEST_F(FileSearch, HintsAddTheirExtensionAndChooseTheFontFolders)
{
    const QString font = touch("fonts/simplex.SHX");
    const QString pattern = touch("support/hatch.PAT");
    touch("fonts/onlyfont.pat");
    const QString map = touch("fonts/fonts.FMP");
    const QString menu = touch("menus/tools.mnu");
    EXPECT_EQ(find("simplex", 2), font);
    EXPECT_EQ(find("simplex", 1), font);
    // Hint 0 adds no extension and does not search the font folders.
    services.SetFileNameCacheEnabled(false);
    EXPECT_TRUE(find("simplex", 0).isEmpty());
    EXPECT_TRUE(find("simplex.SHX", 0).isEmpty());
    EXPECT_EQ(find("hatch", 6), pattern);
    EXPECT_TRUE(find("onlyfont", 6).isEmpty());
    EXPECT_EQ(find("fonts", 8), map);
    // A name with a suffix keeps it.
    EXPECT_TRUE(find("simplex.ttf", 3).isEmpty());
    // Only the search kind 1 walks the menu folders.
    CTqString found;
    EXPECT_EQ(services.ZVU_file_find(CTqString(L"tools.mnu"), found, 1), 0);
    EXPECT_EQ(found.toQString(), menu);
    EXPECT_EQ(services.ZVU_file_find(CTqString(L"tools.mnu"), found, 0), -1);
    EXPECT_EQ(services.ZVU_file_find(CTqString(L"tools.mnu"), found, 3), -1);
}

TEST_F(FileSearch, NameInAnotherLetterCaseIsAnsweredAsOnDisk)
{
    const QString onDisk = touch("fonts/Txt.Shx");
    EXPECT_EQ(find("TXT", 1), onDisk);
    EXPECT_EQ(find("txt.shx", 1), onDisk);
    // Two files differing only in case: the exact one wins, else the first in order.
    services.SetFileNameCacheEnabled(false);
    const QString upper = touch("support/ROMANS.SHX");
    const QString lower = touch("support/romans.shx");
    EXPECT_EQ(find("romans.shx", 1), lower);
    EXPECT_EQ(find("ROMANS.SHX", 1), upper);
    EXPECT_EQ(find("Romans.shx", 1), upper);
    // Symbolic links take no part in the case-blind match.
    ASSERT_TRUE(QFile::link(onDisk, path("support/Linked.shx")));
    CTqString linked(path("support/LINKED.SHX"));
    EXPECT_FALSE(services.FileExists(linked, false));
    EXPECT_EQ(linked.toQString(), path("support/LINKED.SHX"));
}

TEST_F(FileSearch, FolderIsListedOnceUntilItOrTheSearchPathsChange)
{
    touch("support/Alpha.lin");
    touch("support/Beta.lin");
    settle("support");
    CTqString probe(path("support/ALPHA.LIN"));
    ASSERT_TRUE(services.FileExists(probe, false));
    const int listed = services.GetFolderListings().GetListingCount();
    for (const char* name : {"support/BETA.LIN", "support/alpha.LIN", "support/gamma.lin"})
    {
        CTqString again(path(QString::fromLatin1(name)));
        services.FileExists(again, false);
    }
    EXPECT_EQ(services.GetFolderListings().GetListingCount(), listed);

    // A file added later changes the folder's time and is seen.
    const QString added = touch("support/Gamma.lin");
    CTqString gamma(path("support/GAMMA.LIN"));
    ASSERT_TRUE(services.FileExists(gamma, false));
    EXPECT_EQ(gamma.toQString(), added);
    EXPECT_EQ(services.GetFolderListings().GetListingCount(), listed + 1);

    // Changed support paths, a new profile load and the cache switch drop the listings.
    settle("support");
    CTqString beta(path("support/beta.LIN"));
    services.FileExists(beta, false);
    int count = services.GetFolderListings().GetListingCount();
    const auto relisted = [&]
    {
        CTqString name(path("support/BETA.lin"));
        services.FileExists(name, false);
        const int now = services.GetFolderListings().GetListingCount();
        const bool listedAgain = now == count + 1;
        count = now;
        return listedAgain;
    };
    EXPECT_FALSE(relisted());
    files->SetFontsPath({CTqString(path("fonts"))});
    EXPECT_TRUE(relisted());
    files->SetXRefPath(CTqString(path("xref")));
    EXPECT_TRUE(relisted());
    services.SetFileNameCacheEnabled(true);
    EXPECT_TRUE(relisted());
    files->BuildPaths();
    EXPECT_TRUE(relisted());
}

TEST_F(FileSearch, FontAndMenuSearchesPassFoldersByAnyFileSearchTakesThem)
{
    QDir(path("support")).mkpath("simplex.shx");
    const QString font = touch("fonts/simplex.shx");
    EXPECT_EQ(find("simplex.shx", 1), font);
    services.SetFileNameCacheEnabled(false);
    EXPECT_EQ(find("simplex.shx", 0), path("support/simplex.shx"));
}

TEST_F(FileSearch, RootedNameWhoseFolderIsMissingEndsTheSearch)
{
    touch("fonts/romans.shx");
    EXPECT_TRUE(find(path("gone/romans.shx"), 1).isEmpty());
    EXPECT_TRUE(find("C:/fonts/romans.shx", 1).isEmpty());
    EXPECT_TRUE(find("C:\\fonts\\romans.shx", 1).isEmpty());
    // A relative folder part is looked for below every search folder.
    QDir(path("fonts")).mkpath("extra");
    const QString nested = touch("fonts/extra/romans.shx");
    EXPECT_EQ(find("extra/romans.shx", 1), nested);
}

TEST_F(FileSearch, ExternalReferenceIsLookedForInTheReferenceFolderLast)
{
    const QString reference = touch("xref/Site.DXF");
    EXPECT_EQ(find("site.dxf", 5), reference);
    services.SetFileNameCacheEnabled(false);
    EXPECT_TRUE(find("site.dxf", 0).isEmpty());
}

TEST_F(FileSearch, NameCheckCreatesNothing)
{
    const QString fresh = path("work/new-name.dwg");
    EXPECT_EQ(services.ZVUI_Valid_File_Name(CTqString(fresh), true), 0);
    EXPECT_FALSE(QFile::exists(fresh));
    EXPECT_TRUE(services.IsValidFileName(CTqString(fresh)));
    const struct
    {
        QString name;
        bool usable;
    } cases[] = {
        {touch("work/exists.dwg"), true}, {path("work/EXISTS.DWG"), true},
        {path("missing/x.dwg"), false},   {path("work/") + QString(300, QLatin1Char('a')), false},
        {path("work/.."), true},          {path("work/x/.."), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(services.IsValidFileName(CTqString(c.name)), c.usable) << c.name.toStdString();
}

TEST_F(FileSearch, CleanPathsAreTheCacheKeys)
{
    EXPECT_EQ(CTqSystemServicesImpl::GetCleanPath(CTqString(L"a/./b//../Txt.shx")).toQString(),
              QStringLiteral("A/TXT.SHX"));
    EXPECT_EQ(CTqSystemServicesImpl::GetCleanFileName(CTqString(L"/x/y/Txt.shx")).toQString(),
              QStringLiteral("TXT.SHX"));
    EXPECT_EQ(CTqSystemServicesImpl::GetCleanFileName(CTqString(L"plain")).toQString(),
              QStringLiteral("PLAIN"));
}

TEST(ResolvedFileData, CopiesVouchOnlyForFilesStillOnDisk)
{
    QTemporaryDir folder;
    const QString present = QDir(folder.path()).filePath(QStringLiteral("a.shx"));
    QFile file(present);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const CTqResolvedFileData empty;
    EXPECT_FALSE(empty.IsFound());
    EXPECT_FALSE(empty.IsValid());

    const CTqResolvedFileData found(CTqString(L"a.shx"), CTqString(present), true, false);
    CTqResolvedFileData assigned;
    assigned = found;
    EXPECT_TRUE(assigned.IsFound());
    EXPECT_TRUE(assigned.IsValid());

    const CTqResolvedFileData gone(CTqString(L"b.shx"), CTqString(present + "x"), true, true);
    const CTqResolvedFileData copied(gone);
    EXPECT_TRUE(copied.IsFound());
    EXPECT_FALSE(copied.IsValid());
    assigned = gone;
    EXPECT_FALSE(assigned.IsFound());
    EXPECT_TRUE(assigned.IsReported());
    EXPECT_EQ(assigned.GetRequestedName().toQString(), QStringLiteral("b.shx"));
}

TEST_F(FileSearch, OnlyWebReferencesAreDownloaded)
{
    const struct
    {
        const wchar_t* reference;
    } refused[] = {
        {L"plain/name.png"},     {L"ftp://host/a.png"}, {L"file:///etc/passwd"},
        {L"xHTTP://host/a.png"}, {L"https:///"},
    };
    for (const auto& c : refused)
    {
        CTqString local;
        EXPECT_EQ(services.GetFileByHTTPRef(CTqString(c.reference), local),
                  std::int32_t(0x80004005));
        EXPECT_EQ(local, CTqString(c.reference));
    }
    EXPECT_TRUE(services.GetDownloadMap().empty());
    // Without a network a web reference fails and leaves no file behind.
    CTqString local;
    EXPECT_EQ(services.GetFileByHTTPRef(CTqString(L"http://host.invalid/a.png"), local),
              std::int32_t(0x80004005));
    EXPECT_TRUE(QDir(QDir::tempPath()).entryList({QStringLiteral("a_??????.png")}).isEmpty());
}

TEST_F(FileSearch, AWebReferenceIsFetchedOnceIntoAPrivateFileUnlessTheProfileSaysNo)
{
    FileSearchWebServer web;
    CTqNetworkAccessManagerImpl network;
    services.network = &network;
    // The profile's store outlives the test process: start from a profile that has
    // not said no, and leave it so.
    const CTqString group(L"Network");
    const CTqString key(L"DownloadWebReferences");
    profile.GetSettingsImpl()->RemoveKey(group, key);

    CTqString local;
    ASSERT_EQ(services.GetFileByHTTPRef(CTqString(web.url(QStringLiteral("logo.png"))), local), 0);
    const QFileInfo fetched(local.toQString());
    EXPECT_TRUE(fetched.isAbsolute());
    EXPECT_EQ(fetched.suffix(), QStringLiteral("png"));
    EXPECT_FALSE(fetched.permissions() & (QFile::WriteOther | QFile::ReadOther));
    QFile file(fetched.filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("PNG!"));
    // A second drawing naming the same reference gets the same copy.
    CTqString again;
    EXPECT_EQ(services.GetFileByHTTPRef(CTqString(web.url(QStringLiteral("logo.png"))), again), 0);
    EXPECT_EQ(again, local);
    EXPECT_EQ(web.requests(), 1);

    profile.GetSettingsImpl()->Write(group, key, false);
    CTqString refused;
    EXPECT_EQ(services.GetFileByHTTPRef(CTqString(web.url(QStringLiteral("other.png"))), refused),
              std::int32_t(0x80004005));
    EXPECT_EQ(web.requests(), 1);
    profile.GetSettingsImpl()->RemoveKey(group, key);
    // The end of the session takes the downloaded copy away.
    services.RemoveTemporaryFiles();
    EXPECT_FALSE(QFileInfo::exists(fetched.filePath()));
    QFile::remove(fetched.filePath());
    services.network = nullptr;
}

} // namespace
