// A foreign CUI file brought in at the command line: its workspaces are kept in the
// user's workspace folder (a name that would climb out of it is refused), and its
// temporary override keys answer their keys at once.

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
