// Command aliases of a profile's alias folder, and the patch files that carry a user's
// changes of a profile file from one version to the next.

#include "ProfileTestSupport.h"

namespace
{
// Checks how a profile turns a folder of alias files into a lookup table, and how the differences
// between two settings files become a patch that is applied to another. The alias tests hand the
// profile its folder in SetUp, write files there, call LoadAliases and then read the table or
// resolve typed names, so writing has to come before loading. The patch tests put settings maps on
// disk, run CreatePatch or ApplyPatch through a profile opened on one of them, and read the result
// back as a flat map of group/key names.
class ProfileAliasTest : public ProfileTest
{
protected:
    void SetUp() override
    {
        ProfileTest::SetUp();
        QDir(m_dir.path()).mkpath(QStringLiteral("alias"));
        m_profile = std::make_unique<CTqProfileImpl>(CTqString(L"Work"), false);
        m_profile->GetSystemFilesImpl()->SetAliasPath(CTqString(AliasFile("")));
    }
    void TearDown() override
    {
        // The profile goes before the base fixture, the reverse of SetUp, so its destructor does
        // not run against a fixture already taken apart.
        m_profile.reset();
        ProfileTest::TearDown();
    }
    QString AliasFile(const QString& name) const { return m_dir.filePath("alias/" + name); }
    void WriteAliases(const QString& name, const QByteArray& records)
    {
        WriteFile(AliasFile(name), "<aliases>" + records + "</aliases>");
    }

    std::unique_ptr<CTqProfileImpl> m_profile;
};

class ProfilePatchTest : public ProfileTest
{
protected:
    // A profile opened on a file of the scratch folder, as the porting opens them.
    std::unique_ptr<CTqProfileImpl> Open(const QString& name, const QSettings::SettingsMap& map)
    {
        QFile file(ScratchPath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_TRUE(CTqSettingsImpl::WriteXmlFile(file, map));
        // Closed before the profile is built, so that its store finds the whole map on disk. Tests
        // that need only the file, such as copy.xml, drop the returned profile.
        file.close();
        return std::make_unique<CTqProfileImpl>(CTqString(ScratchPath(name)), false);
    }
};
} // namespace

TEST_F(ProfileAliasTest, FilesLoadInNameOrderAndLaterDefinitionsWin)
{
    // Written before A.xml on purpose: the result must follow the names and not the time of
    // writing. A.xml sets L to LINE, then b.xml sets l to PLINE, and since both fold to the key L
    // the later file wins.
    WriteAliases("b.xml", R"(<record alias="l" command="pline"/>)");
    WriteAliases("A.xml", R"(<record alias="L" command="line"/><record alias="_c" command="circle"/>
                             <other alias="x" command="erase"/>)");
    WriteFile(AliasFile("c.txt"), R"(<aliases><record alias="t" command="text"/></aliases>)");
    m_profile->LoadAliases();
    // Two entries remain of five definitions: one L was overridden, the element that is not a
    // record is skipped, and c.txt is not read because of its extension.
    const CTqProfileImpl::AliasMap expected = {{CTqString(L"L"), CTqString(L"PLINE")},
                                               {CTqString(L"_C"), CTqString(L"CIRCLE")}};
    EXPECT_EQ(m_profile->GetAliases(), expected);
}

TEST_F(ProfileAliasTest, ResolveAliasRules)
{
    WriteAliases("a.xml",
                 R"(<record alias="l" command="line"/><record alias="_c" command="circle"/>)");
    m_profile->LoadAliases();
    const struct
    {
        const char* typed;
        const char* resolved;
    } cases[] = {
        {"  l\n", "LINE"}, // blanks, then line feeds stripped; case folded
        {"L", "LINE"},
        {"c", "CIRCLE"},      // found under "_" + name
        {" move ", " move "}, // no alias: returned as passed
        {"", ""},
    };
    // Text without an alias must come back as the caller's own string. Returning the stripped and
    // folded form used for the lookup would turn " move " into "MOVE".
    for (const auto& c : cases)
        EXPECT_EQ(m_profile->ResolveAlias(CTqString(c.typed)).toQString(), QString(c.resolved))
            << '"' << c.typed << '"';
}

TEST_F(ProfileAliasTest, BaselinesAreWrittenOnceAndOnlyFromAParsedFile)
{
    WriteAliases("user.xml", R"(<record alias="l" command="line"/>)");
    m_profile->LoadAliases();
    const QByteArray original = Contents(AliasFile("user.original"));
    ASSERT_FALSE(original.isEmpty());
    // The source file has no XML declaration but the baseline does, so the baseline is written out
    // from the parsed document and is not a byte copy.
    EXPECT_TRUE(original.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    EXPECT_TRUE(original.contains("alias=\"l\""));
    EXPECT_EQ(Contents(AliasFile("user.bak")), original);

    WriteAliases("user.xml", R"(<record alias="l" command="pline"/>)");
    m_profile->LoadAliases();
    // The second load finds a baseline and leaves it, while the aliases themselves come from the
    // changed user.xml.
    EXPECT_EQ(Contents(AliasFile("user.original")), original);
    EXPECT_EQ(m_profile->ResolveAlias(CTqString(L"l")).toQString(), QStringLiteral("PLINE"));

    // A broken file adds nothing and gets no (empty) baseline.
    WriteFile(AliasFile("broken.xml"), "<aliases><record alias=");
    CTqProfileImpl::AliasMap aliases;
    // Loaded directly into an empty map, because LoadAliases would also read user.xml from the
    // same folder and hide whether the broken file added something.
    CTqProfileImpl::LoadAliasFile(AliasFile("broken.xml"), aliases);
    EXPECT_TRUE(aliases.empty());
    EXPECT_FALSE(QFileInfo::exists(AliasFile("broken.bak")));
    EXPECT_FALSE(QFileInfo::exists(AliasFile("broken.original")));
}

TEST_F(ProfilePatchTest, PatchRecordsChangedAddedAndRemovedKeys)
{
    auto user = Open("user.xml", {{"a/same", 1},
                                  {"a/changed", QString("new")},
                                  {"a/added", 2.5},
                                  {"current workspace/workspace name", QString("W")}});
    Open("copy.xml", {{"a/same", 1},
                      {"a/changed", QString("old")},
                      {"a/removed", 7},
                      {"current workspace/workspace name", QString("W")}});
    // The comparison runs from copy.xml to the user's file: a key only in the copy counts as
    // removed, a key only in the user's file as added, and a changed key carries the user's value.
    user->CreatePatch(CTqString(ScratchPath("copy.xml")), CTqString(ScratchPath("patch.xml")));
    const QSettings::SettingsMap patch = ReadFile(ScratchPath("patch.xml"));
    const QStringList keys = patch.keys();
    // The workspace name is W on both sides and still appears as removed and added, unlike a/same,
    // which leaves no entry. The keys come sorted from the map, so the order in this list matters.
    EXPECT_EQ(keys, (QStringList{"added/a/added", "added/current workspace/workspace name",
                                 "changed/a/changed", "removed/a/removed",
                                 "removed/current workspace/workspace name"}));
    EXPECT_EQ(patch.value("changed/a/changed").toString(), QStringLiteral("new"));
    EXPECT_TRUE(patch.value("removed/a/removed").toString().isEmpty());
}

TEST_F(ProfilePatchTest, HiddenMatrixToolbarsStayOutOfThePatch)
{
    auto user = Open("user.xml", {{"preferences_matrixtoolbar/toolbars/shown/visible", 1},
                                  {"preferences_matrixtoolbar/toolbars/shown/row", 2},
                                  {"preferences_matrixtoolbar/toolbars/hidden/visible", 0},
                                  {"preferences_matrixtoolbar/toolbars/hidden/row", 3},
                                  {"preferences_matrixtoolbar/toolbars/novisible/row", 4}});
    Open("copy.xml", {});
    user->CreatePatch(CTqString(ScratchPath("copy.xml")), CTqString(ScratchPath("patch.xml")));
    // With an empty copy each key would count as added. Here "hidden" drops out for its value 0,
    // "novisible" because other toolbars have a "visible" key and it has none, and the "visible"
    // key of "shown" is itself left out.
    EXPECT_EQ(ReadFile(ScratchPath("patch.xml")).keys(),
              QStringList{"added/preferences_matrixtoolbar/toolbars/shown/row"});

    // Without any "visible" key nothing is hidden.
    auto plain = Open("plain.xml", {{"preferences_matrixtoolbar/toolbars/t/row", 4}});
    plain->CreatePatch(CTqString(ScratchPath("copy.xml")), CTqString(ScratchPath("patch2.xml")));
    EXPECT_EQ(ReadFile(ScratchPath("patch2.xml")).keys(),
              QStringList{"added/preferences_matrixtoolbar/toolbars/t/row"});
}

TEST_F(ProfilePatchTest, ApplyRemovesBeforeAddingAndEmptiesTheHelpFile)
{
    auto target = Open("target.xml", {{"a/kept", 1},
                                      {"a/gone", 2},
                                      {"a/both", 3},
                                      {"a/changed", 4},
                                      {"files/help_file", QString("/help/old.qhc")}});
    Open("patch.xml", {{"removed/a/gone", QVariant()},
                       {"removed/a/both", QVariant()},
                       {"added/a/both", 30},
                       {"added/a/new", 5},
                       {"changed/a/changed", 40},
                       {"other/a/kept", 99}});
    // a/both is in both lists: it is removed with value 3 and added again with 30. The other order
    // would lose it. An entry under an unknown prefix is ignored, so a/kept stays 1, and the help
    // file is emptied although the patch does not mention it.
    target->ApplyPatch(CTqString(ScratchPath("patch.xml")));
    const QSettings::SettingsMap map = ReadFile(ScratchPath("target.xml"));
    const QSettings::SettingsMap expected = {{"a/kept", 1},
                                             {"a/both", 30},
                                             {"a/new", 5},
                                             {"a/changed", 40},
                                             {"files/help_file", QString("")}};
    EXPECT_EQ(map, expected);
    // The profile's store sees the patched file.
    EXPECT_EQ(target->GetSettingsImpl()->Read<int>(CTqString(L"a"), CTqString(L"new")), 5);
}

TEST_F(ProfilePatchTest, UnreadableTargetIsLeftAlone)
{
    Open("patch.xml", {{"added/a/new", 5}});
    const QByteArray broken("<settings><group name=");

    // Broken after the profile opened it.
    auto opened = Open("opened.xml", {{"a/kept", 1}});
    WriteFile(ScratchPath("opened.xml"), broken);
    // The target on disk no longer parses, so the patch stops and the broken bytes stay for the
    // user to recover.
    opened->ApplyPatch(CTqString(ScratchPath("patch.xml")));
    EXPECT_EQ(Contents(ScratchPath("opened.xml")), broken);

    // Broken before: the store keeps it aside, and the patch alone is not written.
    WriteFile(ScratchPath("target.xml"), broken);
    CTqProfileImpl target(CTqString(ScratchPath("target.xml")), false);
    const QString aside = target.GetSettingsImpl()->GetSetAsideFileName().toQString();
    ASSERT_FALSE(aside.isEmpty());
    target.ApplyPatch(CTqString(ScratchPath("patch.xml")));
    // A file with nothing but the patch's keys would pass for a complete profile from then on.
    EXPECT_FALSE(ReadFile(ScratchPath("target.xml")).contains("a/new"));
    EXPECT_EQ(Contents(aside), broken);
}
