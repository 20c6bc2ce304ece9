// Legacy menu, icon-menu and palette files loaded at the command line with MENULOAD: each
// becomes a customisation group kept as a group file beside it; other files are refused.
// A loaded menu's pull-down menu, tool bars and shortcut keys reach the window at once and
// are there again after a restart.

#include "E2eSession.h"

#include <QDir>
#include <QDirIterator>

using namespace e2etest;

namespace
{

class LegacyMenuLoadRun : public ProgramRun
{
protected:
    QByteArray readAll(const QString& name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The reports of one probed run on the drawing, each as its lines.
    std::vector<QStringList> look(const QString& steps)
    {
        QFile::remove(probeReportPath());
        EXPECT_TRUE(runProbed(steps, {path(QStringLiteral("plan.dxf"))})) << output();
        std::vector<QStringList> reports;
        for (const QString& report : probeReport().split(QStringLiteral("end of report")))
            reports.push_back(report.split(QLatin1Char('\n'), Qt::SkipEmptyParts));
        return reports;
    }
    // The lines of a report that begin so, without that beginning.
    static QStringList linesOf(const QStringList& report, const QString& start)
    {
        QStringList found;
        for (const QString& line : report)
            if (line.startsWith(start))
                found << line.mid(start.size());
        return found;
    }
};

TEST_F(LegacyMenuLoadRun, MenuIconMenuAndPaletteFilesBecomeGroups)
{
    writeScript(QStringLiteral("oldmenu.mnu"),
                {QStringLiteral("***MENUGROUP=OLDMENU"), QStringLiteral("***POP1"),
                 QStringLiteral("ID_MnOld [&Old]"), QStringLiteral("ID_OldLine [Line]^C^C_LINE"),
                 QStringLiteral("***AUX1"), QStringLiteral(";"), QStringLiteral("")});
    writeScript(QStringLiteral("pictures.mni"),
                {QStringLiteral("ICONMENU"), QStringLiteral("MENUNAME \"shapes\""),
                 QStringLiteral("BEGIN"), QStringLiteral("MENUITEM \"Box\", lib(box), ^C^C_BOX"),
                 QStringLiteral("END")});
    writeScript(QStringLiteral("tools.mnp"),
                {QStringLiteral("SETTINGS"), QStringLiteral("CAPTION \"Old tools\""),
                 QStringLiteral("END"), QStringLiteral(""), QStringLiteral("BUTTONS"),
                 QStringLiteral("TEXTBUTTON = \"Circle\", [x]^C^C_CIRCLE"), QStringLiteral("END")});
    writeScript(QStringLiteral("notes.txt"), {QStringLiteral("***POP1")});
    writeScript(QStringLiteral("load.scr"),
                {QStringLiteral("MENULOAD"), path(QStringLiteral("oldmenu.mnu")),
                 QStringLiteral("MENULOAD"), path(QStringLiteral("pictures.mni")),
                 QStringLiteral("MENULOAD"), path(QStringLiteral("tools.mnp")),
                 QStringLiteral("MENULOAD"), path(QStringLiteral("notes.txt")),
                 QStringLiteral("QUIT")});
    // The file that is no menu fails the run, after the script has gone on to its end.
    EXPECT_FALSE(run({QStringLiteral("-b"), path(QStringLiteral("load.scr"))}));
    const std::string said = output();
    EXPECT_EQ(m_process.exitCode(), 1) << said;
    EXPECT_NE(said.find("notes.txt is not a menu file"), std::string::npos) << said;

    const QByteArray menu = readAll(QStringLiteral("oldmenu.xml"));
    EXPECT_TRUE(menu.contains("name=\"OLDMENU\"")) << menu.toStdString();
    EXPECT_TRUE(menu.contains("ID_OldLine"));
    EXPECT_TRUE(menu.contains("Button Macro 1"));
    const QByteArray pictures = readAll(QStringLiteral("pictures.xml"));
    EXPECT_TRUE(pictures.contains("lib.ilb")) << pictures.toStdString();
    const QByteArray tools = readAll(QStringLiteral("tools.xml"));
    EXPECT_TRUE(tools.contains("Old tools")) << tools.toStdString();
    EXPECT_TRUE(tools.contains("ID_MNP_Old tools_"));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("notes.xml"))));
}

// A menu file whose group is loaded already, in this run or kept from the last one, is
// not read again: the person is told so and how to read it again, and then can.
TEST_F(LegacyMenuLoadRun, AMenuWhoseGroupIsLoadedAlreadySaysSoAndHowToReadItAgain)
{
    const QString menu = path(QStringLiteral("oldmenu.mnu"));
    writeScript(QStringLiteral("oldmenu.mnu"),
                {QStringLiteral("***MENUGROUP=OLDMENU"), QStringLiteral("***POP1"),
                 QStringLiteral("ID_MnOld [&Old]"), QStringLiteral("ID_OldLine [Line]^C^C_LINE"),
                 QStringLiteral("")});
    const std::string loadedAlready =
        QStringLiteral("Customization group OLDMENU of %1 is loaded already and was not read "
                       "again. To read it again, unload the group first: (palunload \"OLDMENU\").")
            .arg(menu)
            .toStdString();
    writeScript(QStringLiteral("twice.scr"), {QStringLiteral("MENULOAD"), menu, QStringLiteral("MENULOAD"),
                                              menu, QStringLiteral("QUIT")});
    // The second load loaded nothing: the run says why and ends with code 1.
    EXPECT_FALSE(run({QStringLiteral("-b"), path(QStringLiteral("twice.scr"))}));
    std::string said = output();
    EXPECT_EQ(m_process.exitCode(), 1) << said;
    EXPECT_NE(said.find(loadedAlready), std::string::npos) << said;
    EXPECT_EQ(said.find("Nothing was loaded"), std::string::npos) << said;

    // Kept from the last run, it is loaded already at the start; unloaded, it loads.
    writeScript(QStringLiteral("again.scr"),
                {QStringLiteral("MENULOAD"), menu, QStringLiteral("(palunload \"OLDMENU\")"),
                 QStringLiteral("MENULOAD"), menu, QStringLiteral("QUIT")});
    EXPECT_FALSE(run({QStringLiteral("-b"), path(QStringLiteral("again.scr"))}));
    said = output();
    const std::size_t refused = said.find(loadedAlready);
    ASSERT_NE(refused, std::string::npos) << said;
    const std::size_t reloaded = said.find("Customization group OLDMENU is loaded from " + menu.toStdString());
    ASSERT_NE(reloaded, std::string::npos) << said;
    EXPECT_GT(reloaded, refused) << said;
}

TEST_F(LegacyMenuLoadRun, ALoadedMenuShowsItsMenuToolBarsAndKeysNowAndAfterARestart)
{
    writeEmptyDrawing(QStringLiteral("plan.dxf"));
    writeScript(
        QStringLiteral("old.mnu"),
        {QStringLiteral("***MENUGROUP=OLDMENU"), QStringLiteral("***POP1"),
         QStringLiteral("**OLDPOP"), QStringLiteral("ID_MnOld [&Old]"),
         QStringLiteral("ID_OldLine [Line]^C^C_LINE"),
         QStringLiteral("ID_OldCircle [Circle]^C^C_CIRCLE"), QStringLiteral("***TOOLBARS"),
         QStringLiteral("**OLD_TOOLS"),
         QStringLiteral("ID_TbOld [_Toolbar(\"Old tools\", _Floating, _Show, 300, 200, 1)]"),
         QStringLiteral(
             "ID_OldLine [_Button(\"Line\", \"ICON_16_LINE\", \"ICON_32_LINE\")]^C^C_LINE"),
         QStringLiteral("**OLD_HIDDEN"),
         QStringLiteral("ID_TbHidden [_Toolbar(\"Old hidden\", _Floating, _Hide, 100, 100, 1)]"),
         QStringLiteral(
             "ID_OldCircle [_Button(\"Circle\", \"ICON_16_CIR\", \"ICON_32_CIR\")]^C^C_CIRCLE"),
         QStringLiteral("***ACCELERATORS"), QStringLiteral("ID_OldLine [CONTROL+\"Q\"]"),
         QStringLiteral("[SHIFT+\"F9\"]^C^C_CIRCLE")});
    const QStringList menus = {
        QStringLiteral("File"),   QStringLiteral("Edit"),   QStringLiteral("View"),
        QStringLiteral("Draw"),   QStringLiteral("Modify"), QStringLiteral("Tools"),
        QStringLiteral("Window"), QStringLiteral("Old"),    QStringLiteral("Help")};
    const auto expectShown = [&](const QStringList& report, const char* when)
    {
        SCOPED_TRACE(when);
        EXPECT_EQ(linesOf(report, QStringLiteral("menu ")), menus)
            << report.join('\n').toStdString();
        const QStringList bars = linesOf(report, QStringLiteral("toolbar "));
        const QStringList shown = bars.filter(QStringLiteral("Old tools visible=1 "));
        ASSERT_EQ(shown.size(), 1) << bars.join('\n').toStdString();
        EXPECT_TRUE(shown.front().endsWith(QStringLiteral("buttons=Line")))
            << shown.front().toStdString();
        EXPECT_TRUE(bars.filter(QStringLiteral("Old hidden visible=1")).isEmpty());
    };

    std::vector<QStringList> reports =
        look(QStringLiteral("type:MENULOAD;type:%1;wait;report;key:Shift+F9;wait;report;"
                            "key:Escape;wait;close")
                 .arg(path(QStringLiteral("old.mnu"))));
    ASSERT_GE(reports.size(), 2u) << output();
    expectShown(reports[0], "loaded");
    EXPECT_TRUE(reports[0].join('\n').contains(
        QStringLiteral("Customization group OLDMENU is loaded from %1: 1 menus, 2 tool bars")
            .arg(path(QStringLiteral("old.mnu")))));
    EXPECT_TRUE(linesOf(reports[1], QStringLiteral("command "))
                    .join('\n')
                    .contains(QStringLiteral("Specify center point for circle")))
        << reports[1].join('\n').toStdString();

    // The next start shows them again, and the keys answer.
    reports = look(QStringLiteral("report;key:Ctrl+Q;wait;report;key:Escape;wait;close"));
    ASSERT_GE(reports.size(), 2u) << output();
    expectShown(reports[0], "after a restart");
    EXPECT_TRUE(linesOf(reports[1], QStringLiteral("command "))
                    .join('\n')
                    .contains(QStringLiteral("Specify first point")))
        << reports[1].join('\n').toStdString();
    const QByteArray group = readAll(QStringLiteral("old.xml"));
    EXPECT_TRUE(group.contains("accelerator=\"Ctrl+Q\"")) << group.toStdString();
    EXPECT_TRUE(group.contains("accelerator=\"Shift+F9\""));
}

TEST_F(LegacyMenuLoadRun, AMenuWithoutTagsComesBackAfterARestartAndItsButtonRunsItsOwnMacro)
{
    writeEmptyDrawing(QStringLiteral("plan.dxf"));
    // The pull-down's head has no tag; the button shares its tag with a pull-down entry.
    writeScript(QStringLiteral("tools2.mnu"),
                {QStringLiteral("***MENUGROUP=TOOLS2"), QStringLiteral("***POP1"),
                 QStringLiteral("[&Tools2]"), QStringLiteral("ID_L [Line here]^C^C_LINE"),
                 QStringLiteral("***TOOLBARS"), QStringLiteral("**TB_OWN"),
                 QStringLiteral("[_Toolbar(\"Own tools\", _Floating, _Show, 300, 200, 1)]"),
                 QStringLiteral("ID_L [_Button(\"Own button\", \"RCDATA_16_LINE\", "
                                "\"RCDATA_32_LINE\")]^C^C_CIRCLE")});
    const auto expectShown = [&](const QStringList& report, const char* when)
    {
        SCOPED_TRACE(when);
        const QStringList menus = linesOf(report, QStringLiteral("menu "));
        EXPECT_EQ(menus.mid(menus.size() - 2),
                  (QStringList{QStringLiteral("Tools2"), QStringLiteral("Help")}))
            << report.join('\n').toStdString();
        EXPECT_EQ(linesOf(report, QStringLiteral("toolbar "))
                      .filter(QStringLiteral("Own tools visible=1 "))
                      .size(),
                  1)
            << report.join('\n').toStdString();
    };
    const auto commandOf = [](const QStringList& report)
    { return linesOf(report, QStringLiteral("command ")).join('\n'); };

    std::vector<QStringList> reports =
        look(QStringLiteral("type:FILEDIA;type:0;type:MENULOAD;type:%1;wait;report;"
                            "button:Own button;wait;report;key:Escape;wait;menu:Tools2/Line here;"
                            "wait;report;key:Escape;wait;close")
                 .arg(path(QStringLiteral("tools2.mnu"))));
    ASSERT_GE(reports.size(), 3u) << output();
    expectShown(reports[0], "loaded");
    EXPECT_TRUE(commandOf(reports[1]).contains(QStringLiteral("Specify center point for circle")))
        << commandOf(reports[1]).toStdString();
    EXPECT_TRUE(commandOf(reports[2]).contains(QStringLiteral("Specify first point")))
        << commandOf(reports[2]).toStdString();

    reports = look(QStringLiteral("report;menu:Tools2/Line here;wait;report;key:Escape;wait;close"));
    ASSERT_GE(reports.size(), 2u) << output();
    expectShown(reports[0], "after a restart");
    EXPECT_TRUE(commandOf(reports[1]).contains(QStringLiteral("Specify first point")))
        << commandOf(reports[1]).toStdString();
    // The head's id comes from the group and the section, the same at every conversion.
    EXPECT_TRUE(readAll(QStringLiteral("tools2.xml")).contains("UID=\"ID_TOOLS2_POP1\""));
}

TEST_F(LegacyMenuLoadRun, AMenuNestedDeeperThanAGroupFileHoldsIsRefusedAndNotKept)
{
    QStringList lines = {QStringLiteral("***MENUGROUP=DEEP"), QStringLiteral("***POP1"),
                         QStringLiteral("[Top]")};
    for (int i = 0; i < 2000; ++i)
        lines << QStringLiteral("[->x]");
    writeScript(QStringLiteral("deep.mnu"), lines);
    writeScript(QStringLiteral("load.scr"),
                {QStringLiteral("MENULOAD"), path(QStringLiteral("deep.mnu")),
                 QStringLiteral("QUIT")});
    run({QStringLiteral("-b"), path(QStringLiteral("load.scr"))});
    const std::string said = output();
    // Named with its file and the line of the first entry too deep: 252 levels fit.
    EXPECT_NE(said.find("deep.mnu is not loaded"), std::string::npos) << said;
    EXPECT_NE(said.find("at line 256"), std::string::npos) << said;
    EXPECT_NE(said.find("Nothing was loaded from"), std::string::npos) << said;
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("deep.xml"))));
    // Nothing names the file for the next start.
    QDirIterator it(m_scratch.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
    {
        const QString file = it.next();
        if (file.endsWith(QLatin1String(".xml")))
            EXPECT_FALSE(readAll(QDir(m_scratch.path()).relativeFilePath(file)).contains("deep.mnu"))
                << file.toStdString();
    }
}

} // namespace
