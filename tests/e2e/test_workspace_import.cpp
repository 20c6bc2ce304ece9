// A foreign CUI file brought in at the command line: its workspaces are kept in the
// user's workspace folder (a name that would climb out of it is refused), and its
// temporary override keys answer their keys at once. A damaged workspace file of that
// folder is named at the start and replaced by its backup.

#include "E2eSession.h"

#include <QDirIterator>

using namespace e2etest;

namespace
{

class WorkspaceImportRun : public ProgramRun
{
protected:
    // The files below the scratch home whose name is that, outside the shipped files.
    QStringList filesNamed(const QString& name) const
    {
        QStringList found;
        QDirIterator it(m_scratch.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
        {
            const QString file = it.next();
            if (QFileInfo(file).fileName() == name && !file.contains(QLatin1String("/Default Files/")))
                found << file;
        }
        return found;
    }
};

TEST_F(WorkspaceImportRun, CUIWorkspacesAreImportedAndKeptInTheWorkspaceFolder)
{
    writeScript(QStringLiteral("foreign.cui"),
                {QStringLiteral("<CustSection><MenuGroup Name=\"Foreign\"/><WorkspaceRoot>"),
                 QStringLiteral("<Workspace><Name>Imported</Name><WSPopRoot>"),
                 QStringLiteral("<WSPop MenuGroup=\"VIREOQT\" pUID=\"ID_MnDraw\"/>"),
                 QStringLiteral("<WSPop MenuGroup=\"Foreign\" pUID=\"ID_MnEdit\"/></WSPopRoot>"),
                 QStringLiteral("<WSToolbarRoot><WSToolbar MenuGroup=\"VIREOQT\" pUID=\"ID_TbDraw\"/>"),
                 QStringLiteral("</WSToolbarRoot></Workspace>"),
                 QStringLiteral("<Workspace><Name>../Escaped</Name></Workspace>"),
                 QStringLiteral("</WorkspaceRoot></CustSection>")});
    writeScript(QStringLiteral("import.scr"),
                {QStringLiteral("CUIIMPORT"), path(QStringLiteral("foreign.cui")),
                 QStringLiteral("WSCURRENT"), QStringLiteral("Imported"), QStringLiteral("QUIT")});
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("import.scr"))})) << output();

    const QStringList imported = filesNamed(QStringLiteral("Imported.xml"));
    ASSERT_EQ(imported.size(), 1) << output();
    EXPECT_TRUE(imported.front().contains(QLatin1String("/Workspace/"))) << imported.front().toStdString();
    QFile file(imported.front());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    EXPECT_TRUE(content.contains("uid=\"ID_MnDraw\"")) << content.toStdString();
    EXPECT_TRUE(content.contains("uid=\"ID_TbDraw\""));
    // The group named in the file is not loaded: nothing of it is shown or written.
    EXPECT_FALSE(content.contains("ID_MnEdit"));
    EXPECT_TRUE(filesNamed(QStringLiteral("Escaped.xml")).isEmpty());
}

// A damaged workspace file is named at the start, its backup takes its place, and the
// damaged bytes are kept beside it.
TEST_F(WorkspaceImportRun, ADamagedWorkspaceFileIsNamedAndItsBackupUsed)
{
    writeScript(QStringLiteral("quit.scr"), {QStringLiteral("QUIT")});
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("quit.scr"))})) << output();
    const QStringList files = filesNamed(QStringLiteral("Classic Default.xml"));
    ASSERT_EQ(files.size(), 1) << output();
    const QString file = files.front();
    QFile sound(file);
    ASSERT_TRUE(sound.open(QIODevice::ReadOnly));
    const QByteArray bytes = sound.readAll();
    sound.close();
    const QByteArray damaged = bytes.left(bytes.size() / 2);
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(damaged);
    }

    const QString saved = path(QStringLiteral("saved.dxf"));
    writeScript(QStringLiteral("save.scr"),
                {QStringLiteral("FILEDIA"), QStringLiteral("0"), QStringLiteral("_SAVEAS"), saved,
                 QStringLiteral("QUIT")});
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("save.scr"))})) << output();
    const std::string said = output();
    EXPECT_NE(said.find("The workspace file \"" + file.toStdString() + "\" could not be read"),
              std::string::npos)
        << said;
    EXPECT_NE(said.find("Classic Default.bak"), std::string::npos) << said;
    EXPECT_TRUE(QFileInfo::exists(saved));
    const QStringList kept = QFileInfo(file).dir().entryList(
        {QStringLiteral("Classic Default.xml.corrupt-*")}, QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    QFile copy(QFileInfo(file).dir().filePath(kept.front()));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), damaged);
    // Written back whole at the end: the next start reads it without a word.
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("quit.scr"))})) << output();
    EXPECT_EQ(output().find("could not be read"), std::string::npos);
}

TEST_F(WorkspaceImportRun, AnImportedOverrideKeyRunsItsMacroWhenPressed)
{
    writeEmptyDrawing(QStringLiteral("empty.dxf"));
    writeScript(
        QStringLiteral("keys.cui"),
        {QStringLiteral("<CustSection><MenuGroup Name=\"Keys\"><MacroGroup Name=\"Keys\">"),
         QStringLiteral("<MenuMacro UID=\"ID_KeyCircle\"><Macro><Name>Circle</Name>"),
         QStringLiteral("<Command>^C^C_CIRCLE</Command></Macro></MenuMacro></MacroGroup>"),
         QStringLiteral("<MenuRoot><OverrideRoot><Override><Name>Circle</Name><Key Code=\"7B\"/>"),
         QStringLiteral("<OverrideItem KeyState=\"down\"><MenuItem>"),
         QStringLiteral("<MacroRef MenuMacroID=\"ID_KeyCircle\"/></MenuItem></OverrideItem>"),
         QStringLiteral("</Override></OverrideRoot></MenuRoot></MenuGroup></CustSection>")});
    EXPECT_TRUE(runProbed(
        QStringLiteral("key:F12;wait;report;key:Escape;type:CUIIMPORT;type:%1;wait;key:F12;"
                       "wait;report;key:Escape;wait;close")
            .arg(path(QStringLiteral("keys.cui"))),
        {path(QStringLiteral("empty.dxf"))}))
        << output();
    ASSERT_TRUE(QFile::exists(probeReportPath())) << output();
    const QStringList reports = probeReport().split(QStringLiteral("end of report"));
    ASSERT_GE(reports.size(), 2);
    const QString prompt = QStringLiteral("Specify center point for circle");
    // F12 means nothing before the import, and starts the circle after it.
    EXPECT_FALSE(reports[0].contains(prompt)) << reports[0].toStdString();
    EXPECT_TRUE(reports[1].contains(prompt)) << reports[1].toStdString();
}

} // namespace
