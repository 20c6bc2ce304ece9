// The program's first start on a drawing as a user sees it: the command window docked
// at the bottom, the menu bar and the tool bars built from the shipped customisation,
// menu entries and tool-bar buttons that start their commands, the text window on F2,
// the workspace kept from one start to the next, and the shipped files
// copied into the user's folders with their untouched copies beside them.
// A probe library preloaded into the program looks at its windows and acts on them.

#include "E2eSession.h"

#include <QDir>
#include <QDirIterator>

using namespace e2etest;

namespace
{

class FirstStartWindows : public ProgramRun
{
protected:
    void SetUp() override
    {
        ProgramRun::SetUp();
        // A small drawing: a line and a circle.
        writeScript(
            QStringLiteral("plan.dxf"),
            dxf({{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, "AC1009"}, {0, "ENDSEC"}}) +
                dxfEntitiesToEnd(
                    dxfLine() +
                    dxf({{0, "CIRCLE"}, {8, "0"}, {10, "5.0"}, {20, "5.0"}, {40, "3.0"}})));
    }

    // Starts the program on the drawing with the probe doing the steps; the lines the
    // probe wrote.
    QStringList look(const QString& steps, const QString& drawing = QStringLiteral("plan.dxf"))
    {
        QFile::remove(probeReportPath());
        EXPECT_TRUE(runProbed(steps, {path(drawing)})) << output();
        return probeReport().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // The entry lines of the menu list number index (0 the first).
    static QStringList entries(const QStringList& lines, int index)
    {
        QStringList found;
        int current = 0;
        for (const QString& line : lines)
        {
            if (line == QLatin1String("end of entries"))
            {
                if (current++ == index)
                    return found;
                found.clear();
            }
            else if (line.startsWith(QLatin1String("entry ")))
                found << line.mid(6);
        }
        return {};
    }

    // The lines of the report number index (0 the first).
    static QStringList report(const QStringList& lines, int index)
    {
        QStringList found;
        int current = 0;
        for (const QString& line : lines)
        {
            if (line == QLatin1String("end of report"))
            {
                if (current++ == index)
                    return found;
                found.clear();
                continue;
            }
            found << line;
        }
        return {};
    }

    static QString lineStarting(const QStringList& lines, const QString& start)
    {
        for (const QString& line : lines)
            if (line.startsWith(start))
                return line;
        return QString();
    }

    static QString commandText(const QStringList& lines)
    {
        QStringList text;
        for (const QString& line : lines)
            if (line.startsWith(QLatin1String("command ")))
                text << line.mid(8);
        return text.join(QLatin1Char('\n'));
    }

    // The file below the scratch home whose path ends so, or empty.
    QString findFile(const QString& ending) const
    {
        QDirIterator it(m_scratch.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
        {
            const QString file = it.next();
            if (file.endsWith(ending) && !file.contains(QLatin1String("/Default Files/")))
                return file;
        }
        return QString();
    }
};

// The switch that starts the program minimised does so on the first start, when no
// window geometry is kept yet, as on every later one; without it the window shows.
TEST_F(FirstStartWindows, TheMinimisedSwitchHoldsOnEveryStart)
{
    const struct
    {
        const char* label;
        QStringList switches;
        const char* state;
    } starts[] = {{"first start, -i", {QStringLiteral("-i")}, "state minimized=1"},
                  {"a later start, -I", {QStringLiteral("-I")}, "state minimized=1"},
                  {"a later start without it", {}, "state minimized=0 visible=1"}};
    for (const auto& start : starts)
    {
        SCOPED_TRACE(start.label);
        QFile::remove(probeReportPath());
        EXPECT_TRUE(runProbed(QStringLiteral("report;close"),
                              start.switches + QStringList{path(QStringLiteral("plan.dxf"))}))
            << output();
        const QStringList seen =
            report(probeReport().split(QLatin1Char('\n'), Qt::SkipEmptyParts), 0);
        EXPECT_TRUE(lineStarting(seen, QStringLiteral("state ")).startsWith(QLatin1String(start.state)))
            << seen.join(QLatin1Char('\n')).toStdString();
    }
}

TEST_F(FirstStartWindows, ShowTheCommandWindowMenusAndToolBars)
{
    const QStringList lines = look(QStringLiteral("report;close"));
    const QStringList seen = report(lines, 0);
    ASSERT_FALSE(seen.isEmpty()) << lines.join(QLatin1Char('\n')).toStdString() << output();

    EXPECT_TRUE(lineStarting(seen, QStringLiteral("title=")).contains(QLatin1String("plan.dxf")));
    EXPECT_EQ(lineStarting(seen, QStringLiteral("dock CommandWindow ")).section(' ', 2, 3),
              QStringLiteral("visible=1 area=8"));
    // Room for a few history lines above the prompt, not the one-line minimum.
    EXPECT_GE(lineStarting(seen, QStringLiteral("dock CommandWindow "))
                  .section(QLatin1String("height="), 1)
                  .toInt(),
              60);
    EXPECT_TRUE(lineStarting(seen, QStringLiteral("dock PropertyWindow "))
                    .contains(QLatin1String("visible=0")));
    EXPECT_EQ(lineStarting(seen, QStringLiteral("menubar ")), QStringLiteral("menubar visible=1"));
    QStringList menus;
    for (const QString& line : seen)
        if (line.startsWith(QLatin1String("menu ")))
            menus << line.mid(5);
    EXPECT_EQ(menus, QStringList({QStringLiteral("File"), QStringLiteral("Edit"),
                                  QStringLiteral("View"), QStringLiteral("Draw"),
                                  QStringLiteral("Modify"), QStringLiteral("Tools"),
                                  QStringLiteral("Window"), QStringLiteral("Help")}));
    // The docked tool bars show in the tool matrix at the left.
    EXPECT_TRUE(lineStarting(seen, QStringLiteral("dock MatrixToolbarWindow "))
                    .contains(QLatin1String("visible=1")));
    QStringList shownBars;
    for (const QString& line : seen)
        if (line.startsWith(QLatin1String("toolbar ")) &&
            line.contains(QLatin1String(" visible=1 ")))
            shownBars << line.section(QStringLiteral("buttons="), 1);
    EXPECT_TRUE(shownBars.contains(QStringLiteral("Line,Polyline,Circle,Arc,Text")))
        << shownBars.join(QLatin1Char('\n')).toStdString();
    // The fly-out at its end shows the tool it offers first.
    EXPECT_TRUE(shownBars.contains(QStringLiteral("Erase,Copy,Move,Line")));
    EXPECT_TRUE(shownBars.contains(
        QStringLiteral("New,Open...,Save,Undo,Redo,Pan,Zoom Window,Zoom Extents")));
    // The property boxes stand docked above the drawing, beside nothing they could cover.
    EXPECT_EQ(lineStarting(seen, QStringLiteral("toolbar Properties ")).section(' ', 2, 3),
              QStringLiteral("visible=1 area=4"))
        << seen.join(QLatin1Char('\n')).toStdString();
    // The start-up tool bar belongs to the layout without a drawing.
    EXPECT_FALSE(shownBars.contains(QStringLiteral("New,Open...")));
    EXPECT_EQ(lineStarting(seen, QStringLiteral("statusbar ")),
              QStringLiteral("statusbar visible=1"));
    EXPECT_FALSE(commandText(seen).isEmpty());
    // The command that fills the new document is the program's own business.
    EXPECT_FALSE(commandText(seen).contains(QLatin1String("DOCINIT"), Qt::CaseInsensitive))
        << commandText(seen).toStdString();
}

TEST_F(FirstStartWindows, AMenuEntryAndAToolBarButtonStartTheirCommands)
{
    const QStringList lines = look(QStringLiteral(
        "menu:Draw/Circle;wait;report;button:Line;wait;report;key:Escape;wait;close"));
    ASSERT_TRUE(lines.contains(QStringLiteral("triggered menu Draw/Circle")))
        << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(
        commandText(report(lines, 0)).contains(QLatin1String("Specify center point for circle")))
        << commandText(report(lines, 0)).toStdString();
    ASSERT_TRUE(lines.contains(QStringLiteral("clicked button Line")))
        << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(commandText(report(lines, 1)).contains(QLatin1String("Specify first point")))
        << commandText(report(lines, 1)).toStdString();
}

// Typed, not scripted: the selection prompt starts a line of its own, so the keyword
// typed after a command is not read together with the command's name.
TEST_F(FirstStartWindows, ASelectionKeywordTypedAfterACommandSelects)
{
    const QStringList lines =
        look(QStringLiteral("type:ERASE;wait;type:L;wait;report;key:Escape;wait;close"));
    const QString text = commandText(report(lines, 0));
    EXPECT_TRUE(text.contains(QLatin1String("1 found"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1String("Invalid selection"))) << text.toStdString();
}

// A typed LISP line behaves as the same line in a script: it runs on Enter, its
// prompt waits for the next typed line, and its Enter answers nothing else.
TEST_F(FirstStartWindows, ATypedLispLineRunsOnEnterAndItsPromptWaitsForTheNextLine)
{
    const QStringList lines = look(QStringLiteral(
        "type:(setq n (getint \"Number\"));wait;type:21;wait;type:(princ (* n 2));wait;"
        "report;close"));
    const QString text = commandText(report(lines, 0));
    EXPECT_TRUE(text.contains(QLatin1String("42"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1String("nil"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1String("Unrecognized command"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1String("error"))) << text.toStdString();
}

TEST_F(FirstStartWindows, F2ShowsTheTextWindow)
{
    const QStringList lines = look(QStringLiteral("report;key:F2;wait;report;close"));
    const auto textWindows = [](const QStringList& seen)
    {
        int count = 0;
        for (const QString& line : seen)
            if (line.startsWith(QLatin1String("window CTqCommandWindow")))
                ++count;
        return count;
    };
    EXPECT_EQ(textWindows(report(lines, 0)), 0);
    EXPECT_EQ(textWindows(report(lines, 1)), 1) << lines.join(QLatin1Char('\n')).toStdString();
}

TEST_F(FirstStartWindows, TheWorkspaceComesBackAtTheNextStart)
{
    // The properties window shown by the user, and the command window closed with the
    // program, are both shown at the next start.
    look(QStringLiteral("show:PropertyWindow;wait;close"));
    const QStringList second = look(QStringLiteral("report;close"));
    const QStringList seen = report(second, 0);
    EXPECT_TRUE(lineStarting(seen, QStringLiteral("dock PropertyWindow "))
                    .contains(QLatin1String("visible=1")))
        << second.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(lineStarting(seen, QStringLiteral("dock CommandWindow "))
                    .contains(QLatin1String("visible=1")));

    // The user's workspace file names the current workspace and its visible command window.
    const QString workspace = findFile(QStringLiteral("/Workspace/Classic Default.xml"));
    ASSERT_FALSE(workspace.isEmpty());
    QFile file(workspace);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    EXPECT_TRUE(content.contains("object_name=\"CommandWindow\"")) << content.toStdString();
    EXPECT_TRUE(content.contains("uid=\"ID_MnDraw\""));
}

// Tool bars turned off and on at the command line (as the tool-bar list does it) are
// what the next start shows: the docked Properties bar, Draw in the tool matrix, and
// Start, which the start-up menu defines, not the main customisation file.
TEST_F(FirstStartWindows, ToolBarsTurnedOffOrOnStaySoAtTheNextStart)
{
    const auto shown = [](const QStringList& seen, const char* title)
    {
        return !lineStarting(seen, QStringLiteral("toolbar %1 visible=1 ").arg(QLatin1String(title)))
                    .isEmpty();
    };
    const QString commandLine = QStringLiteral("type:FILEDIA;type:0;");
    const QStringList first =
        look(commandLine + QStringLiteral("type:TOOLBARS;type:Properties;type:Hide;wait;"
                                          "type:TOOLBARS;type:Draw;type:Hide;wait;"
                                          "type:TOOLBARS;type:Start;type:Show;wait;report;close"));
    const QStringList turnedOff = report(first, 0);
    ASSERT_FALSE(turnedOff.isEmpty()) << first.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(shown(turnedOff, "Properties")) << turnedOff.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(shown(turnedOff, "Draw"));
    EXPECT_TRUE(shown(turnedOff, "Modify"));
    EXPECT_TRUE(shown(turnedOff, "Start"));

    const QStringList second =
        look(commandLine + QStringLiteral("report;type:TOOLBARS;type:Draw;type:Show;wait;report;close"));
    const QStringList nextStart = report(second, 0);
    EXPECT_FALSE(shown(nextStart, "Properties")) << nextStart.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(shown(nextStart, "Draw"));
    EXPECT_TRUE(shown(nextStart, "Modify"));
    EXPECT_TRUE(shown(nextStart, "Start"));
    EXPECT_TRUE(shown(report(second, 1), "Draw")) << second.join(QLatin1Char('\n')).toStdString();

    const QStringList third = report(look(QStringLiteral("report;close")), 0);
    EXPECT_TRUE(shown(third, "Draw")) << third.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(shown(third, "Properties"));
    EXPECT_TRUE(shown(third, "Start"));
}

TEST_F(FirstStartWindows, ADockMovedByTheUserStaysThereAtTheNextStart)
{
    const QStringList first = look(QStringLiteral("dock:CommandWindow:4;wait;report;close"));
    ASSERT_EQ(lineStarting(report(first, 0), QStringLiteral("dock CommandWindow ")).section(' ', 2, 3),
              QStringLiteral("visible=1 area=4"))
        << first.join(QLatin1Char('\n')).toStdString();
    const QStringList second = look(QStringLiteral("report;close"));
    EXPECT_EQ(lineStarting(report(second, 0), QStringLiteral("dock CommandWindow ")).section(' ', 2, 3),
              QStringLiteral("visible=1 area=4"))
        << second.join(QLatin1Char('\n')).toStdString();
}

// The lists a menu fills in as it shows, from the shipped menus: recent files, the repeat
// entry, open drawings and dock windows; choosing an entry of each does its job.
TEST_F(FirstStartWindows, TheLiveListsOfTheShippedMenusShowAndDoTheirJob)
{
    QFile::copy(path(QStringLiteral("plan.dxf")), path(QStringLiteral("other.dxf")));
    const QString plan = path(QStringLiteral("plan.dxf"));
    const QString other = path(QStringLiteral("other.dxf"));
    // A first start on the other drawing puts it among the recent files.
    look(QStringLiteral("close"), QStringLiteral("other.dxf"));
    const QStringList lines =
        look(QStringLiteral("entries:File;entries:Edit;type:ZOOM;wait;type:E;wait;"
                            "entries:Edit;menu:Edit/Repeat ZOOM;wait;report;key:Escape;wait;"
                            "menu:File/2 %1;wait;wait;entries:Window;menu:Window/1 %2;wait;wait;"
                            "report;menu:Window/Command window;wait;report;entries:Window;close")
                 .arg(other, plan));
    const std::string all = lines.join(QLatin1Char('\n')).toStdString();

    const struct
    {
        const char* what;
        int list;
        QStringList wanted;
    } cases[] = {
        {"recent files between separators, newest first",
         0,
         {QStringLiteral("-"), QStringLiteral("1 %1 enabled=1 checked=0").arg(plan),
          QStringLiteral("2 %1 enabled=1 checked=0").arg(other), QStringLiteral("-")}},
        {"repeat before any command", 1, {QStringLiteral("_HELP enabled=1 checked=0")}},
        {"repeat after a zoom", 2, {QStringLiteral("Repeat ZOOM enabled=1 checked=0")}},
        {"open drawings, the active one checked",
         3,
         {QStringLiteral("-"), QStringLiteral("1 %1 enabled=1 checked=0").arg(plan),
          QStringLiteral("2 %1 enabled=1 checked=1").arg(other), QStringLiteral("-")}},
        {"dock windows, the command window hidden",
         4,
         {QStringLiteral("Command window enabled=1 checked=0"),
          QStringLiteral("1 %1 enabled=1 checked=1").arg(plan)}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const QStringList shown = entries(lines, c.list);
        for (const QString& wanted : c.wanted)
            EXPECT_TRUE(shown.contains(wanted)) << wanted.toStdString() << "\n" << all;
        if (c.wanted.front() == QLatin1String("-"))
        {
            // Both lists stand between two separators.
            const qsizetype first = shown.indexOf(c.wanted.at(1));
            ASSERT_GT(first, 0) << all;
            EXPECT_EQ(shown.at(first - 1), QStringLiteral("-"));
            EXPECT_EQ(shown.at(first + c.wanted.size() - 2), QStringLiteral("-"));
        }
    }

    // Repeat ran the zoom again; the recent file opened as a second drawing; choosing the
    // first drawing made it the active one; the dock entry hid the command window.
    EXPECT_EQ(commandText(report(lines, 0)).count(QLatin1String("Specify corner of window")), 2)
        << all;
    EXPECT_TRUE(lineStarting(report(lines, 1), QStringLiteral("title="))
                    .contains(QLatin1String("plan.dxf")))
        << all;
    EXPECT_TRUE(lineStarting(report(lines, 1), QStringLiteral("dock CommandWindow "))
                    .contains(QLatin1String("visible=1")));
    EXPECT_TRUE(lineStarting(report(lines, 2), QStringLiteral("dock CommandWindow "))
                    .contains(QLatin1String("visible=0")))
        << all;
}

// Choosing a drawing in the Window menu switches to it and leaves no trace of the switch
// (its command, prompts or answers) in the command history of the drawing it left.
TEST_F(FirstStartWindows, SwitchingDrawingsInTheWindowMenuLeavesTheHistoryAlone)
{
    QFile::copy(path(QStringLiteral("plan.dxf")), path(QStringLiteral("other.dxf")));
    const QString plan = path(QStringLiteral("plan.dxf"));
    const QString other = path(QStringLiteral("other.dxf"));
    const QStringList lines =
        look(QStringLiteral("type:FILEDIA;type:0;type:OPEN;type:%1;wait;wait;type:ZOOM;type:E;wait;"
                            "menu:Window/1 %2;wait;wait;menu:Window/2 %1;wait;wait;report;close")
                 .arg(other, plan));
    const std::string all = lines.join(QLatin1Char('\n')).toStdString();
    const QStringList shown = report(lines, 0);
    EXPECT_TRUE(lineStarting(shown, QStringLiteral("title=")).contains(QLatin1String("other.dxf")))
        << all;
    const QString history = commandText(shown);
    EXPECT_TRUE(history.contains(QLatin1String("ZOOM"))) << all;
    EXPECT_FALSE(history.contains(QLatin1String("SETACTIVEDOCUMENT"))) << all;
    EXPECT_FALSE(history.contains(QLatin1String("Enter document"))) << all;
}

TEST_F(FirstStartWindows, TheShippedFilesAreCopiedWithTheirUntouchedCopies)
{
    look(QStringLiteral("close"));
    const QString main = findFile(QStringLiteral("/UI/english/application.xml"));
    ASSERT_FALSE(main.isEmpty());
    const QString folder = QFileInfo(main).absolutePath();
    const QString shipped = QFileInfo(QStringLiteral(VIREOQT_EXECUTABLE)).absolutePath() +
                            QStringLiteral("/../Default Files/UI/english/application.xml");
    QFile original(shipped);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray factory = original.readAll();
    for (const QString& side :
         {QStringLiteral("application.bak"), QStringLiteral("application.original")})
    {
        QFile copy(folder + QLatin1Char('/') + side);
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly)) << side.toStdString();
        EXPECT_EQ(copy.readAll(), factory) << side.toStdString();
    }

    const QString workspace = findFile(QStringLiteral("/Workspace/Classic Default.xml"));
    ASSERT_FALSE(workspace.isEmpty());
    const QString workspaceFolder = QFileInfo(workspace).absolutePath();
    EXPECT_TRUE(QFileInfo::exists(workspaceFolder + QStringLiteral("/Classic Default.bak")));
    EXPECT_TRUE(QFileInfo::exists(workspaceFolder + QStringLiteral("/Classic Default.original")));
}

} // namespace
