// Environment values, the configuration files, file services, file-name parts, new
// temporary files and the add-ons' settings store through the API object.

#include "ApiTestSupport.h"

#include "settings/TqPreferences.h"
#include "settings/TqPreferencesSystem.h"

#include <Tq/CTqSystemFiles.h>
#include <Tq/CTqUtils.h>
#include <Tq/TqRegistrations.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <cstdlib>
#include <cwchar>

namespace
{
using apitest::DrawingApi;

// Fixture that keeps configuration, settings and drawing files inside the folder behind path(),
// and gives each test a new profile. The tests call through api and then check the result from the
// other side: the process environment, the profile's own getters, the disk or a plain QSettings.
// Throughout, 5100 is the result of a call that succeeded and -5001 of one that was refused.
class ApiEnvironmentFiles : public DrawingApi
{
protected:
    void SetUp() override
    {
        // The base goes first because path() and services, used by the lines after it, come from
        // it.
        DrawingApi::SetUp();
        oldConfigHome = qgetenv("XDG_CONFIG_HOME");
        // Redirected before UseNewProfile(), so that a profile which looks up the configuration
        // folder while it is being made already gets the test's own.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(path(QStringLiteral("config"))));
        // QSettings::setPath() has no effect on objects that already exist, so the store has to
        // move before one is opened. Both formats are moved, so the test does not depend on which
        // one the code under test picks.
        for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(format, QSettings::UserScope, path(QStringLiteral("store")));
        profile = profiles.UseNewProfile();
        services.profiles = &profiles;
        files = profile->GetSystemFiles();
        // A fatal failure here leaves SetUp() early and keeps the test body from running, so the
        // tests use files without checking it again.
        ASSERT_NE(files, nullptr);
        QDir().mkpath(path(QStringLiteral("drawings")));
        // The list holds one folder, which makes it the first drawing folder, where the copy,
        // rename and delete tests expect relative names to land.
        files->SetDrawingsPath({CTqString(path(QStringLiteral("drawings")))});
    }
    void TearDown() override
    {
        // profiles is a member of this class and is destroyed before the base's members, so
        // services must let go of its address first.
        services.profiles = nullptr;
        // Put back before the paths below, because on Unix writableLocation() works out the
        // generic configuration folder from this variable.
        qputenv("XDG_CONFIG_HOME", oldConfigHome);
        for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(format, QSettings::UserScope,
                               QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
        DrawingApi::TearDown();
    }

    // Writes a file and registers it with the file search under its full path only. A bare name
    // stays unknown to the search unless a test adds it, as the delete and rename test does.
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString file = writeBytes(name, bytes);
        services.found.insert(file, file);
        return file;
    }
    // Reads the drawing's error number as the last call left it, so ask right after the call in
    // question.
    short errnoValue() const { return drawing->getERRNO(); }

    QByteArray oldConfigHome;
    documentstest::MemoryProfiles profiles;
    CTqProfileImpl* profile = nullptr;
    CTqSystemFiles* files = nullptr;
};

TEST_F(ApiEnvironmentFiles, FixedNamesAnswerFromTheProfile)
{
    // The folders go in with one and two trailing slashes. The expected text shows that both forms
    // are stripped and the folders joined with a semicolon.
    files->SetSupportPath({CTqString(L"/opt/one/"), CTqString(L"/opt/two//")});
    wchar_t out[256] = {};
    // Four names, one of them in lower case, must answer with the same support path.
    for (const wchar_t* name : {L"CADSUP", L"cadsup", L"MorvSup", L"CADDLG"})
    {
        ASSERT_EQ(api->ksx_getenvW(name, nullptr, nullptr, 256, out), 5100) << QString::fromWCharArray(name).toStdString();
        EXPECT_STREQ(out, L"/opt/one;/opt/two");
    }

    // The whole value must fit with its terminator: length is too small, length + 1 fits.
    const int length = static_cast<int>(std::wcslen(L"/opt/one;/opt/two"));
    // The joined text has 17 characters, so room for 17 is refused and room for 18 is accepted.
    // The refusal sets the error number to 99 and the next success brings it back to 0.
    EXPECT_EQ(api->ksx_getenvW(L"CADSUP", nullptr, nullptr, length, out), -5001);
    EXPECT_EQ(errnoValue(), 99);
    EXPECT_EQ(api->ksx_getenvW(L"CADSUP", nullptr, nullptr, length + 1, out), 5100);
    EXPECT_EQ(errnoValue(), 0);

    // Both further texts given, no room at all, no name: refused.
    EXPECT_EQ(api->ksx_getenvW(L"CADSUP", L"x", L"y", 256, out), -5001);
    EXPECT_EQ(api->ksx_getenvW(L"CADSUP", nullptr, nullptr, 0, out), -5001);
    EXPECT_EQ(api->ksx_getenvW(L"", nullptr, nullptr, 256, out), -5001);

    // The unsized read hands out the whole value.
    wchar_t whole[256] = {};
    // This form takes no size and cannot check the room, so the buffer has to be large enough
    // beforehand.
    ASSERT_EQ(api->ksx_fgetenvW(L"CADSUP", whole), 5100);
    EXPECT_STREQ(whole, L"/opt/one;/opt/two");
    EXPECT_EQ(api->ksx_fgetenvW(L"NOT_FIXED", whole), -5001);
}

TEST_F(ApiEnvironmentFiles, ReadOnlyFolderNamesWriteTheProcessEnvironment)
{
    SetApplicationDirPath(CTqString(path(QStringLiteral("program"))));
    // Writing the name succeeds and reaches the process environment, yet the API read below still
    // answers with the program folder. The two values differ on purpose, to show which source
    // wins.
    ASSERT_EQ(api->ksx_setenvW(L"CADSYS", L"/elsewhere"), 5100);
    EXPECT_STREQ(std::getenv("CADSYS"), "/elsewhere");
    wchar_t out[512] = {};
    ASSERT_EQ(api->ksx_getenvW(L"CADSYS", nullptr, nullptr, 512, out), 5100);
    EXPECT_EQ(QString::fromWCharArray(out), path(QStringLiteral("program")));

    // An empty value removes a variable that is not fixed, and refuses a folder list.
    ASSERT_EQ(api->ksx_setenvW(L"TQ_ENV_TEST_NAME", L"value"), 5100);
    // Room for 3 gives two characters and the terminator, "va". A name that is not fixed is
    // shortened and still reports success, unlike CADSUP, which is refused when it does not fit.
    EXPECT_EQ(api->ksx_getenvW(L"TQ_ENV_TEST_NAME", nullptr, nullptr, 3, out), 5100) << "cut, not refused";
    EXPECT_STREQ(out, L"va");
    ASSERT_EQ(api->ksx_setenvW(L"TQ_ENV_TEST_NAME", L""), 5100);
    // A null pointer shows that the variable is gone, not merely set to an empty text.
    EXPECT_EQ(std::getenv("TQ_ENV_TEST_NAME"), nullptr);
    EXPECT_EQ(api->ksx_getenvW(L"TQ_ENV_TEST_NAME", nullptr, nullptr, 512, out), -5001);

    files->SetSupportPath({CTqString(L"/kept/")});
    EXPECT_EQ(api->ksx_setenvW(L"CADSUP", L""), -5001);
    // Separators alone name no folder, so this counts as empty too. The size check after it shows
    // that neither refusal cleared the folder set before.
    EXPECT_EQ(api->ksx_setenvW(L"CADSUP", L";;"), -5001);
    ASSERT_EQ(files->GetSupportPath().size(), 1u);
    // Written under the lower-case name and read under the upper-case one. Each folder is tidied
    // on the way: "/a/./b" becomes "/a/b" and "/c/" becomes "/c".
    ASSERT_EQ(api->ksx_setenvW(L"cadsup", L"/a/./b;/c/"), 5100);
    ASSERT_EQ(api->ksx_getenvW(L"CADSUP", nullptr, nullptr, 512, out), 5100);
    EXPECT_STREQ(out, L"/a/b;/c");
    // The program folder is set through a free function and not through the fixture, so TearDown()
    // does not reset it and the test does so itself.
    SetApplicationDirPath(CTqString(L""));
}

TEST_F(ApiEnvironmentFiles, LimitsComeFromTheProfileOnlyForTheWideForms)
{
    CTqPreferencesSystem* system = profile->GetPreferences()->System();
    // Text that is not a number is accepted and stored as 0, so a success result does not mean
    // that the text was understood.
    ASSERT_EQ(api->ksx_setenvW(L"MAXARRAY", L"not a number"), 5100);
    EXPECT_EQ(system->GetMaxArray(), 0);
    ASSERT_EQ(api->ksx_setenvW(L"CMDHISTLINES", L"321"), 5100);
    EXPECT_EQ(system->GetOutputMaxLineCount(), 321);

    wchar_t wide[32] = {};
    ASSERT_EQ(api->ksx_getenvW(L"CMDHISTLINES", nullptr, nullptr, 32, wide), 5100);
    EXPECT_STREQ(wide, L"321");

    char narrow[32] = {};
    // The profile still holds 321 from above. Giving the environment a different number shows
    // which of the two the narrow form reads.
    qputenv("CMDHISTLINES", "77");
    ASSERT_EQ(api->ksx_getenvA("CMDHISTLINES", nullptr, nullptr, 32, narrow), 5100);
    EXPECT_STREQ(narrow, "77") << "the narrow form knows no limits: the process environment answers";
    // Removed so that later tests do not see it. The read that follows fails although the profile
    // still holds 321, which confirms that the narrow form does not fall back to the profile.
    qunsetenv("CMDHISTLINES");
    EXPECT_EQ(api->ksx_fgetenvA("CMDHISTLINES", narrow), -5001);
}

TEST_F(ApiEnvironmentFiles, SharedConfigurationFileKeepsWhatIsWritten)
{
    struct Case
    {
        const wchar_t* name;
        int result;
    };
    // A name must start with APPDATA, in either case, and end in a key that is not empty. The
    // section may be left out, as in "APPDATA/Key", but "APPDATA/Section/" has no key and is
    // refused.
    const Case cases[] = {{L"appdata/Section/Key", 5100}, {L"APPDATA/Key", 5100}, {L"Section/Key", -5001},
                          {L"APPDATA/", -5001},           {L"APPDATA/Section/", -5001}};
    for (const Case& c : cases)
        EXPECT_EQ(api->ksx_setcfgW(c.name, L"v"), c.result) << QString::fromWCharArray(c.name).toStdString();

    ASSERT_EQ(api->ksx_setcfgW(L"APPDATA/Paths/Last", L"/data/x"), 5100);
    wchar_t out[64] = {};
    ASSERT_EQ(api->ksx_getcfgW(L"appdata/Paths/Last", out, 64), 5100);
    EXPECT_STREQ(out, L"/data/x");
    // "/data/x" has 7 characters and needs room for 8. A value that does not fit is refused, not
    // cut.
    EXPECT_EQ(api->ksx_getcfgW(L"APPDATA/Paths/Last", out, 7), -5001) << "no room for the terminator";
    EXPECT_EQ(api->ksx_getcfgW(L"APPDATA/Paths/None", out, 64), -5001);
    char narrow[64] = {};
    ASSERT_EQ(api->ksx_getcfgA("APPDATA/Paths/Last", narrow, 64), 5100);
    EXPECT_STREQ(narrow, "/data/x");

    // The per-application operations have no store and do not pretend to.
    EXPECT_EQ(api->ksx_setconfstringW(L"a", L"b", L"c"), -5001);
    EXPECT_EQ(api->ksx_setconfintW(L"a", L"b", 1), -5001);
    // The integer read answers 0 here, neither the 9 passed in nor the -5001 of its neighbours, so
    // a caller cannot tell this result from a stored 0.
    EXPECT_EQ(api->ksx_getconfintW(L"a", L"b", 9), 0);
    EXPECT_EQ(api->ksx_getconfstringW(L"a", L"b", L"c", out, 64), -5001);
    EXPECT_EQ(api->ksx_getininameW(out, 64), -5001);
}

TEST_F(ApiEnvironmentFiles, CopyAppendsOrRefusesToOverwrite)
{
    const QString source = write(QStringLiteral("source.txt"), "12345");
    const QString target = write(QStringLiteral("target.txt"), "abc");
    int size = -1;
    // The third argument 1 appends: "abc" followed by "12345" makes 8 bytes, while the reported
    // size is 5. The temporary strings behind c_str() live until the end of the full statement, so
    // passing them like this is valid.
    ASSERT_EQ(api->ksx_file_copyW(source.toStdWString().c_str(), target.toStdWString().c_str(), 1, &size), 5100);
    EXPECT_EQ(size, 5) << "the size of the source, not of the longer target";
    QFile appended(target);
    ASSERT_TRUE(appended.open(QIODevice::ReadOnly));
    EXPECT_EQ(appended.readAll(), QByteArray("abc12345"));
    appended.close();

    // With 0 an existing target is refused, and its 8 bytes from the append above remain.
    EXPECT_EQ(api->ksx_file_copyW(source.toStdWString().c_str(), target.toStdWString().c_str(), 0, &size), -5001);
    EXPECT_EQ(QFileInfo(target).size(), 8) << "an existing file stays as it was";

    // A relative destination lands inside the first drawing folder, with a separator.
    ASSERT_EQ(api->ksx_file_copyA(source.toUtf8().constData(), "copy.txt", 0, &size), 5100);
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("drawings/copy.txt"))));
    EXPECT_EQ(size, 5);
    EXPECT_EQ(api->ksx_file_copyW(L"missing.txt", L"x.txt", 0, nullptr), -5001);
    EXPECT_EQ(api->ksx_file_copyW(nullptr, L"x.txt", 0, nullptr), -5001);
}

TEST_F(ApiEnvironmentFiles, DeleteAndRenameTouchOnlyTheNamedFile)
{
    // A support file the file search would find under its bare name stays untouched.
    const QString support = write(QStringLiteral("support.lsp"), "x");
    // Makes the search able to resolve the bare name. Without this entry the refusals below would
    // only show that the file was not found, not that the search is left out.
    services.found.insert(QStringLiteral("support.lsp"), support);
    EXPECT_EQ(api->ksx_file_deleteW(L"support.lsp"), -5001);
    EXPECT_EQ(api->ksx_file_renameW(L"support.lsp", L"moved.lsp"), -5001);
    EXPECT_TRUE(QFileInfo::exists(support));

    // Made directly in the first drawing folder, because that is where the bare names in the
    // rename and delete calls are resolved.
    QFile local(path(QStringLiteral("drawings/local.txt")));
    ASSERT_TRUE(local.open(QIODevice::WriteOnly));
    local.close();
    ASSERT_EQ(api->ksx_file_renameW(L"local.txt", L"renamed.txt"), 5100);
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("drawings/renamed.txt"))));
    ASSERT_EQ(api->ksx_file_deleteA("renamed.txt"), 5100);
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("drawings/renamed.txt"))));
    EXPECT_EQ(api->ksx_file_deleteW(support.toStdWString().c_str()), 5100) << "named in full it goes";
}

TEST_F(ApiEnvironmentFiles, SizeTimeAndFolderTest)
{
    const QString file = write(QStringLiteral("sized.bin"), QByteArray(1234, 'x'));
    int size = -1;
    ASSERT_EQ(api->ksx_file_sizeW(file.toStdWString().c_str(), &size), 5100);
    EXPECT_EQ(size, 1234);
    EXPECT_EQ(api->ksx_file_sizeW(L"nowhere.bin", &size), -5001) << "a missing file has no size";

    // A Sunday is day 0 of the week.
    QFile touched(file);
    ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
    // 2 June 2024 is a Sunday, which QDate numbers as 7. The expected 0 therefore checks that the
    // weekday is converted and not passed through.
    const QDateTime sunday(QDate(2024, 6, 2), QTime(13, 14, 15, 160));
    ASSERT_TRUE(touched.setFileTime(sunday, QFileDevice::FileModificationTime));
    touched.close();
    // weekday starts at -1 because 0 is the expected answer, and a value that was never written
    // would otherwise pass.
    int year = 0, month = 0, weekday = -1, day = 0, hour = 0, minute = 0, second = 0, ms = 0;
    ASSERT_EQ(api->ksx_file_systimeW(file.toStdWString().c_str(), &year, &month, &weekday, &day, &hour, &minute,
                                     &second, &ms),
              5100);
    EXPECT_EQ((std::vector<int>{year, month, weekday, day, hour, minute, second, ms}),
              (std::vector<int>{2024, 6, 0, 2, 13, 14, 15, 160}));
    // Each output may be null. With none wanted the call still succeeds for a file that exists.
    EXPECT_EQ(api->ksx_file_systimeW(file.toStdWString().c_str(), nullptr, nullptr, nullptr, nullptr, nullptr,
                                     nullptr, nullptr, nullptr),
              5100);
    EXPECT_EQ(api->ksx_file_systimeW(L"nowhere", &year, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                     nullptr),
              -5001);

    // The folder is registered with the search just as write() registered the file. Both names can
    // be found, so the second call is refused for not being a folder.
    services.found.insert(folder.path(), folder.path());
    EXPECT_EQ(api->ksx_file_directory_pW(folder.path().toStdWString().c_str()), 5100);
    EXPECT_EQ(api->ksx_file_directory_pW(file.toStdWString().c_str()), -5001);
}

TEST_F(ApiEnvironmentFiles, DirectoryListingsByMode)
{
    const QString root = path(QStringLiteral("listing"));
    QDir().mkpath(root + QStringLiteral("/Sub"));
    for (const char* name : {"b.txt", "A.txt", ".hidden", "c.dat"})
    {
        QFile file(root + QLatin1Char('/') + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // The link matches "*.txt" and points to a file, yet it appears in none of the expected lists.
    QFile::link(root + QStringLiteral("/b.txt"), root + QStringLiteral("/link.txt"));
    struct Case
    {
        const wchar_t* pattern;
        int mode;
        std::vector<std::wstring> names;
    };
    // Mode -1 lists folders, 1 files and 0 both, with "." and ".." counted as folders. Names sort
    // without regard to case: "A.txt" comes before "b.txt", and "Sub" after "c.dat". Mode 2
    // succeeds with an empty list, and a null pattern lets hidden files through just as "*" does.
    const Case cases[] = {
        {nullptr, -1, {L".", L"..", L"Sub"}},
        {nullptr, 1, {L".hidden", L"A.txt", L"b.txt", L"c.dat"}},
        {L"*.txt", 1, {L"A.txt", L"b.txt"}},
        {L"*", 0, {L".", L"..", L".hidden", L"A.txt", L"b.txt", L"c.dat", L"Sub"}},
        {nullptr, 2, {}},
    };
    for (const Case& c : cases)
    {
        // Starts as null on each round, so a list left over from the previous mode cannot be read
        // or released twice.
        ksx_resbufW* list = nullptr;
        ASSERT_EQ(api->ksx_directory_filesW(root.toStdWString().c_str(), c.pattern, c.mode, &list), 5100);
        std::vector<std::wstring> names;
        for (const ksx_resbufW* node = list; node != nullptr; node = node->rbnext)
            names.push_back(apitest::textOf(node));
        EXPECT_EQ(names, c.names) << "mode " << c.mode;
        api->ksx_relrbW(list);
    }
    EXPECT_EQ(api->ksx_directory_filesW(root.toStdWString().c_str(), nullptr, 0, nullptr), -5001);
    ksx_resbufA* narrow = nullptr;
    ASSERT_EQ(api->ksx_directory_filesA(root.toUtf8().constData(), "*.dat", 1, &narrow), 5100);
    ASSERT_NE(narrow, nullptr);
    EXPECT_STREQ(narrow->resval.rstring, "c.dat");
    // The caller releases the list, with the function of the same character width as the call that
    // made it.
    api->ksx_relrbA(narrow);
}

TEST_F(ApiEnvironmentFiles, FileNameParts)
{
    struct Case
    {
        const wchar_t* path;
        const wchar_t* folder;
        const wchar_t* base;
        const wchar_t* extension;
    };
    // The base ends at the first dot of the name and the extension starts after the last, so
    // "archive.tar.gz" gives "archive" and "gz", and "tar" is in neither. A missing folder becomes
    // ".", a drive alone becomes "C:/", and backslashes turn into slashes. In the last case the
    // dot belongs to the folder and yields no extension.
    const Case cases[] = {
        {L"archive.tar.gz", L".", L"archive", L"gz"},
        {L"C:file", L"C:/", L"file", L""},
        {L"C:\\plans\\a.dwg", L"C:/plans", L"a", L"dwg"},
        {L"/home/u/a.b/plan", L"/home/u/a.b", L"plan", L""},
    };
    for (const Case& c : cases)
    {
        wchar_t out[64] = {};
        ASSERT_EQ(api->ksx_filename_directoryW(c.path, out, 64), 5100);
        EXPECT_STREQ(out, c.folder);
        ASSERT_EQ(api->ksx_filename_baseW(c.path, out, 64), 5100);
        EXPECT_STREQ(out, c.base);
        ASSERT_EQ(api->ksx_filename_extensionW(c.path, out, 64), 5100);
        EXPECT_STREQ(out, c.extension);
    }
    // Filled beforehand so that the check below can see the refusal empty the buffer. "archive"
    // has 7 characters and would need room for 8.
    wchar_t small[4] = {L'x'};
    EXPECT_EQ(api->ksx_filename_baseW(L"archive.tar.gz", small, 4), -5001) << "too long for the caller's room";
    EXPECT_STREQ(small, L"");
    EXPECT_EQ(api->ksx_filename_baseW(L"archive.tar.gz", small, 0), -5001);
    EXPECT_EQ(api->ksx_filename_baseW(nullptr, small, 4), -5001);
    char narrow[8] = {};
    ASSERT_EQ(api->ksx_filename_extensionA("x.tar.gz", narrow, 8), 5100);
    EXPECT_STREQ(narrow, "gz");
}

TEST_F(ApiEnvironmentFiles, TemporaryNamesAreNewFiles)
{
    const QString temp = path(QStringLiteral("temp"));
    QDir().mkpath(temp);
    files->SetTempPath(CTqString(temp));
    wchar_t out[512] = {};
    ASSERT_EQ(api->ksx_filename_mktempW(L"report.txt", nullptr, nullptr, out, 512), 5100);
    const QString first = QString::fromWCharArray(out);
    EXPECT_EQ(QFileInfo(first).absolutePath(), temp);
    EXPECT_TRUE(QFileInfo(first).fileName().startsWith(QStringLiteral("report")));
    EXPECT_TRUE(first.endsWith(QStringLiteral(".txt")));
    EXPECT_TRUE(QFileInfo(first).isFile()) << "the name is taken by making the file";

    // The extension argument follows as it was passed; the counter moves on.
    ASSERT_EQ(api->ksx_filename_mktempW(L"report", nullptr, L".csv", out, 512), 5100);
    const QString second = QString::fromWCharArray(out);
    EXPECT_TRUE(second.endsWith(QStringLiteral(".csv")));
    // baseName() stops at the first dot and mid(6) skips the six letters of "report", which leaves
    // the counter. It rises although the extension changed between the calls.
    EXPECT_GT(QFileInfo(second).baseName().mid(6).toInt(), QFileInfo(first).baseName().mid(6).toInt());

    // A name that exists is skipped.
    const int next = QFileInfo(second).baseName().mid(6).toInt() + 1;
    // Takes the name the next call would otherwise choose, with the number padded to three digits:
    // after "report002.csv" this creates "report003.csv".
    QFile taken(temp + QStringLiteral("/report%1.csv").arg(next, 3, 10, QLatin1Char('0')));
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.close();
    ASSERT_EQ(api->ksx_filename_mktempW(L"report", nullptr, L".csv", out, 512), 5100);
    EXPECT_NE(QString::fromWCharArray(out), taken.fileName());

    // An absolute pattern keeps its folder; no pattern gives the fixed stem.
    const QString own = path(QStringLiteral("own"));
    QDir().mkpath(own);
    ASSERT_EQ(api->ksx_filename_mktempW((own + QStringLiteral("/log.txt")).toStdWString().c_str(), nullptr, nullptr,
                                        out, 512),
              5100);
    EXPECT_EQ(QFileInfo(QString::fromWCharArray(out)).absolutePath(), own);
    ASSERT_EQ(api->ksx_filename_mktempW(nullptr, nullptr, nullptr, out, 512), 5100);
    EXPECT_TRUE(QFileInfo(QString::fromWCharArray(out)).fileName().startsWith(QStringLiteral("$VL~~")));

    // No room for the name: refused, and no file is left behind.
    const QStringList before = QDir(temp).entryList(QDir::Files);
    wchar_t small[8] = {};
    EXPECT_EQ(api->ksx_filename_mktempW(L"report", nullptr, L".csv", small, 8), -5001);
    EXPECT_EQ(QDir(temp).entryList(QDir::Files), before);
}

TEST_F(ApiEnvironmentFiles, SettingsStoreValues)
{
    ASSERT_EQ(api->ksx_registry_writeW(L"Tools/Options", L"Colour", L"red"), 5100);
    ASSERT_EQ(api->ksx_registry_writeW(L"Tools/Options", L"Size", L"12"), 5100);
    ksx_resbufW* read = api->ksx_registry_readW(L"Tools/Options", L"Colour");
    ASSERT_NE(read, nullptr);
    // A read answers with a chain: first a 5003 node holding a number, then the value as a 5005
    // text node. The caller releases the whole chain through its first node.
    EXPECT_EQ(apitest::typesOf(read), (std::vector<int>{5003, 5005}));
    EXPECT_EQ(read->resval.rint, 10);
    EXPECT_EQ(apitest::textOf(read->rbnext), L"red");
    api->ksx_relrbW(read);
    EXPECT_EQ(api->ksx_registry_readW(L"Tools/Options", L"Missing"), nullptr);
    EXPECT_EQ(api->ksx_registry_readW(nullptr, L"Colour"), nullptr);

    // Values stored by others in other kinds.
    {
        // Opens the same store from outside, by the host's company and program names, where the
        // API's keys sit below "ksx/". The enclosing block matters: the destructor writes the
        // changes out before the API reads them.
        QSettings other(CTqString(host.companyName()).toQString(), CTqString(host.program()).toQString());
        other.setValue(QStringLiteral("ksx/Tools/Options/List"), QStringList{QStringLiteral("a"), QString(),
                                                                               QStringLiteral("b")});
        other.setValue(QStringLiteral("ksx/Tools/Options/Count"), 7);
    }
    ksx_resbufW* list = api->ksx_registry_readW(L"Tools/Options", L"List");
    // Three entries were stored, one of them empty, but only two text nodes follow the leading
    // number.
    EXPECT_EQ(apitest::typesOf(list), (std::vector<int>{5003, 5005, 5005}));
    api->ksx_relrbW(list);

    ksx_resbufW* names = api->ksx_registry_descendentsW(L"Tools/Options", 0);
    std::vector<std::wstring> found;
    for (const ksx_resbufW* node = names; node != nullptr; node = node->rbnext)
        found.push_back(apitest::textOf(node));
    // Colour, Size, List and Count: the two values written through the API and the two stored from
    // outside are listed together.
    EXPECT_EQ(found.size(), 4u);
    api->ksx_relrbW(names);
    EXPECT_EQ(api->ksx_registry_descendentsW(L"Nothing/Here", 0), nullptr);

    // A value name removes that value only; the key alone removes everything.
    ASSERT_EQ(api->ksx_registry_deleteW(L"Tools/Options", L"Colour"), 5100);
    EXPECT_EQ(api->ksx_registry_readW(L"Tools/Options", L"Colour"), nullptr);
    // Size must survive the removal of Colour, which shows that the delete did not take the whole
    // key.
    ksx_resbufW* kept = api->ksx_registry_readW(L"Tools/Options", L"Size");
    EXPECT_NE(kept, nullptr);
    api->ksx_relrbW(kept);
    ASSERT_EQ(api->ksx_registry_deleteA("Tools/Options", nullptr), 5100);
    EXPECT_EQ(api->ksx_registry_descendentsW(L"Tools/Options", 0), nullptr);
    EXPECT_EQ(api->ksx_registry_deleteW(nullptr, L"x"), -5001);

    ASSERT_EQ(api->ksx_registry_writeA("Narrow", "Key", "text"), 5100);
    ksx_resbufA* narrow = api->ksx_registry_readA("Narrow", "Key");
    ASSERT_NE(narrow, nullptr);
    // The text sits in the second node, so the link is checked before it is followed.
    ASSERT_NE(narrow->rbnext, nullptr);
    EXPECT_STREQ(narrow->rbnext->resval.rstring, "text");
    api->ksx_relrbA(narrow);
}

} // namespace
