// The UI manager's workspaces: registration by name, removal, the iterator, making one
// current, and reading every workspace file of the profile's folders at start.

#include "CustomizationTestSupport.h"

#include "customization/TqUIWorkspaceImpl.h"
#include "customization/TqUIWorkspaceIterator.h"

#include <StandIn/CallLog.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <string>
#include <vector>

namespace
{

class WorkspaceManager : public CustomizationFixture
{
protected:
    std::vector<std::wstring> names(bool withStartUp = false)
    {
        std::vector<std::wstring> out;
        std::unique_ptr<CTqUIWorkspaceIterator> it(ui().CreateWorkspaceIterator(withStartUp));
        for (; !it->Done(); it->Next())
            out.push_back(it->GetItem()->GetName().wide_str());
        return out;
    }

    void writeWorkspace(const QString& folder, const QString& file, const char* name)
    {
        QDir().mkpath(folder);
        QByteArray inner = name ? QByteArray("<name workspace_name=\"") + name + "\"/>" : "";
        write(QDir(folder).filePath(file),
              "<workspace><workspace>" + inner + "</workspace></workspace>");
    }

    CTqString profileWorkspace()
    {
        CTqString name;
        profile().GetCurrentWorkspace(name);
        return name;
    }
};

TEST_F(WorkspaceManager, NamesAreUniqueAndIteratedInOrder)
{
    for (const wchar_t* name : {L"Modeling", L"Drafting", L"Annotate"})
        ASSERT_TRUE(ui().AddWorkspace(ui().CreateWorkspace(CTqString(name), CTqString())));
    std::unique_ptr<CTqUIWorkspaceImpl> twin(
        ui().CreateWorkspace(CTqString(L"Drafting"), CTqString()));
    EXPECT_FALSE(ui().AddWorkspace(twin.get()));
    EXPECT_FALSE(ui().AddWorkspace(nullptr));
    EXPECT_NE(ui().GetWorkspace(CTqString(L"Drafting")), twin.get());
    EXPECT_EQ(ui().GetWorkspace(CTqString(L"drafting")), nullptr);

    ui().SetStartUpWorkspace(
        std::make_unique<CTqUIWorkspaceImpl>(CTqString(L"StartUP"), CTqString()));
    EXPECT_EQ(names(), (std::vector<std::wstring>{L"Annotate", L"Drafting", L"Modeling"}));
    EXPECT_EQ(names(true),
              (std::vector<std::wstring>{L"Annotate", L"Drafting", L"Modeling", L"StartUP"}));
}

TEST_F(WorkspaceManager, RemoveDeletesTheFileAndHandsTheWorkspaceBack)
{
    const QString file = path(QStringLiteral("Old.xml"));
    write(file, "<workspace/>");
    CTqUIWorkspaceImpl* workspace = ui().CreateWorkspace(CTqString(L"Old"), CTqString(file));
    ASSERT_TRUE(ui().AddWorkspace(workspace));
    ui().SetCurrentWorkspace(workspace);

    // Another object of the same name is not the registered one.
    CTqUIWorkspaceImpl other(CTqString(L"Old"), CTqString(file));
    EXPECT_FALSE(ui().RemoveWorkspace(&other));
    EXPECT_TRUE(QFileInfo::exists(file));

    ASSERT_TRUE(ui().RemoveWorkspace(workspace));
    std::unique_ptr<CTqUIWorkspaceImpl> owned(workspace);
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_EQ(ui().GetWorkspace(CTqString(L"Old")), nullptr);
    EXPECT_EQ(ui().GetCurrentWorkspace(), nullptr);
    EXPECT_FALSE(ui().RemoveWorkspace(workspace));
}

TEST_F(WorkspaceManager, SetCurrentNamesTheProfilesWorkspace)
{
    CTqUIWorkspaceImpl* workspace = ui().CreateWorkspace(CTqString(L"Drafting"), CTqString());
    ASSERT_TRUE(ui().AddWorkspace(workspace));
    ui().SetCurrentWorkspace(workspace);
    EXPECT_EQ(ui().GetCurrentWorkspace(), workspace);
    EXPECT_EQ(profileWorkspace(), CTqString(L"Drafting"));

    // No workspace: nothing is current and the profile keeps its name.
    ui().SetCurrentWorkspace(nullptr);
    EXPECT_EQ(ui().GetCurrentWorkspace(), nullptr);
    EXPECT_EQ(profileWorkspace(), CTqString(L"Drafting"));
}

TEST_F(WorkspaceManager, LoadReadsEveryFolderAndPicksTheProfilesWorkspace)
{
    const QString first = path(QStringLiteral("first"));
    const QString second = path(QStringLiteral("second"));
    writeWorkspace(first, QStringLiteral("b.xml"), "Drafting");
    writeWorkspace(first, QStringLiteral("A.xml"), nullptr);
    writeWorkspace(first, QStringLiteral("notes.txt"), "Ignored");
    writeWorkspace(second, QStringLiteral("c.xml"), "Drafting");
    writeWorkspace(second, QStringLiteral("d.xml"), "Modeling");
    profile().GetSystemFiles()->SetWorkspacePath(
        {CTqString(first + QLatin1Char('/')), CTqString(second + QLatin1Char('/'))});
    profile().SetCurrentWorkspace(CTqString(L"Modeling"));

    ui().LoadWorkspaces();
    // A nameless file is the classic workspace; the second "Drafting" is not registered.
    EXPECT_EQ(names(), (std::vector<std::wstring>{L"Classic Default", L"Drafting", L"Modeling"}));
    EXPECT_EQ(ui().GetWorkspaceImpl(CTqString(L"Drafting"))->GetFileName(),
              CTqString(QDir::toNativeSeparators(QDir(first).filePath(QStringLiteral("b.xml")))));
    ASSERT_NE(ui().GetCurrentWorkspace(), nullptr);
    EXPECT_EQ(ui().GetCurrentWorkspace()->GetName(), CTqString(L"Modeling"));
}

TEST_F(WorkspaceManager, LoadFallsBackToTheLowestNameThenToANewClassicWorkspace)
{
    const QString folder = path(QStringLiteral("ws"));
    writeWorkspace(folder, QStringLiteral("x.xml"), "Zeta");
    writeWorkspace(folder, QStringLiteral("y.xml"), "Beta");
    profile().GetSystemFiles()->SetWorkspacePath({CTqString(folder + QLatin1Char('/'))});
    profile().SetCurrentWorkspace(CTqString(L"Unknown"));
    ui().LoadWorkspaces();
    ASSERT_NE(ui().GetCurrentWorkspace(), nullptr);
    EXPECT_EQ(ui().GetCurrentWorkspace()->GetName(), CTqString(L"Beta"));
    EXPECT_EQ(profileWorkspace(), CTqString(L"Beta"));

    ui().ClearWorkspaces();
    profile().GetSystemFiles()->SetWorkspacePath({CTqString(path(QStringLiteral("empty/")))});
    ui().LoadWorkspaces();
    ASSERT_NE(ui().GetCurrentWorkspace(), nullptr);
    EXPECT_EQ(ui().GetCurrentWorkspace()->GetName(), CTqString(L"Classic Default"));
    EXPECT_EQ(ui().GetWorkspace(CTqString(L"Classic Default")), ui().GetCurrentWorkspace());
    EXPECT_EQ(profileWorkspace(), CTqString(L"Classic Default"));
}

TEST_F(WorkspaceManager, ADamagedFileIsNamedAndItsBackupOrAnotherWorkspaceTakesItsPlace)
{
    QByteArray deep;
    for (int i = 0; i < 200000; ++i)
        deep += "<w>";
    QByteArray noise;
    for (int i = 0; i < 400; ++i)
        noise += char((i * 151 + 7) % 256);
    const QByteArray sound = "<workspace><workspace><name workspace_name=\"Mine\"/>"
                             "</workspace></workspace>";
    struct Case
    {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"truncated", sound.left(sound.size() / 2)},
        {"random bytes", noise},
        {"broken nesting", "<workspace><workspace><name></workspace></name></workspace>"},
        {"200,000 levels deep", deep},
        {"another kind of XML", "<profile><workspace/></profile>"},
    };
    const QString folder = path(QStringLiteral("ws"));
    const QString file = QDir(folder).filePath(QStringLiteral("mine.xml"));
    for (const Case& c : cases)
    {
        for (const bool withBackUp : {false, true})
        {
            SCOPED_TRACE(std::string(c.name) + (withBackUp ? ", with a backup" : ""));
            ui().ClearWorkspaces();
            QDir(folder).removeRecursively();
            writeWorkspace(folder, QStringLiteral("other.xml"), "Other");
            if (withBackUp)
                writeWorkspace(folder, QStringLiteral("mine.bak"), "Mine");
            write(file, c.bytes);
            profile().GetSystemFiles()->SetWorkspacePath({CTqString(folder + QLatin1Char('/'))});
            profile().SetCurrentWorkspace(CTqString(L"Mine"));
            standin::CallLog::clear();

            ui().LoadWorkspaces();
            const std::vector<std::string> boxes = standin::CallLog::take("kernel");
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_NE(boxes[0].find(QDir::toNativeSeparators(file).toStdString()),
                      std::string::npos)
                << boxes[0];
            ASSERT_NE(ui().GetCurrentWorkspace(), nullptr);
            const QStringList kept =
                QDir(folder).entryList({QStringLiteral("mine.xml.corrupt-*")}, QDir::Files);
            if (withBackUp)
            {
                // Read from the backup, written back over the damaged file at the end;
                // the damaged bytes are kept beside it.
                EXPECT_NE(boxes[0].find("mine.bak"), std::string::npos) << boxes[0];
                EXPECT_EQ(ui().GetCurrentWorkspace()->GetName(), CTqString(L"Mine"));
                ASSERT_EQ(kept.size(), 1) << kept.join(QLatin1Char(' ')).toStdString();
                QFile copy(QDir(folder).filePath(kept.front()));
                ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
                EXPECT_EQ(copy.readAll(), c.bytes);
                ui().SaveWorkspaces();
                CTqUIWorkspaceImpl reread{CTqString(), CTqString(file)};
                EXPECT_TRUE(reread.Load());
                EXPECT_EQ(reread.GetName(), CTqString(L"Mine"));
            }
            else
            {
                // Left out and left alone: the other workspace is current.
                EXPECT_NE(boxes[0].find("\"Other\""), std::string::npos) << boxes[0];
                EXPECT_EQ(names(), (std::vector<std::wstring>{L"Other"}));
                EXPECT_TRUE(kept.isEmpty());
                ui().SaveWorkspaces();
                QFile damaged(file);
                ASSERT_TRUE(damaged.open(QIODevice::ReadOnly));
                EXPECT_EQ(damaged.readAll(), c.bytes);
            }
        }
    }
}

TEST_F(WorkspaceManager, RemovingTheGroupsEmptiesTheWorkspacesToolbars)
{
    CTqUIGroupImpl* group = addGroup(L"ACAD", {L"TB_DRAW"});
    CTqUIWorkspaceImpl* workspace = ui().CreateWorkspace(CTqString(L"W"), CTqString());
    ASSERT_TRUE(ui().AddWorkspace(workspace));
    workspace->AddToolbar(TqUIGroupToolbars(group)[0]);
    ui().SetStartUpWorkspace(
        std::make_unique<CTqUIWorkspaceImpl>(CTqString(L"StartUP"), CTqString()));
    ui().GetStartUpWorkspace()->AddToolbar(TqUIGroupToolbars(group)[0]);
    ui().RemoveAllGroups();
    EXPECT_TRUE(workspace->GetToolbars().empty());
    EXPECT_TRUE(ui().GetStartUpWorkspace()->GetToolbars().empty());
}

TEST_F(WorkspaceManager, SaveWorkspacesRewritesEachFile)
{
    const QString folder = path(QStringLiteral("ws"));
    writeWorkspace(folder, QStringLiteral("w.xml"), "Mine");
    profile().GetSystemFiles()->SetWorkspacePath({CTqString(folder + QLatin1Char('/'))});
    ui().LoadWorkspaces();
    ui().GetWorkspace(CTqString(L"Mine"))->SetDescription(CTqString(L"changed"));
    ui().SaveWorkspaces();
    EXPECT_TRUE(
        read(QDir(folder).filePath(QStringLiteral("w.xml"))).contains("description=\"changed\""));
}

} // namespace
