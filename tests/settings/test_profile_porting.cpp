// Porting a user's changes from an older version's folder at the first start of a newer
// version: the fixed profile, the current profile, the other profiles, alias files and
// workspaces.

#include "ProfileTestSupport.h"
#include "../support/ProgramFolder.h"

#include "app/TqSystemFilesImpl.h"

#include <Tq/CTqUtils.h>

#include <QDir>
#include <QDomDocument>
#include <QFileInfo>

#include <tuple>

namespace
{
using Entry = std::tuple<const char*, const char*, const char*>;

// A settings file with text values, one group element per entry, names in lower case as
// the settings layer writes them.
QByteArray SettingsXml(std::initializer_list<Entry> entries)
{
    QByteArray xml = "<?xml version=\"1.0\"?>\n<settings>\n";
    for (const auto& [group, key, value] : entries)
        xml += "<group name=\"" + QByteArray(group).toLower() + "\"><setting name=\"" +
               QByteArray(key).toLower() + "\" type=\"QString\" value=\"" + value +
               "\"/></group>\n";
    return xml + "</settings>\n";
}

QByteArray AliasXml(std::initializer_list<std::pair<const char*, const char*>> records)
{
    QByteArray xml = "<aliases>\n";
    for (const auto& [alias, command] : records)
        xml += QByteArray("<record alias=\"") + alias + "\" command=\"" + command + "\"/>\n";
    return xml + "</aliases>\n";
}

class ProfilePortingTest : public ProfileTest
{
protected:
    void SetUp() override
    {
        ProfileTest::SetUp();
        m_programFolder.moveTo(m_dir.filePath(QStringLiteral("install/bin")));
        manager->SetUserVersion(CTqString(L""));
        Put(Factory("version.xml"), SettingsXml({{"Product", "version", "3.0.0"}}));
    }
    void TearDown() override
    {
        m_programFolder.restore();
        ProfileTest::TearDown();
    }

    QString Factory(const QString& relative) const
    {
        return m_dir.filePath(QStringLiteral("install/Default Files/") + relative);
    }
    QString UserData(const QString& relative) const
    {
        return CTqSystemFilesImpl::GetPath(CTqSystemFilesImpl::kUserDataPath, false, false, false)
                   .toQString() +
               QLatin1Char('/') + relative;
    }
    void Put(const QString& path, const QByteArray& content)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        WriteFile(path, content);
    }
    // The older version 2.1.0 as its first run left it, with the user's current profile.
    void OldVersion(const char* current, const QByteArray& user, const QByteArray& baseline)
    {
        const QString profiles = UserData("2.1.0/Profiles/");
        Put(profiles + "profile_fixed.xml", SettingsXml({{"variables", "CPROFILE", current}}));
        Put(profiles + "profile_fixed_copy.xml",
            SettingsXml({{"variables", "CPROFILE", "Default"}}));
        Put(profiles + current + "/profile.xml", user);
        Put(profiles + current + "/profile_copy.xml", baseline);
    }
    static QString Value(const QSettings::SettingsMap& map, const char* key)
    {
        return map.value(QString::fromLatin1(key)).toString();
    }

    ProgramFolder m_programFolder;
};

const QByteArray kBaseline = SettingsXml({{"profile", "name", "Default"},
                                          {"preferences_display", "TextFont", "Courier"},
                                          {"preferences_system", "MaxArray", "100000"},
                                          {"preferences_user", "Dropped", "old"}});

TEST_F(ProfilePortingTest, TheCurrentProfileKeepsTheUsersChangesOnTheNewFactoryValues)
{
    // The user changed the font, kept MaxArray and deleted one key.
    OldVersion("Default",
               SettingsXml({{"profile", "name", "Default"},
                            {"preferences_display", "TextFont", "Monospace"},
                            {"preferences_system", "MaxArray", "100000"},
                            {"files", "help_file", "/old/help"}}),
               kBaseline);
    // The new version changed MaxArray and added a key of its own.
    Put(Factory("Profiles/profile_fixed.xml"), SettingsXml({{"variables", "CPROFILE", "Default"}}));
    Put(Factory("Profiles/Default/profile.xml"),
        SettingsXml({{"profile", "name", "Default"},
                     {"preferences_display", "TextFont", "Courier"},
                     {"preferences_system", "MaxArray", "200000"},
                     {"preferences_user", "Dropped", "old"},
                     {"preferences_opensave", "ForceOpenWithCodepage", "0"},
                     {"preferences_user", "NewKey", "new"}}));
    manager->OnDWGDirectInitialized();

    const QString profiles = UserData("3.0.0/Profiles/");
    const QSettings::SettingsMap ported = ReadFile(profiles + "Default/profile.xml");
    EXPECT_EQ(Value(ported, "preferences_display/textfont"), "Monospace");
    EXPECT_EQ(Value(ported, "preferences_system/maxarray"), "200000");
    EXPECT_EQ(Value(ported, "preferences_user/newkey"), "new");
    EXPECT_FALSE(ported.contains(QStringLiteral("preferences_user/dropped")));
    EXPECT_EQ(Value(ported, "files/help_file"), "");
    EXPECT_FALSE(QFileInfo::exists(UserData("2.1.0/Profiles/patch.xml")));

    ASSERT_NE(manager->GetCurrentProfile(), nullptr);
    EXPECT_EQ(manager->GetCurrentProfile()->GetName().toQString(), "Default");
    EXPECT_EQ(manager->GetPreviousUserVersion().toQString(), "2.1.0");
    EXPECT_EQ(
        manager->GetCurrentProfile()->GetPreferencesImpl()->OpenSave()->GetForceOpenWithCodepage(),
        1);
    EXPECT_EQ(manager->GetCurrentProfile()->GetPreferencesImpl()->Display()->GetTextFont(),
              CTqString(L"Monospace"));
}

TEST_F(ProfilePortingTest, AnotherCurrentProfileTakesItsOldFolderAndOthersArriveAsCopies)
{
    OldVersion("Mine",
               SettingsXml(
                   {{"profile", "name", "Mine"}, {"preferences_display", "TextFont", "Monospace"}}),
               SettingsXml({{"profile", "name", "Default"},
                            {"preferences_display", "TextFont", "Courier"}}));
    // Another old profile whose name a factory profile also has, and one of its own.
    const QString old = UserData("2.1.0/Profiles/");
    Put(old + "Shared/profile.xml",
        SettingsXml({{"profile", "name", "Shared"}, {"preferences_user", "Who", "user"}}));
    Put(old + "Shared/extra.txt", "kept");
    Put(old + "Style.v2/profile.xml", SettingsXml({{"profile", "name", "Style.v2"}}));
    Put(Factory("Profiles/profile_fixed.xml"), SettingsXml({{"variables", "CPROFILE", "Default"}}));
    Put(Factory("Profiles/Default/profile.xml"),
        SettingsXml({{"profile", "name", "Default"},
                     {"preferences_display", "TextFont", "Courier"},
                     {"preferences_user", "NewKey", "new"}}));
    Put(Factory("Profiles/Shared/profile.xml"),
        SettingsXml({{"profile", "name", "Shared"}, {"preferences_user", "Who", "factory"}}));
    manager->OnDWGDirectInitialized();

    const QString profiles = UserData("3.0.0/Profiles/");
    const QSettings::SettingsMap mine = ReadFile(profiles + "Mine/profile.xml");
    EXPECT_EQ(Value(mine, "preferences_display/textfont"), "Monospace");
    EXPECT_EQ(Value(mine, "preferences_user/newkey"), "new");
    EXPECT_EQ(Value(mine, "profile/name"), "Mine");
    EXPECT_FALSE(QFileInfo::exists(profiles + "Default"));
    EXPECT_EQ(Value(ReadFile(profiles + "Shared/profile.xml"), "preferences_user/who"), "factory");
    EXPECT_TRUE(QFileInfo::exists(profiles + "Shared/extra.txt"));
    EXPECT_TRUE(QFileInfo::exists(profiles + "Style.v2/profile.xml"));
    ASSERT_NE(manager->GetCurrentProfile(), nullptr);
    EXPECT_EQ(manager->GetCurrentProfile()->GetName().toQString(), "Mine");
}

// Paths the user's profiles carry over that named the old version's own folders name
// the new version's: a folder always (one the new version lacks arrives with what it
// holds), a file where the new version has it too; paths elsewhere stay as they were.
TEST_F(ProfilePortingTest, CarriedPathsIntoTheOldVersionsFoldersMoveToTheNewOnes)
{
    const QString oldRoot = UserData("2.1.0");
    const QString newRoot = UserData("3.0.0");
    Put(oldRoot + "/Autosave/keep.txt", "");
    Put(oldRoot + "/Actions/mine.am", "<macro/>");
    Put(oldRoot + "/Template/mine.dwt", "only the old version has it");
    Put(oldRoot + "/Template/standard.dwt", "old");
    Put(Factory("Profiles/profile_fixed.xml"), SettingsXml({{"variables", "CPROFILE", "Default"}}));
    Put(Factory("Profiles/Default/profile.xml"), SettingsXml({{"profile", "name", "Default"}}));
    // The new version's own template, which its first start copies into its folder.
    Put(Factory("Template/standard.dwt"), "new");

    const struct
    {
        const char* key;
        QString old;
        QString carried;
    } cases[] = {
        {"savefilepath", oldRoot + "/Autosave/", newRoot + "/Autosave/"},
        {"actpath", oldRoot + "/Actions/", newRoot + "/Actions/"},
        {"logfilepath", oldRoot + "/", newRoot + "/"},
        {"smartnew_template_file", oldRoot + "/Template/standard.dwt",
         newRoot + "/Template/standard.dwt"},
        {"last_template", oldRoot + "/Template/mine.dwt", oldRoot + "/Template/mine.dwt"},
        {"support_path", oldRoot + "/Autosave;/opt/shared", newRoot + "/Autosave;/opt/shared"},
        {"elsewhere", QStringLiteral("/opt/shared/"), QStringLiteral("/opt/shared/")},
        {"a_sibling", oldRoot + "2/Autosave/", oldRoot + "2/Autosave/"},
    };
    std::vector<QByteArray> keep;
    for (const auto& c : cases)
        keep.push_back(c.old.toUtf8());
    const auto values = [&](const char* name)
    {
        QByteArray xml = "<?xml version=\"1.0\"?>\n<settings>\n<group name=\"profile\"><setting "
                         "name=\"name\" type=\"QString\" value=\"" +
                         QByteArray(name) + "\"/></group>\n<group name=\"carried\">";
        for (std::size_t i = 0; i < std::size(cases); ++i)
            xml += "<setting name=\"" + QByteArray(cases[i].key) + "\" type=\"QString\" value=\"" +
                   keep[i] + "\"/>";
        return xml + "</group>\n</settings>\n";
    };
    OldVersion("Default", values("Default"), SettingsXml({{"profile", "name", "Default"}}));
    Put(UserData("2.1.0/Profiles/Other/profile.xml"), values("Other"));
    manager->OnDWGDirectInitialized();

    for (const char* profile : {"Default", "Other"})
    {
        const QSettings::SettingsMap map =
            ReadFile(UserData("3.0.0/Profiles/") + profile + "/profile.xml");
        for (const auto& c : cases)
            EXPECT_EQ(Value(map, (QByteArray("carried/") + c.key).constData()), c.carried)
                << profile << " " << c.key;
    }
    EXPECT_TRUE(QFileInfo::exists(newRoot + "/Actions/mine.am"));
    EXPECT_FALSE(QFileInfo::exists(newRoot + "/Template/mine.dwt"));
}

TEST_F(ProfilePortingTest, AnOlderVersionWithoutBaselineIsNotPorted)
{
    Put(UserData("2.1.0/Profiles/profile_fixed.xml"),
        SettingsXml({{"variables", "CPROFILE", "Default"}}));
    Put(UserData("2.1.0/Profiles/Default/profile.xml"),
        SettingsXml({{"preferences_display", "TextFont", "Monospace"}}));
    Put(Factory("Profiles/Default/profile.xml"),
        SettingsXml({{"preferences_display", "TextFont", "Courier"},
                     {"preferences_opensave", "ForceOpenWithCodepage", "0"}}));
    manager->OnDWGDirectInitialized();
    EXPECT_EQ(Value(ReadFile(UserData("3.0.0/Profiles/Default/profile.xml")),
                    "preferences_display/textfont"),
              "Courier");
    ASSERT_NE(manager->GetCurrentProfile(), nullptr);
    EXPECT_EQ(
        manager->GetCurrentProfile()->GetPreferencesImpl()->OpenSave()->GetForceOpenWithCodepage(),
        0);
}

TEST_F(ProfilePortingTest, AliasFilesGetTheUsersAdditionsChangesAndRemovals)
{
    const QString old = ScratchPath(QStringLiteral("old/"));
    const QString now = ScratchPath(QStringLiteral("new/"));
    Put(old + "aliases.xml", AliasXml({{"l", "pline"}, {"zz", "zoom"}, {"m", "move"}}));
    Put(old + "aliases.bak", AliasXml({{"L", "LINE"}, {"C", "CIRCLE"}, {"M", "MOVE"}}));
    Put(now + "aliases.xml", AliasXml({{"L", "LINE"}, {"C", "CIRCLE"}, {"N", "NEWONE"}}));
    // A file without baseline and one without counterpart are passed over.
    Put(old + "other.xml", AliasXml({{"O", "OOPS"}}));
    Put(old + "lonely.xml", AliasXml({{"X", "XX"}}));
    Put(old + "lonely.original", AliasXml({}));
    Put(now + "other.xml", AliasXml({{"P", "PAN"}}));
    Put(old + "sub/deep.xml", AliasXml({{"D", "DIST"}}));
    Put(old + "sub/deep.original", AliasXml({}));
    Put(now + "sub/deep.xml", AliasXml({}));
    manager->PortAliasChanges(old, now);

    // Sorted, upper case, no declaration; an alias equal to the baseline is not carried.
    const QByteArray written = Contents(now + "aliases.xml");
    EXPECT_FALSE(written.startsWith("<?xml"));
    EXPECT_TRUE(written.contains("\n    <record"));
    QDomDocument document;
    ASSERT_TRUE(document.setContent(written));
    EXPECT_EQ(document.documentElement().tagName(), "aliases");
    QStringList records;
    for (QDomElement record = document.documentElement().firstChildElement(); !record.isNull();
         record = record.nextSiblingElement())
        records << record.attribute("alias") + "=" + record.attribute("command");
    EXPECT_EQ(records, QStringList({"L=PLINE", "N=NEWONE", "ZZ=ZOOM"}));
    // The new file's factory state became its baselines before it was rewritten.
    EXPECT_TRUE(Contents(now + "aliases.original").contains("NEWONE"));
    EXPECT_TRUE(Contents(now + "aliases.original").contains("CIRCLE"));
    EXPECT_EQ(Contents(now + "other.xml"), AliasXml({{"P", "PAN"}}));
    EXPECT_FALSE(QFileInfo::exists(now + "lonely.xml"));
    EXPECT_TRUE(Contents(now + "sub/deep.xml").contains("DIST"));
}

TEST_F(ProfilePortingTest, AnUnreadableAliasFileIsLeftAsItIs)
{
    const QString old = ScratchPath(QStringLiteral("old/"));
    const QString now = ScratchPath(QStringLiteral("new/"));
    Put(old + "aliases.xml", AliasXml({{"ZZ", "ZOOM"}}));
    Put(old + "aliases.bak", AliasXml({}));
    Put(now + "aliases.xml", "<aliases><record alias=\"L\"");
    manager->PortAliasChanges(old, now);
    EXPECT_EQ(Contents(now + "aliases.xml"), QByteArray("<aliases><record alias=\"L\""));
    EXPECT_FALSE(QFileInfo::exists(now + "aliases.bak"));
}

TEST_F(ProfilePortingTest, WorkspacesTheNewVersionLacksAreCopiedWhole)
{
    const QString old = ScratchPath(QStringLiteral("old/"));
    const QString now = ScratchPath(QStringLiteral("new/"));
    Put(old + "mine.xml", "<workspace name=\"mine\"/>");
    Put(old + "factory.xml", "<workspace name=\"user\"/>");
    Put(now + "factory.xml", "<workspace name=\"factory\"/>");
    manager->PortWorkspaceChanges(old, now);
    EXPECT_EQ(Contents(now + "mine.xml"), QByteArray("<workspace name=\"mine\"/>"));
    EXPECT_EQ(Contents(now + "factory.xml"), QByteArray("<workspace name=\"factory\"/>"));
}

TEST_F(ProfilePortingTest, NothingIsPortedWithoutBothVersions)
{
    OldVersion("Default", kBaseline, kBaseline);
    manager->PortUserChanges(CTqString(L""), CTqString(L"3.0.0"));
    manager->PortUserChanges(CTqString(L"2.1.0"), CTqString(L""));
    EXPECT_FALSE(QFileInfo::exists(UserData("3.0.0")));
}

} // namespace
