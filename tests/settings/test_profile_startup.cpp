// The profile manager's start-up: version comparison, the newest version folder, the
// first run with the factory profiles, the choice of the current profile and a start
// without an installation version.

#include "ProfileTestSupport.h"
#include "../support/ProgramFolder.h"

#include "app/TqSystemFilesImpl.h"

#include <Tq/CTqUtils.h>

#include <QDir>
#include <QFileInfo>

namespace
{
// The installation's version as a settings file. The tests that look for a 3.0.0 folder under the
// user data depend on this value.
const char kVersionFile[] = "<?xml version=\"1.0\"?>\n<settings>\n    <group name=\"product\">\n"
                            "        <setting name=\"version\" type=\"QString\" value=\"3.0.0\"/>\n"
                            "    </group>\n</settings>\n";

// A profile file that holds nothing but its own name. The name goes into the XML unescaped, so it
// must be plain text.
QByteArray NamedProfile(const char* name)
{
    return QByteArray("<?xml version=\"1.0\"?>\n<settings>\n    <group name=\"profile\">\n"
                      "        <setting name=\"name\" type=\"QString\" value=\"") +
           name + "\"/>\n    </group>\n</settings>\n";
}

class ProfileStartupTest : public ProfileTest
{
protected:
    void SetUp() override
    {
        ProfileTest::SetUp();
        // With the program folder at install/bin, the factory files are expected beside it in
        // install/Default Files, which is where Factory() points.
        m_programFolder.moveTo(m_dir.filePath(QStringLiteral("install/bin")));
        // The user version starts out empty, so a version seen later in a test was set by the
        // start-up code and not by the fixture.
        manager->SetUserVersion(CTqString(L""));
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the program folder goes back while the base
        // fixture still stands.
        m_programFolder.restore();
        ProfileTest::TearDown();
    }

    QString Factory(const QString& relative) const
    {
        return m_dir.filePath(QStringLiteral("install/Default Files/") + relative);
    }
    void Put(const QString& path, const QByteArray& content)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        WriteFile(path, content);
    }
    // Asks the program's own path function, so the tests look where the manager looks. The call
    // must not create the folder, since some tests assert that it does not exist.
    QString UserData(const QString& relative) const
    {
        return CTqSystemFilesImpl::GetPath(CTqSystemFilesImpl::kUserDataPath, false, false, false)
                   .toQString() +
               QLatin1Char('/') + relative;
    }
    // Gives a null string when there is no current profile, so a comparison fails cleanly instead
    // of dereferencing null.
    QString CurrentName() const
    {
        return manager->GetCurrentProfile() ? manager->GetCurrentProfile()->GetName().toQString()
                                            : QString();
    }
    // The name of the current profile is kept in the fixed profile, as CPROFILE. Call this only
    // after a start that made a fixed profile; the pointer is not checked.
    QString StoredCurrent() const
    {
        return manager->GetFixedProfile()->GetSettingsImpl()->Read<QString>(CTqString(L"variables"),
                                                                            CTqString(L"CPROFILE"));
    }

    ProgramFolder m_programFolder;
    ProfileRecordingReactor m_reactor;
};

TEST_F(ProfileStartupTest, CompareVersionReadsPartsAsNumbers)
{
    struct Case
    {
        const wchar_t* a;
        const wchar_t* b;
        bool newer;
    };
    const Case cases[] = {
        {L"1.10.0", L"1.9.0", true}, {L"1.9.0", L"1.10.0", false},  {L"1.2", L"1.2.1", false},
        {L"1.2.1", L"1.2", false},   {L"2.0.0.1", L"2.0.0", false}, {L" +3x.0", L"2.9", true},
        {L"0.0.1", L"", false},      {L"1.0.0", L"1.0.0", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompareVersion(CTqString(c.a), CTqString(c.b)), c.newer)
            << CTqString(c.a).ansi_str() << " vs " << CTqString(c.b).ansi_str();
}

TEST_F(ProfileStartupTest, NewestVersionFolderDecidesTheChange)
{
    Put(Factory("version.xml"), kVersionFile);
    CTqString found(L"");
    // The result tells whether the user data belongs to another version than the installed one.
    // Without user data there is nothing to change from, yet the user version is still taken from
    // version.xml.
    EXPECT_FALSE(manager->SetCurrentUserVersion(found)); // no user data folder
    EXPECT_EQ(manager->GetUserVersion().toQString(), QStringLiteral("3.0.0"));
    EXPECT_TRUE(found.empty());

    QDir().mkpath(UserData("Profiles")); // the folder, but no version folder
    EXPECT_TRUE(manager->SetCurrentUserVersion(found));
    EXPECT_TRUE(found.empty());

    for (const char* folder : {"1.9.0", "1.10.0", "2.0"})
        QDir().mkpath(UserData(QString::fromLatin1(folder)));
    // 1.10.0 wins over 1.9.0 because 10 is more than 9. The folder 2.0 has only two parts and is
    // not chosen over the three-part name.
    EXPECT_TRUE(manager->SetCurrentUserVersion(found));
    EXPECT_EQ(found.toQString(), QStringLiteral("1.10.0"));

    // Once the installed version has its own folder there is no change to report, and that folder
    // is the one found.
    QDir().mkpath(UserData("3.0.0"));
    EXPECT_FALSE(manager->SetCurrentUserVersion(found));
    EXPECT_EQ(found.toQString(), QStringLiteral("3.0.0"));
}

TEST_F(ProfileStartupTest, FirstRunCopiesFactoryProfilesAndMakesTheFirstCurrent)
{
    Put(Factory("version.xml"), kVersionFile);
    Put(Factory("Profiles/profile_fixed.xml"), "<?xml version=\"1.0\"?>\n<settings/>\n");
    Put(Factory("Profiles/Default/profile.xml"), NamedProfile("Default"));
    // Added before the start-up, or the reactor would miss the load events checked below.
    manager->addReactor(&m_reactor);
    manager->OnDWGDirectInitialized();

    const QString profiles = UserData("3.0.0/Profiles/");
    EXPECT_TRUE(QFileInfo::exists(profiles + "profile_fixed_copy.xml"));
    EXPECT_TRUE(QFileInfo::exists(profiles + "Default/profile_copy.xml"));
    EXPECT_EQ(CurrentName(), QStringLiteral("Default"));
    EXPECT_EQ(StoredCurrent(), QStringLiteral("Default"));
    // No older version folder exists, so the previous version is the installed one itself.
    EXPECT_EQ(manager->GetPreviousUserVersion().toQString(), QStringLiteral("3.0.0"));
    // The current profile was loaded with its events and its support paths built.
    ASSERT_FALSE(m_reactor.events.empty());
    EXPECT_EQ(m_reactor.events.back(), "0:Default");
    EXPECT_TRUE(QFileInfo(UserData("3.0.0/Support")).isDir());
    // The baseline holds the built locations.
    const QSettings::SettingsMap baseline = ReadFile(profiles + "Default/profile_copy.xml");
    EXPECT_FALSE(baseline.value(QStringLiteral("files/support_paths")).toString().isEmpty());
}

TEST_F(ProfileStartupTest, FolderNamesTheStoredCurrentAndTheOtherProfilesLoad)
{
    Put(Factory("version.xml"), kVersionFile);
    const QString profiles = UserData("3.0.0/Profiles/");
    // This profile stores no name, so it is listed under its folder name, plain. The next one is
    // listed as Drafting, the name in its file, and not as its folder, named.
    Put(profiles + "plain/profile.xml", "<?xml version=\"1.0\"?>\n<settings/>\n");
    Put(profiles + "named/profile.xml", NamedProfile("Drafting"));
    Put(profiles + "profile_fixed.xml",
        "<?xml version=\"1.0\"?>\n<settings>\n    <group name=\"variables\">\n"
        "        <setting name=\"CPROFILE\" type=\"QString\" value=\"Drafting\"/>\n"
        "    </group>\n</settings>\n");
    manager->addReactor(&m_reactor);
    manager->OnDWGDirectInitialized();

    OdArray<CTqString> names;
    ASSERT_EQ(manager->ProfileListNames(names), 2u);
    QStringList listed;
    for (unsigned int i = 0; i < names.size(); ++i)
        listed << names[i].toQString();
    // Sorted so that the test does not depend on the order in which the folders were read.
    listed.sort();
    EXPECT_EQ(listed, (QStringList{"Drafting", "plain"}));
    EXPECT_EQ(CurrentName(), QStringLiteral("Drafting"));
    // The other profile is loaded with the events of a profile that is not current.
    EXPECT_EQ(m_reactor.events.back(), "10:plain");
}

TEST_F(ProfileStartupTest, StoredCurrentThatIsGoneFallsBackToTheFirstListed)
{
    Put(Factory("version.xml"), kVersionFile);
    const QString profiles = UserData("3.0.0/Profiles/");
    Put(profiles + "only/profile.xml", NamedProfile("Only"));
    Put(profiles + "profile_fixed.xml",
        "<?xml version=\"1.0\"?>\n<settings>\n    <group name=\"variables\">\n"
        "        <setting name=\"CPROFILE\" type=\"QString\" value=\"Gone\"/>\n"
        "    </group>\n</settings>\n");
    // CPROFILE names a profile that has no folder, so the only listed one becomes current.
    manager->OnDWGDirectInitialized();
    EXPECT_EQ(CurrentName(), QStringLiteral("Only"));
    EXPECT_EQ(StoredCurrent(), QStringLiteral("Gone")); // not rewritten before the next save
}

TEST_F(ProfileStartupTest, NoProfileAnywhereGivesTheUnnamedProfile)
{
    Put(Factory("version.xml"), kVersionFile);
    // Neither the factory nor the user data offers a profile, so the manager makes one itself and
    // records its name as the current one.
    manager->OnDWGDirectInitialized();
    EXPECT_EQ(CurrentName(), QStringLiteral("<<unnamed profile>>"));
    EXPECT_EQ(StoredCurrent(), QStringLiteral("<<unnamed profile>>"));
}

TEST_F(ProfileStartupTest, WithoutVersionFileNothingIsLoadedOrWritten)
{
    manager->OnDWGDirectInitialized();
    EXPECT_EQ(manager->GetCurrentProfile(), nullptr);
    EXPECT_EQ(manager->GetFixedProfile(), nullptr);
    EXPECT_FALSE(QFileInfo::exists(UserData("")));
    // Shutting down must not create the user data folder either, although this is a moment when
    // profiles could be saved.
    manager->OnDWGDirectUninitialized();
    EXPECT_FALSE(QFileInfo::exists(UserData("")));
}

TEST_F(ProfileStartupTest, PortableOlderVersionSetsBackBufferCheck)
{
    Put(Factory("version.xml"), kVersionFile);
    // A fixed profile's baseline copy is enough here for 2.1.0 to count as the previous version;
    // the folder holds no named profile.
    Put(UserData("2.1.0/Profiles/profile_fixed_copy.xml"),
        "<?xml version=\"1.0\"?>\n<settings/>\n");
    manager->OnDWGDirectInitialized();
    EXPECT_EQ(manager->GetPreviousUserVersion().toQString(), QStringLiteral("2.1.0"));
    ASSERT_NE(manager->GetCurrentProfile(), nullptr);
    EXPECT_TRUE(
        manager->GetCurrentProfile()->GetPreferencesImpl()->System()->GetCheckBackBufferIssues());
}
} // namespace
