// Porting customisation group files that both versions have: the user's additions,
// removals and edits against the file they started from reach the new version's file,
// which keeps its own additions; files that do not read are never rewritten.

#include "ProfileTestSupport.h"

#include "customization/TqUIGroupImpl.h"
#include "customization/TqUIItemDefinitionImpl.h"
#include "customization/TqUIMenuItemCollectionImpl.h"
#include "customization/TqUIMenuItemImpl.h"

#include <QDir>
#include <QFileInfo>

namespace
{

// A group file whose menu bar holds root menus of those UIDs (each named after its UID).
QByteArray groupFile(std::initializer_list<const char*> menus, const char* extraDefinition = "")
{
    QByteArray text = "<ui><partial_file_list/><group name=\"ACAD\" id=\"G1\"><menus>";
    for (const char* uid : menus)
        text += QByteArray("<menu UID=\"") + uid + "\" name=\"" + uid + "\" type=\"1\"/>";
    return text + "</menus><definitions>" + extraDefinition + "</definitions></group></ui>";
}

std::vector<std::wstring> menuUids(const QString& file)
{
    CTqUIGroupImpl group;
    EXPECT_TRUE(group.LoadXML(CTqString(file)));
    std::vector<std::wstring> uids;
    for (CTqUIMenuItemImpl* menu : *group.GetMenusImpl())
        uids.push_back(menu->GetUID().std_wstr());
    return uids;
}

class GroupPorting : public ProfileTest
{
protected:
    void SetUp() override
    {
        ProfileTest::SetUp();
        QDir().mkpath(m_old + QStringLiteral("/Partial"));
        QDir().mkpath(m_new + QStringLiteral("/Partial"));
    }
    QString oldFile(const QString& name) const { return QDir(m_old).filePath(name); }
    QString newFile(const QString& name) const { return QDir(m_new).filePath(name); }

    const QString m_old = ScratchPath(QStringLiteral("oldUI"));
    const QString m_new = ScratchPath(QStringLiteral("newUI"));
};

TEST_F(GroupPorting, UserChangesReachTheNewFilesInSubFoldersToo)
{
    for (const QString folder : {QString(), QStringLiteral("Partial/")})
    {
        WriteFile(oldFile(folder + "acad.original"), groupFile({"M_A", "M_B", "M_C"}));
        WriteFile(oldFile(folder + "acad.xml"), groupFile({"M_C", "M_A", "M_MINE"}));
        WriteFile(newFile(folder + "acad.xml"), groupFile({"M_A", "M_B", "M_C", "M_NEW"}));
    }
    manager->PortUIChanges(m_old, m_new);
    for (const QString folder : {QString(), QStringLiteral("Partial/")})
    {
        EXPECT_EQ(menuUids(newFile(folder + "acad.xml")),
                  (std::vector<std::wstring>{L"M_C", L"M_A", L"M_MINE", L"M_NEW"}))
            << folder.toStdString();
        EXPECT_FALSE(QFileInfo::exists(oldFile(folder + "acad.patch")));
    }
}

TEST_F(GroupPorting, TheOriginalBaselineWinsOverTheBakOne)
{
    // Against ".bak" the user would have removed M_B; against ".original" nothing.
    WriteFile(oldFile("g.bak"), groupFile({"M_A", "M_B"}));
    WriteFile(oldFile("g.original"), groupFile({"M_A"}));
    WriteFile(oldFile("g.xml"), groupFile({"M_A"}));
    WriteFile(newFile("g.xml"), groupFile({"M_A", "M_B"}));
    manager->PortUIChanges(m_old, m_new);
    EXPECT_EQ(menuUids(newFile("g.xml")), (std::vector<std::wstring>{L"M_A", L"M_B"}));

    WriteFile(oldFile("h.bak"), groupFile({"M_A", "M_B"}));
    WriteFile(oldFile("h.xml"), groupFile({"M_A"}));
    WriteFile(newFile("h.xml"), groupFile({"M_A", "M_B"}));
    manager->PortUIChanges(m_old, m_new);
    EXPECT_EQ(menuUids(newFile("h.xml")), (std::vector<std::wstring>{L"M_A"}));
}

TEST_F(GroupPorting, FilesWithoutCounterpartOrBaselineArePassedOver)
{
    WriteFile(oldFile("only_old.original"), groupFile({"M_A"}));
    WriteFile(oldFile("only_old.xml"), groupFile({"M_B"}));
    WriteFile(oldFile("no_base.xml"), groupFile({"M_B"}));
    WriteFile(newFile("no_base.xml"), groupFile({"M_A"}));
    manager->PortUIChanges(m_old, m_new);
    EXPECT_FALSE(QFileInfo::exists(newFile("only_old.xml")));
    EXPECT_EQ(menuUids(newFile("no_base.xml")), (std::vector<std::wstring>{L"M_A"}));
}

TEST_F(GroupPorting, FilesThatDoNotReadAreNeverRewritten)
{
    // An unreadable user file would otherwise remove every menu of the new file.
    WriteFile(oldFile("u.original"), groupFile({"M_A"}));
    WriteFile(oldFile("u.xml"), "<ui><group");
    WriteFile(newFile("u.xml"), groupFile({"M_A", "M_NEW"}));
    // An unreadable new file would otherwise keep only the user's changes.
    WriteFile(oldFile("t.original"), groupFile({"M_A"}));
    WriteFile(oldFile("t.xml"), groupFile({"M_A", "M_MINE"}));
    WriteFile(newFile("t.xml"), "<ui><broken");
    manager->PortUIChanges(m_old, m_new);
    EXPECT_EQ(menuUids(newFile("u.xml")), (std::vector<std::wstring>{L"M_A", L"M_NEW"}));
    EXPECT_EQ(Contents(newFile("t.xml")), QByteArray("<ui><broken"));
    EXPECT_FALSE(QFileInfo::exists(oldFile("t.patch")));
}

TEST_F(GroupPorting, EditedDefinitionsReachTheNewFile)
{
    WriteFile(oldFile("d.original"),
              groupFile({}, "<definition id=\"ID_LINE\" name=\"Line\" command=\"_LINE\"/>"));
    WriteFile(oldFile("d.xml"),
              groupFile({}, "<definition id=\"ID_LINE\" name=\"My line\" command=\"_LINE\"/>"
                            "<definition id=\"ID_MINE\" name=\"Mine\" command=\"_MINE\"/>"));
    WriteFile(newFile("d.xml"),
              groupFile({}, "<definition id=\"ID_LINE\" name=\"Line\" command=\"_LINE2\"/>"));
    manager->PortUIChanges(m_old, m_new);
    CTqUIGroupImpl ported;
    ASSERT_TRUE(ported.LoadXML(CTqString(newFile("d.xml"))));
    const CTqUIItemDefinitionImpl* line = ported.FindItemDefinition(CTqString(L"ID_LINE"));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetName(), CTqString(L"My line"));
    EXPECT_EQ(line->GetCommand(), CTqString(L"_LINE2"));
    EXPECT_NE(ported.FindItemDefinition(CTqString(L"ID_MINE")), nullptr);
}

} // namespace
