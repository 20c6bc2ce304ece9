// A foreign CUI file brought in at the command line: its workspaces are kept in the
// user's workspace folder (a name that would climb out of it is refused), and its
// temporary override keys answer their keys at once. Its group, and that of a zipped
// package, is kept with the user's customisation: its menu, the tool bars it shows and
// its shortcut keys reach the window at once and are there again after a restart. A
// damaged workspace file of that folder is named at the start and replaced by its backup;
// a damaged proxy settings file is named and kept. A package that cannot be read imports
// nothing.

#include "E2eSession.h"

#include "../support/StoredZip.h"

#include <QDirIterator>

using namespace e2etest;

namespace
{

class WorkspaceImportRun : public ProgramRun
{
protected:
    // The reports of one probed run on an empty drawing, each as its lines.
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
    // A CUI document of one group "name": a menu-bar menu, a tool bar shown and one
    // hidden, and F3 as the shortcut key of a circle.
    static QByteArray foreignGroup(const QString& name)
    {
        return QStringLiteral(
                   "<CustSection><MenuGroup Name=\"%1\"><MacroGroup Name=\"%1\">"
                   "<MenuMacro UID=\"ID_%1Circle\"><Macro><Name>Circle</Name>"
                   "<Command>^C^C_CIRCLE</Command></Macro></MenuMacro>"
                   "<MenuMacro UID=\"ID_%1Line\"><Macro><Name>Line</Name>"
                   "<Command>^C^C_LINE</Command></Macro></MenuMacro></MacroGroup>"
                   "<MenuRoot><PopMenuRoot><PopMenu UID=\"POP_%1\"><Alias>POP1</Alias>"
                   "<Name>%1</Name><PopMenuItem><MenuItem><MacroRef MenuMacroID=\"ID_%1Line\"/>"
                   "</MenuItem></PopMenuItem></PopMenu></PopMenuRoot><ToolbarRoot>"
                   "<Toolbar ToolbarOrient=\"floating\" ToolbarVisible=\"show\" xval=\"300\" "
                   "yval=\"200\" rows=\"1\" UID=\"TB_%1\"><Name>%1 tools</Name>"
                   "<ToolbarButton UID=\"TBB_%1\"><Name>Circle</Name>"
                   "<MacroRef MenuMacroID=\"ID_%1Circle\"/></ToolbarButton></Toolbar>"
                   "<Toolbar ToolbarOrient=\"floating\" ToolbarVisible=\"hide\" UID=\"TH_%1\">"
                   "<Name>%1 hidden</Name><ToolbarButton UID=\"THB_%1\"><Name>Line</Name>"
                   "<MacroRef MenuMacroID=\"ID_%1Line\"/></ToolbarButton></Toolbar>"
                   "</ToolbarRoot><AcceleratorRoot><MenuAccelerator UID=\"ACC_%1\"><Accelerator>"
                   "<KeyCombo accKeys=\"NONE\" VirtualChar=\"F3\" bUseVirtual=\"true\"/>"
                   "<MenuItem><MacroRef MenuMacroID=\"ID_%1Circle\"/></MenuItem></Accelerator>"
                   "</MenuAccelerator></AcceleratorRoot></MenuRoot></MenuGroup></CustSection>")
            .arg(name)
            .toUtf8();
    }
    // Imports the file, shows what the window has, presses F3, and starts again: the
    // group's menu sits before Help, its shown tool bar shows and F3 draws a circle both
    // times.
    void importAndRestart(const QString& file, const QString& group)
    {
        writeEmptyDrawing(QStringLiteral("plan.dxf"));
        const auto expectShown = [&](const std::vector<QStringList>& reports, const char* when)
        {
            SCOPED_TRACE(when);
            ASSERT_GE(reports.size(), 2u) << output();
            const QStringList menus = linesOf(reports[0], QStringLiteral("menu "));
            EXPECT_EQ(menus.mid(menus.size() - 2), (QStringList{group, QStringLiteral("Help")}))
                << menus.join('\n').toStdString();
            const QStringList bars = linesOf(reports[0], QStringLiteral("toolbar "));
            EXPECT_EQ(bars.filter(group + QStringLiteral(" tools visible=1 ")).size(), 1)
                << bars.join('\n').toStdString();
            EXPECT_TRUE(bars.filter(group + QStringLiteral(" hidden visible=1")).isEmpty());
            EXPECT_TRUE(linesOf(reports[1], QStringLiteral("command "))
                            .join('\n')
                            .contains(QStringLiteral("Specify center point for circle")))
                << reports[1].join('\n').toStdString();
        };
        std::vector<QStringList> reports =
            look(QStringLiteral("type:CUIIMPORT;type:%1;wait;report;key:F3;wait;report;key:Escape;"
                                "wait;close")
                     .arg(path(file)));
        expectShown(reports, "imported");
        if (!reports.empty())
            EXPECT_TRUE(reports[0].join('\n').contains(
                QStringLiteral("Customization group %1 is loaded from %2: 1 menus, 2 tool bars")
                    .arg(group, path(file))))
                << reports[0].join('\n').toStdString();
        expectShown(look(QStringLiteral("report;key:F3;wait;report;key:Escape;wait;close")),
                    "after a restart");
    }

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

TEST_F(WorkspaceImportRun, ACuiFileIsKeptAndShowsItsMenuToolBarAndKeys)
{
    QFile file(path(QStringLiteral("foreign.cui")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(foreignGroup(QStringLiteral("Foreign")));
    file.close();
    importAndRestart(QStringLiteral("foreign.cui"), QStringLiteral("Foreign"));
    // Kept as a group file beside it, listed with the user's partial files.
    QFile kept(path(QStringLiteral("foreign.xml")));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_TRUE(kept.readAll().contains("name=\"Foreign\""));
    bool listed = false;
    for (const QString& main : filesNamed(QStringLiteral("application.xml")))
    {
        QFile customization(main);
        listed =
            listed || (customization.open(QIODevice::ReadOnly) &&
                       customization.readAll().contains(
                           ("file_name=\"" + path(QStringLiteral("foreign.xml")) + "\"").toUtf8()));
    }
    EXPECT_TRUE(listed);
}

TEST_F(WorkspaceImportRun, AZippedPackageShowsItsMenuToolBarAndKeys)
{
    QFile file(path(QStringLiteral("packed.cuix")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(storedzip::Archive({{"Packed.cui", foreignGroup(QStringLiteral("Packed"))}}));
    file.close();
    importAndRestart(QStringLiteral("packed.cuix"), QStringLiteral("Packed"));
}

// A package that is no readable archive, or whose CUI files cannot be read (one nested
// far past every reader's limit among them), is no import: the command says nothing was
// imported, and no group is added or written.
TEST_F(WorkspaceImportRun, APackageThatCannotBeReadImportsNothing)
{
    struct Case
    {
        const char* file;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"garbage.cuix", "not an archive at all"},
        {"nested.cuix",
         storedzip::Archive({{"Deep.cui", "<CustSection><MenuGroup Name=\"Deep\">" +
                                              QByteArray("<a>").repeated(200000)}})},
        {"empty.cuix", storedzip::Archive({{"notes.txt", "nothing to import"}})},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        const QString file = path(QString::fromLatin1(c.file));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(c.bytes);
        out.close();
        writeScript(QStringLiteral("import.scr"),
                    {QStringLiteral("CUIIMPORT"), file, QStringLiteral("QUIT")});
        run({QStringLiteral("-b"), path(QStringLiteral("import.scr"))});
        const std::string said = output();
        EXPECT_NE(said.find("Nothing was imported from " + file.toStdString()), std::string::npos)
            << said;
        EXPECT_EQ(said.find(" is imported"), std::string::npos) << said;
        EXPECT_EQ(said.find("Customization group"), std::string::npos) << said;
        const QString base = QFileInfo(file).completeBaseName();
        EXPECT_TRUE(filesNamed(base + QStringLiteral(".xml")).isEmpty());
        EXPECT_TRUE(filesNamed(base + QStringLiteral("-2.xml")).isEmpty());
    }
}

// A file whose group is loaded already is not read again, and the person is told why and
// how to read it again; unloaded, it imports again. The same for a package and for
// MENULOAD of a package, which names the command that reads it.
TEST_F(WorkspaceImportRun, AGroupLoadedAlreadyIsNamedWithTheWayToReadItAgain)
{
    QFile plain(path(QStringLiteral("again.cui")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write(foreignGroup(QStringLiteral("Again")));
    plain.close();
    QFile packed(path(QStringLiteral("packed.cuix")));
    ASSERT_TRUE(packed.open(QIODevice::WriteOnly));
    packed.write(storedzip::Archive({{"Packed.cui", foreignGroup(QStringLiteral("Packed"))}}));
    packed.close();
    const struct
    {
        const char* file;
        const char* group;
    } cases[] = {{"again.cui", "Again"}, {"packed.cuix", "Packed"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file);
        const QString file = path(QString::fromLatin1(c.file));
        const QString group = QString::fromLatin1(c.group);
        writeScript(QStringLiteral("twice.scr"),
                    {QStringLiteral("CUIIMPORT"), file, QStringLiteral("CUIIMPORT"), file,
                     QStringLiteral("(palunload \"%1\")").arg(group), QStringLiteral("CUIIMPORT"),
                     file, QStringLiteral("MENULOAD"), file, QStringLiteral("QUIT")});
        run({QStringLiteral("-b"), path(QStringLiteral("twice.scr"))});
        const std::string said = output();
        const std::string loaded =
            QStringLiteral("Customization group %1 of %2 is loaded already and was not read "
                           "again. To read it again, unload the group first: (palunload \"%1\").")
                .arg(group, file)
                .toStdString();
        const std::size_t refused = said.find(loaded);
        ASSERT_NE(refused, std::string::npos) << said;
        EXPECT_EQ(said.find(loaded, refused + 1), std::string::npos) << "only the second import";
        EXPECT_EQ(said.find("Nothing was imported"), std::string::npos) << said;
        // Unloaded, the file imports again.
        const std::size_t imported = said.rfind((file + QStringLiteral(" is imported.")).toStdString());
        ASSERT_NE(imported, std::string::npos) << said;
        EXPECT_GT(imported, refused) << said;
        EXPECT_NE(said.find((file + QStringLiteral(" is a customization file, not a menu file: "
                                                   "CUIIMPORT loads it."))
                                .toStdString()),
                  std::string::npos)
            << said;
    }
}

// The workspace the start switch names becomes current and stays so; a name that no
// workspace has is told, and the current one stays.
TEST_F(WorkspaceImportRun, TheStartSwitchMakesTheNamedWorkspaceCurrent)
{
    writeScript(QStringLiteral("foreign.cui"),
                {QStringLiteral("<CustSection><WorkspaceRoot><Workspace><Name>Imported</Name>"),
                 QStringLiteral("<WSPopRoot><WSPop MenuGroup=\"VIREOQT\" pUID=\"ID_MnDraw\"/>"),
                 QStringLiteral("</WSPopRoot></Workspace></WorkspaceRoot></CustSection>")});
    writeScript(QStringLiteral("import.scr"),
                {QStringLiteral("CUIIMPORT"), path(QStringLiteral("foreign.cui")), QStringLiteral("QUIT")});
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("import.scr"))})) << output();

    const QString seen = path(QStringLiteral("workspace.txt"));
    writeScript(QStringLiteral("which.scr"),
                {QStringLiteral("(setq out (open \"%1\" \"w\"))").arg(seen),
                 QStringLiteral("(write-line (getvar \"WSCURRENT\") out)"), QStringLiteral("(close out)"),
                 QStringLiteral("QUIT")});
    const auto current = [&]
    {
        QFile file(seen);
        return file.open(QIODevice::ReadOnly | QIODevice::Text) ? QString::fromUtf8(file.readAll()).trimmed()
                                                               : QString();
    };
    const struct
    {
        const char* name;
        const char* current;
        bool told;
    } cases[] = {
        {"imported", "Imported", false},
        {"Classic Default", "Classic Default", false},
        {"Drafting", "Classic Default", true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        QFile::remove(seen);
        ASSERT_TRUE(run({QStringLiteral("-w"), QString::fromLatin1(c.name), QStringLiteral("-b"),
                         path(QStringLiteral("which.scr"))}))
            << output();
        const std::string said = output();
        EXPECT_EQ(current(), QString::fromLatin1(c.current));
        EXPECT_EQ(said.find("There is no workspace \"" + std::string(c.name) + "\" to start in (-w); "
                            "the workspace \"" + std::string(c.current) + "\" is used.") !=
                      std::string::npos,
                  c.told)
            << said;
    }
    // Without the switch the last one is kept.
    QFile::remove(seen);
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("which.scr"))})) << output();
    EXPECT_EQ(current(), QStringLiteral("Classic Default"));
}

// The proxy settings file, damaged, is named at the start and kept beside itself; the
// settings written at the end then read without a word.
TEST_F(WorkspaceImportRun, ADamagedProxySettingsFileIsNamedAndKept)
{
    writeScript(QStringLiteral("quit.scr"), {QStringLiteral("QUIT")});
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("quit.scr"))})) << output();
    const QStringList files = filesNamed(QStringLiteral("ProxyServerConfig.xml"));
    ASSERT_EQ(files.size(), 1) << output();
    const QString file = files.front();
    const QByteArray damaged = "<proxy_config><type>3</type><host>proxy.example</ho";
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(damaged);
    }

    run({QStringLiteral("-b"), path(QStringLiteral("quit.scr"))});
    const std::string said = output();
    EXPECT_NE(said.find("The proxy settings file \"" + file.toStdString() + "\" could not be read"),
              std::string::npos)
        << said;
    const QStringList kept = QFileInfo(file).dir().entryList(
        {QStringLiteral("ProxyServerConfig.xml.corrupt-*")}, QDir::Files);
    ASSERT_EQ(kept.size(), 1) << said;
    QFile copy(QFileInfo(file).dir().filePath(kept.front()));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), damaged);

    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("quit.scr"))})) << output();
    EXPECT_EQ(output().find("could not be read"), std::string::npos);
}

} // namespace
