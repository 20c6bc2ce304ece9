// The profile manager: lookup, switching the current profile with its events, the
// result codes of every operation, reactors and shut-down.

#include "ProfileTestSupport.h"

#include "customization/TqUIImpl.h"

#include <StandIn/CallLog.h>

#include <QCoreApplication>
#include <QTranslator>

namespace
{
// Runs the profile manager on real files, with the named profiles Alpha and Beta beside the fixed
// one, and compares result codes, reactor events, the list of names and the files on disk. The
// recording reactor keeps one string per event, a number and the profile name, and Take() empties
// it, so a test calls Take() after its preparations to see only the events of the next operation.
// Operations on the current profile fire other numbers than the same operations on another
// profile, so many tests first choose the current one. Profiles are found without regard to case,
// but folders follow the name cleaned of reserved characters.
class ProfileManagerTest : public ProfileTest
{
protected:
    void SetUp() override
    {
        ProfileTest::SetUp();
        // The fixed profile comes first because the names of added profiles are entered in its
        // table.
        manager->MakeFixed();
        m_a = manager->AddProfile(CTqString(L"Alpha"));
        m_b = manager->AddProfile(CTqString(L"Beta"));
        for (CTqProfileImpl* profile : {m_a, m_b})
        {
            // Both profiles are on disk with their baselines before a test starts, so switching,
            // resetting and deleting have files to work on.
            profile->BeginSave();
            profile->GetSettingsImpl()->Flush();
        }
        // Registered last, so the saves above leave no events behind.
        manager->addReactor(&m_reactor);
    }

    std::vector<std::string> Take()
    {
        std::vector<std::string> events;
        // The swap hands over the events so far and leaves the recorder empty for the next step.
        events.swap(m_reactor.events);
        return events;
    }
    // Gives the names in list order, which the tests compare as well. The fixed profile is not
    // among them.
    std::vector<QString> Names()
    {
        OdArray<CTqString> names;
        manager->ProfileListNames(names);
        std::vector<QString> result;
        for (unsigned int i = 0; i < names.size(); ++i)
            result.push_back(names[i].toQString());
        return result;
    }
    // Takes the folder name, not the profile name: the file of a/b is found with "a_b".
    QString ProfileFile(const char* folder) const
    {
        return ProfilesFolder() + '/' + folder + QStringLiteral("/profile.xml");
    }

    CTqProfileImpl* m_a = nullptr;
    CTqProfileImpl* m_b = nullptr;
    ProfileRecordingReactor m_reactor;
};

// Translates the unnamed profile's name, as a language file would.
class UnnamedTranslator : public QTranslator
{
public:
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        if (QByteArray(context) == "CTqProfileManagerImpl" &&
            QByteArray(source) == "<<unnamed profile>>")
            return QStringLiteral("<<profil sans nom>>");
        // A null string tells Qt that there is no translation, so other texts keep their source
        // wording.
        return QString();
    }
    // With no file loaded the base class reports itself as empty, and installing it would then not
    // send Qt's language change event.
    bool isEmpty() const override { return false; }
};
} // namespace

TEST_F(ProfileManagerTest, LookupIgnoresCaseAndFindsTheFixedProfileLast)
{
    EXPECT_EQ(manager->ProfileGet(CTqString(L"ALPHA")), m_a);
    EXPECT_EQ(manager->ProfileGet(CTqString(L"Fixed")), manager->ProfileGetFixed());
    EXPECT_EQ(manager->ProfileGet(CTqString(L"none")), nullptr);
    EXPECT_EQ(Names(), (std::vector<QString>{"Alpha", "Beta"}));

    CTqProfileImpl* listedFixed = manager->AddProfile(CTqString(L"fixed"));
    // A listed profile of the same name hides the fixed one, which is tried only when the list has
    // no match.
    EXPECT_EQ(manager->ProfileGet(CTqString(L"FIXED")), listedFixed);

    CTqString key(L"kept");
    manager->ProfileRegistryKey(key, CTqString(L"Alpha"));
    EXPECT_EQ(key.toQString(), QStringLiteral("kept"));
}

TEST_F(ProfileManagerTest, TranslatedAndUntranslatedUnnamedProfileAreOne)
{
    // Added while no translator is installed, so the profile holds the untranslated name and both
    // spellings must lead to it.
    CTqProfileImpl* unnamed = manager->AddProfile(CTqString(L"<<unnamed profile>>"));
    UnnamedTranslator translator;
    QCoreApplication::installTranslator(&translator);
    EXPECT_EQ(manager->ProfileGet(CTqString(L"<<profil sans nom>>")), unnamed);
    EXPECT_EQ(manager->ProfileGet(CTqString(L"<<unnamed profile>>")), unnamed);
    // Unlike ordinary names, the translated form is matched with its exact letter case.
    EXPECT_EQ(manager->ProfileGet(CTqString(L"<<PROFIL SANS NOM>>")), nullptr);
    QCoreApplication::removeTranslator(&translator);
}

TEST_F(ProfileManagerTest, SwitchingFiresTheEventsInOrder)
{
    EXPECT_EQ(manager->ProfileSetCurrent(CTqString(L"none")), 4);
    EXPECT_TRUE(Take().empty());

    ASSERT_EQ(manager->ProfileSetCurrent(CTqString(L"alpha")), 0);
    // Nothing was current before, so only the three events of the arriving profile are fired. They
    // carry its own spelling, Alpha, not the "alpha" that was passed.
    EXPECT_EQ(Take(), (std::vector<std::string>{"6:Alpha+", "3:Alpha", "0:Alpha"}));
    EXPECT_EQ(manager->ProfileGetCurrent(), m_a);

    ASSERT_EQ(manager->ProfileSetCurrent(CTqString(L"Beta")), 0);
    // The old profile is finished before the new one starts: first the pair 5 and 2, the same as
    // for a save of the current profile, then 7, and after that the three events of Beta.
    EXPECT_EQ(Take(), (std::vector<std::string>{"5:Alpha+", "2:Alpha", "7:Alpha", "6:Beta+",
                                                "3:Beta", "0:Beta"}));
    EXPECT_EQ(manager->ProfileGetCurrent(), m_b);
}

TEST_F(ProfileManagerTest, NewCurrentProfileGetsItsAliases)
{
    QDir(m_dir.path()).mkpath(QStringLiteral("alias"));
    WriteFile(ScratchPath("alias/a.xml"),
              R"(<aliases><record alias="l" command="line"/></aliases>)");
    m_b->GetSystemFilesImpl()->SetAliasPath(CTqString(ScratchPath("alias")));
    // Puts the alias path in the store before the switch, which loads the profile from there.
    m_b->BeginSave();
    ASSERT_EQ(manager->ProfileSetCurrent(CTqString(L"Beta")), 0);
    EXPECT_EQ(m_b->ResolveAlias(CTqString(L"l")).toQString(), QStringLiteral("LINE"));
    // Alpha has not been current, so it has no aliases loaded and returns the typed text.
    EXPECT_EQ(m_a->ResolveAlias(CTqString(L"l")).toQString(), QStringLiteral("l"));
}

TEST_F(ProfileManagerTest, OnlyTheCurrentProfileCarriesTheWindowLayout)
{
    // A stored window geometry reaches the UI manager when its profile becomes current.
    m_b->GetSettingsImpl()->Write<QByteArray>(CTqString(L"window"), CTqString(L"geometry"),
                                              QByteArray("beta-geometry"));
    m_b->GetSettingsImpl()->Flush();
    // Alpha is made current first so that Beta is reached by a real switch, the step that hands
    // over the stored geometry.
    ASSERT_EQ(manager->ProfileSetCurrent(CTqString(L"Alpha")), 0);
    ASSERT_EQ(manager->ProfileSetCurrent(CTqString(L"Beta")), 0);
    EXPECT_FALSE(GetTqUIImpl()->IsGeometryEmpty());

    // Saving writes the layout into the current profile only.
    ASSERT_EQ(manager->ProfileSave(CTqString(L"Alpha")), 0);
    ASSERT_EQ(manager->ProfileSave(CTqString(L"Beta")), 0);
    m_a->GetSettingsImpl()->Flush();
    m_b->GetSettingsImpl()->Flush();
    EXPECT_EQ(ReadFile(ProfileFile("Beta")).value("window/geometry").toByteArray(),
              QByteArray("beta-geometry"));
    // The profiles share one UI manager, which holds Beta's layout at this point. A save of Alpha
    // that asked it for the geometry would store Beta's bytes under Alpha.
    EXPECT_NE(ReadFile(ProfileFile("Alpha")).value("window/geometry").toByteArray(),
              QByteArray("beta-geometry"));
}

TEST_F(ProfileManagerTest, SaveResetAndUnknownNames)
{
    manager->ProfileSetCurrent(CTqString(L"Alpha"));
    Take();
    // All five calls run while the array is filled, so the empty event list after the loop covers
    // every one of them.
    const struct
    {
        int result;
        int expected;
    } codes[] = {
        {manager->ProfileSave(CTqString(L"none")), 359},
        {manager->ProfileReset(CTqString(L"none")), 359},
        {manager->ProfileDelete(CTqString(L"none")), 359},
        {manager->ProfileCopy(CTqString(L"x"), CTqString(L"none"), CTqString(L"")), 359},
        {manager->ProfileExport(CTqString(L"none"), CTqString(ScratchPath("x.xml"))), 5},
    };
    for (const auto& c : codes)
        EXPECT_EQ(c.result, c.expected);
    EXPECT_TRUE(Take().empty());
    // The failed copy must not leave its target "x" in the list.
    EXPECT_EQ(Names().size(), 2u);

    EXPECT_EQ(manager->ProfileSave(CTqString(L"alpha")), 0);
    EXPECT_EQ(manager->ProfileSave(CTqString(L"Beta")), 0);
    // The current profile reports its save with 5 and 2, the other with 11 and 9.
    EXPECT_EQ(Take(), (std::vector<std::string>{"5:Alpha+", "2:Alpha", "11:Beta+", "9:Beta"}));

    EXPECT_EQ(manager->ProfileReset(CTqString(L"beta")), 0);
    EXPECT_EQ(manager->ProfileReset(CTqString(L"Alpha")), 0);
    // Reset passes on the name as the caller wrote it, "beta", while the save above reported the
    // profile's own spelling for "alpha". The numbers again depend on which profile is current.
    EXPECT_EQ(Take(), (std::vector<std::string>{"13:beta", "8:beta", "4:Alpha", "1:Alpha"}));
}

TEST_F(ProfileManagerTest, ExportSavesFirstAndCopiesTheCurrentFile)
{
    EXPECT_EQ(manager->ProfileExport(CTqString(L"Beta"), CTqString(L"")), 51);
    // The save pair is fired even though the export is refused, because saving comes before the
    // target is checked.
    EXPECT_EQ(Take(), (std::vector<std::string>{"11:Beta+", "9:Beta"}));

    // A value written just now reaches the exported copy.
    m_b->SetDescription(CTqString(L"fresh"));
    const QString exported = ScratchPath("export.xml");
    ASSERT_EQ(manager->ProfileExport(CTqString(L"beta"), CTqString(exported)), 0);
    EXPECT_EQ(ReadFile(exported).value("profile/description").toString(), QStringLiteral("fresh"));
    // The exported file is a byte copy of the profile's own file, so the save must have reached
    // the disk before the copying.
    EXPECT_EQ(Contents(exported), Contents(m_b->GetFileName(false).toQString()));

    EXPECT_EQ(manager->ProfileExport(CTqString(L"Beta"), CTqString(ScratchPath("no/such/x.xml"))),
              48);
}

TEST_F(ProfileManagerTest, ImportCodesAndEvents)
{
    manager->ProfileSetCurrent(CTqString(L"Alpha"));
    Take();
    // The file does not exist, yet the code is 363 and not 48: the check against the current
    // profile comes first and ignores letter case.
    EXPECT_EQ(manager->ProfileImport(CTqString(L"alpha"), CTqString(ScratchPath("none.xml")),
                                     CTqString(L""), true),
              363);
    EXPECT_EQ(manager->ProfileImport(CTqString(L"New"), CTqString(ScratchPath("none.xml")),
                                     CTqString(L""), true),
              48);
    // A file that is no settings file leaves the profile it names as it was.
    const QByteArray beta = Contents(ProfileFile("Beta"));
    WriteFile(ScratchPath("junk.xml"), "not a profile");
    EXPECT_EQ(manager->ProfileImport(CTqString(L"Beta"), CTqString(ScratchPath("junk.xml")),
                                     CTqString(L""), true),
              48);
    EXPECT_EQ(Contents(ProfileFile("Beta")), beta);
    EXPECT_EQ(Names().size(), 2u);
    // The failed import of New must not leave an empty folder, which would block nothing now but
    // look like a profile later.
    EXPECT_FALSE(QFileInfo::exists(ProfilesFolder() + QStringLiteral("/New")));
    EXPECT_TRUE(Take().empty());

    const QString exported = ScratchPath("beta.xml");
    // Set so that the exported file carries a location. The two imports below differ in their last
    // argument, which decides whether that location is taken.
    m_b->GetSystemFilesImpl()->SetAliasPath(CTqString(L"/their/aliases"));
    ASSERT_EQ(manager->ProfileExport(CTqString(L"Beta"), CTqString(exported)), 0);
    Take();
    ASSERT_EQ(manager->ProfileImport(CTqString(L"Gamma"), CTqString(exported),
                                     CTqString(L"imported"), false),
              0);
    // Loaded under the name its file holds, then named.
    EXPECT_EQ(Take(), (std::vector<std::string>{"12:Beta+", "10:Beta", "11:Gamma+", "9:Gamma"}));
    EXPECT_EQ(Names(), (std::vector<QString>{"Alpha", "Beta", "Gamma"}));
    CTqProfileImpl* gamma = manager->GetProfile(CTqString(L"Gamma"));
    EXPECT_EQ(gamma->GetDescription().toQString(), QStringLiteral("imported"));
    // The file's locations are not taken: the built defaults of this machine fill them.
    EXPECT_NE(gamma->GetSystemFilesImpl()->GetAliasPath().toQString(),
              QStringLiteral("/their/aliases/"));
    EXPECT_FALSE(gamma->GetSystemFilesImpl()->GetAliasPath().empty());
    // An imported profile gets its baseline at once, so it can be reset without a save in between.
    EXPECT_TRUE(QFileInfo::exists(ProfilesFolder() + QStringLiteral("/Gamma/profile_copy.xml")));

    // Onto a listed profile named in other letter case: its own file takes the import.
    ASSERT_EQ(
        manager->ProfileImport(CTqString(L"beta"), CTqString(exported), CTqString(L"again"), true),
        0);
    EXPECT_EQ(Names().size(), 3u);
    // With the last argument true the file's alias path is taken, and it comes back with a
    // trailing slash.
    EXPECT_EQ(m_b->GetSystemFilesImpl()->GetAliasPath().toQString(),
              QStringLiteral("/their/aliases/"));
    EXPECT_FALSE(QFileInfo::exists(ProfilesFolder() + QStringLiteral("/beta")));
}

TEST_F(ProfileManagerTest, NamesSharingAFolderDoNotOverwriteEachOther)
{
    // The names a/b, a:b, a*b and a?b all lead to the folder a_b. Whoever has it first keeps it,
    // and the other three operations must be refused.
    CTqProfileImpl* slash = manager->AddProfile(CTqString(L"a/b"));
    slash->SetDescription(CTqString(L"mine"));
    slash->BeginSave();
    slash->GetSettingsImpl()->Flush();
    // Read after the Flush, so a later difference can only come from one of the refused
    // operations.
    const QByteArray before = Contents(ProfileFile("a_b"));
    Take();

    EXPECT_EQ(manager->ProfileCopy(CTqString(L"a:b"), CTqString(L"Beta"), CTqString(L"")), 366);
    const QString exported = ScratchPath("beta.xml");
    ASSERT_EQ(manager->ProfileExport(CTqString(L"Beta"), CTqString(exported)), 0);
    EXPECT_EQ(manager->ProfileImport(CTqString(L"a*b"), CTqString(exported), CTqString(L""), true),
              48);
    EXPECT_EQ(manager->ProfileRename(CTqString(L"a?b"), CTqString(L"Beta"), CTqString(L"")), 366);
    // A refused rename leaves Beta under its old name, and a refused copy or import adds no entry.
    EXPECT_EQ(Names(), (std::vector<QString>{"Alpha", "Beta", "a/b"}));
    EXPECT_EQ(Contents(ProfileFile("a_b")), before);

    // Dot names get folders of their own inside the profiles folder.
    ASSERT_EQ(manager->ProfileCopy(CTqString(L".."), CTqString(L"Beta"), CTqString(L"")), 0);
    manager->GetProfile(CTqString(L".."))->GetSettingsImpl()->Flush();
    EXPECT_TRUE(QFileInfo::exists(ProfileFile("_.")));
}

TEST_F(ProfileManagerTest, DeleteCodesKeepTableAndListInStep)
{
    manager->ProfileSetCurrent(CTqString(L"Alpha"));
    CTqProfileImpl* fixed = manager->GetFixedProfile();
    // The current profile cannot be deleted, whatever the letter case of the name passed.
    EXPECT_EQ(manager->ProfileDelete(CTqString(L"alpha")), 363);

    // Found by lookup, but no listed name matches exactly: nothing changes.
    EXPECT_EQ(manager->ProfileDelete(CTqString(L"BETA")), 4);
    EXPECT_EQ(Names(), (std::vector<QString>{"Alpha", "Beta"}));
    // The table in the fixed profile must keep its entry for as long as the list does; otherwise
    // the folder could no longer be traced to its name.
    EXPECT_EQ(fixed->GetName(CTqString(L"Beta")).toQString(), QStringLiteral("Beta"));
    // Lookup finds the fixed profile, but it is not in the list, so it ends like the name in other
    // letter case.
    EXPECT_EQ(manager->ProfileDelete(CTqString(L"fixed")), 4);

    // Files that cannot be removed keep the profile listed.
    const QString folder = ProfilesFolder() + QStringLiteral("/Beta");
    WriteFile(folder + QStringLiteral("/notes.txt"), "x");
    // The foreign file keeps the folder from being removed, so the profile stays listed and can be
    // deleted once the file is gone.
    EXPECT_EQ(manager->ProfileDelete(CTqString(L"Beta")), 366);
    EXPECT_EQ(Names(), (std::vector<QString>{"Alpha", "Beta"}));

    QFile::remove(folder + QStringLiteral("/notes.txt"));
    EXPECT_EQ(manager->ProfileDelete(CTqString(L"Beta")), 0);
    EXPECT_EQ(Names(), std::vector<QString>{"Alpha"});
    EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST_F(ProfileManagerTest, CopyCodesAndTargets)
{
    manager->ProfileSetCurrent(CTqString(L"Alpha"));
    Take();
    // The current profile cannot take another one's settings. The only copy allowed onto it is
    // from itself, as the next successful call shows.
    EXPECT_EQ(manager->ProfileCopy(CTqString(L"ALPHA"), CTqString(L"Beta"), CTqString(L"")), 363);
    // An unknown source is reported even though the target names the fixed profile.
    EXPECT_EQ(manager->ProfileCopy(CTqString(L"fixed"), CTqString(L"none"), CTqString(L"")), 359);

    // The current profile onto itself.
    m_a->SetDescription(CTqString(L"old"));
    ASSERT_EQ(manager->ProfileCopy(CTqString(L"alpha"), CTqString(L"Alpha"), CTqString(L"same")),
              0);
    // The source is saved first under its own name, then the target under the spelling passed,
    // here the same profile as "alpha". No third entry appears in the list.
    EXPECT_EQ(Take(), (std::vector<std::string>{"5:Alpha+", "2:Alpha", "5:alpha+", "2:alpha"}));
    EXPECT_EQ(m_a->GetDescription().toQString(), QStringLiteral("same"));
    EXPECT_EQ(Names().size(), 2u);

    // A new target is appended and saved with the source's settings.
    m_b->GetSystemFilesImpl()->SetMenuFile(CTqString(L"/ui/beta.xml"));
    ASSERT_EQ(manager->ProfileCopy(CTqString(L"Gamma"), CTqString(L"beta"), CTqString(L"copy")), 0);
    // Beta's menu file was set without a save, so the source has to be saved before its settings
    // are copied to Gamma.
    EXPECT_EQ(Take(), (std::vector<std::string>{"11:Beta+", "9:Beta", "11:Gamma+", "9:Gamma"}));
    CTqProfileImpl* gamma = manager->GetProfile(CTqString(L"Gamma"));
    ASSERT_NE(gamma, nullptr);
    EXPECT_FALSE(gamma->IsFixed());
    EXPECT_EQ(gamma->GetSystemFilesImpl()->GetMenuFile().toQString(),
              QStringLiteral("/ui/beta.xml"));
    gamma->GetSettingsImpl()->Flush();
    EXPECT_EQ(ReadFile(ProfileFile("Gamma")).value("profile/description").toString(),
              QStringLiteral("copy"));
    // The fixed profile is never a copy source.
    EXPECT_EQ(manager->ProfileCopy(CTqString(L"Delta"), CTqString(L"fixed"), CTqString(L"")), 359);
}

TEST_F(ProfileManagerTest, RenameMovesTheCurrentProfileAndCaseOnlyRenamesInPlace)
{
    manager->ProfileSetCurrent(CTqString(L"Alpha"));
    // The new name comes first and the old one second. The renamed profile moves to the end of the
    // list, its old folder goes, and it stays current under the new name.
    ASSERT_EQ(manager->ProfileRename(CTqString(L"Gamma"), CTqString(L"Alpha"), CTqString(L"")), 0);
    EXPECT_EQ(Names(), (std::vector<QString>{"Beta", "Gamma"}));
    ASSERT_NE(manager->ProfileGetCurrent(), nullptr);
    EXPECT_EQ(manager->ProfileGetCurrent()->GetName().toQString(), QStringLiteral("Gamma"));
    EXPECT_FALSE(QFileInfo::exists(ProfilesFolder() + QStringLiteral("/Alpha")));

    // A change of letter case alone keeps the list position and the folder, because both names
    // find the same profile and a copy followed by a deletion would remove it.
    ASSERT_EQ(manager->ProfileRename(CTqString(L"BETA"), CTqString(L"Beta"), CTqString(L"")), 0);
    EXPECT_EQ(Names(), (std::vector<QString>{"BETA", "Gamma"}));
    EXPECT_TRUE(QFileInfo::exists(ProfileFile("Beta")));
    EXPECT_FALSE(QFileInfo::exists(ProfilesFolder() + QStringLiteral("/BETA")));
    CTqProfileImpl* fixed = manager->GetFixedProfile();
    // The table is still keyed by the folder name, Beta, and only the name stored there changes to
    // BETA.
    EXPECT_EQ(fixed->GetName(CTqString(L"Beta")).toQString(), QStringLiteral("BETA"));
    fixed->BeginSave();
    fixed->GetSettingsImpl()->Flush();
    const QSettings::SettingsMap map = ReadFile(fixed->GetFileName(false).toQString());
    EXPECT_EQ(map.value("profile_names/beta").toString(), QStringLiteral("BETA"));
}

namespace
{
// Removes itself, and another reactor, while it is told.
class LeavingReactor : public CTqProfileManagerReactor
{
public:
    CTqProfileManagerImpl* manager = nullptr;
    CTqProfileManagerReactor* other = nullptr;
    int calls = 0;
    // Leaves the list in the middle of a round of events, so the manager must cope with a list
    // that shrinks while it is being walked. Both pointers have to be set before the reactor is
    // registered.
    void profileSaved(const CTqString&) override
    {
        ++calls;
        manager->removeReactor(this);
        manager->removeReactor(other);
    }
};
} // namespace

TEST_F(ProfileManagerTest, ReactorsRegisterOnceAndMayLeaveWhileTold)
{
    manager->addReactor(&m_reactor);
    manager->ProfileSave(CTqString(L"Beta"));
    // SetUp already registered this reactor. Were the second registration counted, one save would
    // give four events and not two.
    EXPECT_EQ(Take().size(), 2u);

    manager->removeReactor(&m_reactor);
    LeavingReactor leaving;
    ProfileRecordingReactor later;
    leaving.manager = manager.get();
    leaving.other = &later;
    // Registered before the other one, so it is told first and can remove it before its turn
    // comes.
    manager->addReactor(&leaving);
    manager->addReactor(&later);
    manager->ProfileSave(CTqString(L"Beta"));
    EXPECT_EQ(leaving.calls, 1);
    // The first event reached both reactors. During the second, the leaving one took this one off,
    // so the entry "9:Beta" is missing.
    EXPECT_EQ(later.events, std::vector<std::string>{"11:Beta+"});
    manager->ProfileSave(CTqString(L"Beta"));
    EXPECT_EQ(leaving.calls, 1);
}

TEST_F(ProfileManagerTest, UnreadableProfileFileIsReportedOnce)
{
    standin::CallLog::clear();
    WriteFile(ProfileFile("Beta"), "<settings><group");
    CTqProfileImpl* broken = manager->AddProfile(CTqString(L"Beta"));
    // Passed as a pointer, because the name Beta was also given to the profile made in SetUp.
    ASSERT_EQ(manager->ProfileSetCurrent(broken), 0);
    manager->ProfileSetCurrent(m_a);
    // Beta becomes current a second time, and the log must still hold a single line for it.
    manager->ProfileSetCurrent(broken);
    const std::vector<std::string> lines = standin::CallLog::take("kernel");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Beta"), std::string::npos);
    EXPECT_NE(lines[0].find(".corrupt-"), std::string::npos);
}

TEST_F(ProfileManagerTest, ShutDownSavesEveryProfileAndLeavesNone)
{
    manager->ProfileSetCurrent(CTqString(L"Beta"));
    Take();
    manager->OnDWGDirectUninitialized();
    // The first pair has no name. Beta, the current profile, is then saved and given up with 5, 2
    // and 7, and after that each listed profile is saved as one that is not current, Beta
    // included.
    EXPECT_EQ(Take(), (std::vector<std::string>{"11:+", "9:", "5:Beta+", "2:Beta", "7:Beta",
                                                "11:Alpha+", "9:Alpha", "11:Beta+", "9:Beta"}));
    EXPECT_EQ(manager->ProfileGetCurrent(), nullptr);
    EXPECT_EQ(manager->ProfileGetFixed(), nullptr);
    EXPECT_EQ(manager->ProfileCount(), 0u);
    const QSettings::SettingsMap fixed =
        ReadFile(ProfilesFolder() + QStringLiteral("/profile_fixed.xml"));
    // The file can name Beta only if it was written while Beta was still current, so the fixed
    // profile has to be saved before the current one is given up.
    EXPECT_EQ(fixed.value("variables/cprofile").toString(), QStringLiteral("Beta"));
}
