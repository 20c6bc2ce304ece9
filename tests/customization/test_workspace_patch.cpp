// Workspace patches: what the user changed against the workspace they started from, and
// how it lands on a new version's workspace.

#include "CustomizationTestSupport.h"

#include "customization/TqUIDockableWindowCollectionImpl.h"
#include "customization/TqUIDockableWindowImpl.h"
#include "customization/TqUIWorkspaceImpl.h"

#include <QDomDocument>

#include <StandIn/CallLog.h>

namespace
{

using WorkspacePatchRefs = std::vector<CTqUIWorkspaceImpl::Reference>;

WorkspacePatchRefs workspacePatchRefs(std::initializer_list<const wchar_t*> uids)
{
    WorkspacePatchRefs out;
    for (const wchar_t* uid : uids)
        out.emplace_back(CTqString(L"G"), CTqString(uid));
    return out;
}

class WorkspacePatch : public CustomizationFixture
{
protected:
    QDomElement patchRoot()
    {
        EXPECT_TRUE(bool(m_patch.setContent(read(path(QStringLiteral("w.patch"))))));
        return m_patch.documentElement();
    }
    void makePatch(const CTqUIWorkspaceImpl& mine, const CTqUIWorkspaceImpl& reference)
    {
        mine.CreatePatchFile(&reference, CTqString(path(QStringLiteral("w.patch"))));
    }
    void applyPatch(CTqUIWorkspaceImpl& target)
    {
        target.ApplyPatchFile(CTqString(path(QStringLiteral("w.patch"))));
    }
    QDomDocument m_patch;
};

TEST_F(WorkspacePatch, EqualWorkspacesGiveABareRoot)
{
    CTqUIWorkspaceImpl mine(CTqString(L"W"), CTqString());
    CTqUIWorkspaceImpl reference(CTqString(L"W"), CTqString());
    mine.SetToolbarReferences(workspacePatchRefs({L"A"}));
    reference.SetToolbarReferences(workspacePatchRefs({L"A"}));
    makePatch(mine, reference);
    const QDomElement root = patchRoot();
    EXPECT_EQ(root.tagName(), QStringLiteral("ovverides"));
    EXPECT_EQ(root.attributes().count(), 0);
    EXPECT_FALSE(root.hasChildNodes());
    EXPECT_FALSE(read(path(QStringLiteral("w.patch"))).contains("<!--"));

    CTqUIWorkspaceImpl target(CTqString(L"T"), CTqString());
    target.SetToolbarReferences(workspacePatchRefs({L"B"}));
    applyPatch(target);
    EXPECT_EQ(target.GetName(), CTqString(L"T"));
    EXPECT_EQ(target.GetToolbarReferences(), workspacePatchRefs({L"B"}));
}

TEST_F(WorkspacePatch, RootAttributesCarryTheUsersValues)
{
    CTqUIWorkspaceImpl mine(CTqString(L"Mine"), CTqString());
    CTqUIWorkspaceImpl reference(CTqString(L"W"), CTqString());
    mine.SetStatusBarVisible(false);
    makePatch(mine, reference);
    const QDomElement root = patchRoot();
    EXPECT_EQ(root.attribute(QStringLiteral("status_bar")), QStringLiteral("0"));
    EXPECT_EQ(root.attribute(QStringLiteral("name")), QStringLiteral("Mine"));
    EXPECT_FALSE(root.hasAttribute(QStringLiteral("description")));
    EXPECT_FALSE(root.hasChildNodes());

    CTqUIWorkspaceImpl target(CTqString(L"W"), CTqString());
    target.SetDescription(CTqString(L"kept"));
    applyPatch(target);
    EXPECT_FALSE(target.GetStatusBarVisible());
    EXPECT_EQ(target.GetName(), CTqString(L"Mine"));
    EXPECT_EQ(target.GetDescription(), CTqString(L"kept"));
}

TEST_F(WorkspacePatch, AnAdditionInFrontMovesTheRest)
{
    CTqUIWorkspaceImpl mine;
    CTqUIWorkspaceImpl reference;
    mine.SetMenuReferences(workspacePatchRefs({L"A", L"B"}));
    reference.SetMenuReferences(workspacePatchRefs({L"B"}));
    makePatch(mine, reference);
    const QDomElement menus = patchRoot().firstChildElement(QStringLiteral("menus"));
    const QDomElement added = menus.firstChildElement(QStringLiteral("added"));
    EXPECT_EQ(added.attribute(QStringLiteral("item_id")), QStringLiteral("A"));
    EXPECT_EQ(added.attribute(QStringLiteral("index")), QStringLiteral("0"));
    const QDomElement moved = menus.firstChildElement(QStringLiteral("moved"));
    EXPECT_EQ(moved.attribute(QStringLiteral("item_id")), QStringLiteral("B"));
    EXPECT_EQ(moved.attribute(QStringLiteral("new_index")), QStringLiteral("1"));
    EXPECT_TRUE(patchRoot().firstChildElement(QStringLiteral("toolbars")).isNull());

    CTqUIWorkspaceImpl target;
    target.SetMenuReferences(workspacePatchRefs({L"B", L"C"}));
    applyPatch(target);
    EXPECT_EQ(target.GetMenuReferences(), workspacePatchRefs({L"A", L"B", L"C"}));
}

TEST_F(WorkspacePatch, RemovalsLeaveTheTargetsOwnAdditions)
{
    CTqUIWorkspaceImpl mine;
    CTqUIWorkspaceImpl reference;
    mine.SetToolbarReferences(workspacePatchRefs({L"A"}));
    reference.SetToolbarReferences(workspacePatchRefs({L"A", L"Gone"}));
    makePatch(mine, reference);
    CTqUIWorkspaceImpl target;
    target.SetToolbarReferences(workspacePatchRefs({L"A", L"Gone", L"New"}));
    applyPatch(target);
    EXPECT_EQ(target.GetToolbarReferences(), workspacePatchRefs({L"A", L"New"}));
}

TEST_F(WorkspacePatch, PlacementRules)
{
    struct Case
    {
        const char* entries;
        WorkspacePatchRefs before;
        WorkspacePatchRefs after;
    } cases[] = {
        // Past the end is dropped; exactly at the end is appended.
        {"<added group_id=\"G\" item_id=\"X\" index=\"3\"/>", workspacePatchRefs({L"A", L"B"}),
         workspacePatchRefs({L"A", L"B"})},
        {"<added group_id=\"G\" item_id=\"X\" index=\"2\"/>", workspacePatchRefs({L"A", L"B"}),
         workspacePatchRefs({L"A", L"B", L"X"})},
        // A move of a reference the target lacks does nothing.
        {"<moved group_id=\"G\" item_id=\"Z\" new_index=\"0\"/>", workspacePatchRefs({L"A", L"B"}),
         workspacePatchRefs({L"A", L"B"})},
        // Two entries for one position: the move, read after the additions, wins.
        {"<moved group_id=\"G\" item_id=\"B\" new_index=\"0\"/>"
         "<added group_id=\"G\" item_id=\"X\" index=\"0\"/>",
         workspacePatchRefs({L"A", L"B"}), workspacePatchRefs({L"B", L"A"})},
        {"<removed group_id=\"G\" item_id=\"Z\"/>", workspacePatchRefs({L"A"}), workspacePatchRefs({L"A"})},
        // A missing index reads as 0.
        {"<added group_id=\"G\" item_id=\"X\"/>", workspacePatchRefs({L"A"}), workspacePatchRefs({L"X", L"A"})},
    };
    for (const Case& c : cases)
    {
        QDomDocument document;
        ASSERT_TRUE(
            bool(document.setContent("<toolbars>" + QByteArray(c.entries) + "</toolbars>")));
        WorkspacePatchRefs list = c.before;
        CTqUIWorkspaceImpl::ApplyCollectionDiff(document.documentElement(), list);
        EXPECT_EQ(list, c.after) << c.entries;
    }
}

TEST_F(WorkspacePatch, AUsersNewDockWindowIsAppended)
{
    const QString file = path(QStringLiteral("mine.xml"));
    write(file, "<workspace><workspace><dockable_windows>"
                "<window object_name=\"Layers\" name=\"Layers\" orientation=\"2\" dockable=\"1\" "
                "visible=\"1\"/></dockable_windows></workspace></workspace>");
    CTqUIWorkspaceImpl mine;
    ASSERT_TRUE(mine.LoadXML(CTqString(file)));
    CTqUIWorkspaceImpl reference;
    makePatch(mine, reference);
    EXPECT_EQ(patchRoot()
                  .firstChildElement(QStringLiteral("windows"))
                  .firstChildElement(QStringLiteral("added"))
                  .attribute(QStringLiteral("objectname")),
              QStringLiteral("Layers"));

    const QString targetFile = path(QStringLiteral("target.xml"));
    write(targetFile, "<workspace><workspace><dockable_windows><window object_name=\"Props\"/>"
                      "</dockable_windows></workspace></workspace>");
    CTqUIWorkspaceImpl target;
    ASSERT_TRUE(target.LoadXML(CTqString(targetFile)));
    applyPatch(target);
    CTqUIDockableWindowCollectionImpl* windows = target.GetDockableWindowsImpl();
    ASSERT_EQ(windows->GetCount(), 2u);
    EXPECT_EQ(windows->GetItem(1)->GetObjectName(), CTqString(L"Layers"));
    EXPECT_EQ(windows->GetItem(1)->GetOrientation(), 2);
}

TEST_F(WorkspacePatch, MissingPatchChangesNothingAndMalformedOneIsReported)
{
    CTqUIWorkspaceImpl target(CTqString(L"T"), CTqString());
    target.ApplyPatchFile(CTqString(path(QStringLiteral("none.patch"))));
    EXPECT_EQ(target.GetName(), CTqString(L"T"));

    write(path(QStringLiteral("w.patch")), "<ovverides name=\"X\"><menus>");
    standin::CallLog::clear();
    applyPatch(target);
    bool reported = false;
    for (const std::string& line : standin::CallLog::take())
        reported = reported || line.find("Xml error") != std::string::npos;
    EXPECT_TRUE(reported);
}

} // namespace
