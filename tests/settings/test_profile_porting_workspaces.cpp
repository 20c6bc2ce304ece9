// Porting workspace files that both versions have: the user's changes against the file
// they started from reach the new version's file, which keeps its own additions.

#include "ProfileTestSupport.h"

#include "customization/TqUIWorkspaceImpl.h"

#include <QDir>
#include <QFileInfo>

namespace
{

// Builds the smallest workspace file these tests need: a name and its toolbars in the order given.
// Names and uids are pasted into the XML without escaping, so pass plain text only.
QByteArray workspace(const char* name, std::initializer_list<const char*> toolbars)
{
    QByteArray text = QByteArray("<workspace><workspace><name workspace_name=\"") + name +
                      "\"/><root_toolbar_items>";
    for (const char* uid : toolbars)
        text += QByteArray("<toolbar group_id=\"ACAD\" uid=\"") + uid + "\"/>";
    return text + "</root_toolbar_items></workspace></workspace>";
}

// Reads the toolbars back through the workspace class, so the tests compare order and uids and not
// the text of the file. A failed load is reported but does not stop the caller.
std::vector<std::wstring> toolbarUids(const QString& file)
{
    CTqUIWorkspaceImpl read;
    EXPECT_TRUE(read.LoadXML(CTqString(file)));
    std::vector<std::wstring> uids;
    for (const auto& [group, uid] : read.GetToolbarReferences())
        uids.push_back(uid.wide_str());
    return uids;
}

class WorkspacePorting : public ProfileTest
{
protected:
    void SetUp() override
    {
        ProfileTest::SetUp();
        QDir().mkpath(m_old);
        QDir().mkpath(m_new);
    }
    QString oldFile(const char* name) const { return QDir(m_old).filePath(QLatin1String(name)); }
    QString newFile(const char* name) const { return QDir(m_new).filePath(QLatin1String(name)); }

    // The base class is constructed before these members, so ScratchPath can already be called
    // here. The folders themselves are made in SetUp.
    const QString m_old = ScratchPath(QStringLiteral("old"));
    const QString m_new = ScratchPath(QStringLiteral("new"));
};

TEST_F(WorkspacePorting, UserChangesReachTheNewVersionsFile)
{
    WriteFile(oldFile("Drafting.original"), workspace("Drafting", {"TB_DRAW", "TB_GONE"}));
    // Against the original, the user put TB_MINE in front and took TB_GONE out. The new version
    // adds TB_NEW. The result has all three changes: TB_GONE goes although the new file still
    // lists it.
    WriteFile(oldFile("Drafting.xml"), workspace("Drafting", {"TB_MINE", "TB_DRAW"}));
    WriteFile(newFile("Drafting.xml"), workspace("Drafting", {"TB_DRAW", "TB_GONE", "TB_NEW"}));
    manager->PortWorkspaceChanges(m_old, m_new);

    EXPECT_EQ(toolbarUids(newFile("Drafting.xml")),
              (std::vector<std::wstring>{L"TB_MINE", L"TB_DRAW", L"TB_NEW"}));
    // The patch is an intermediate file and must not stay behind in the old folder.
    EXPECT_FALSE(QFileInfo::exists(oldFile("Drafting.patch")));
}

TEST_F(WorkspacePorting, TheBakFileServesWhenThereIsNoOriginal)
{
    WriteFile(oldFile("W.bak"), workspace("W", {"A"}));
    // Only the name differs from the .bak file, so the name is the one change to carry over;
    // toolbar B of the new version has to survive it.
    WriteFile(oldFile("W.xml"), workspace("Renamed", {"A"}));
    WriteFile(newFile("W.xml"), workspace("W", {"A", "B"}));
    manager->PortWorkspaceChanges(m_old, m_new);
    CTqUIWorkspaceImpl ported;
    ASSERT_TRUE(ported.LoadXML(CTqString(newFile("W.xml"))));
    EXPECT_EQ(ported.GetName(), CTqString(L"Renamed"));
    EXPECT_EQ(toolbarUids(newFile("W.xml")), (std::vector<std::wstring>{L"A", L"B"}));
}

TEST_F(WorkspacePorting, AnUnreadableFileIsLeftAlone)
{
    // The new version's file does not parse: patching it would leave only the patch.
    WriteFile(oldFile("W.original"), workspace("W", {"A"}));
    WriteFile(oldFile("W.xml"), workspace("W", {"B"}));
    WriteFile(newFile("W.xml"), "<workspace><broken");
    manager->PortWorkspaceChanges(m_old, m_new);
    EXPECT_EQ(Contents(newFile("W.xml")), QByteArray("<workspace><broken"));
    EXPECT_FALSE(QFileInfo::exists(oldFile("W.patch")));

    // The user's file does not parse: the new version's file stays as shipped.
    WriteFile(oldFile("V.original"), workspace("V", {"A"}));
    WriteFile(oldFile("V.xml"), "not xml");
    WriteFile(newFile("V.xml"), workspace("V", {"A"}));
    const QByteArray shipped = Contents(newFile("V.xml"));
    // The W files are still in both folders, so this second run meets them again along with V.
    manager->PortWorkspaceChanges(m_old, m_new);
    EXPECT_EQ(Contents(newFile("V.xml")), shipped);
}

} // namespace
