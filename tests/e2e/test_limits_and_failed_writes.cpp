// What a person does never loses work or freezes the program: a save onto a full disk
// fails with a message naming the cause and leaves the old file and the drawing as they were, a
// read-only drawing is not saved by a script, a runaway LISP expression stops at
// Escape or when the window is closed, a script that runs itself stops at a limit,
// and a line of megabytes is printed at once.

#include "E2eSession.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <csignal>
#include <string>
#include <string_view>

#include <grp.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace e2etest;

namespace
{

class LimitsRun : public ProgramRun
{
protected:
    QByteArray bytesOf(const QString& name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // A drawing of the given number of lines: its DXF text is well over a megabyte
    // once saved.
    void writeLargeDrawing(const QString& name, int lines) const
    {
        QStringList entities;
        for (int i = 0; i < lines; ++i)
        {
            const QByteArray x = QByteArray::number(i);
            entities += dxf({{0, "LINE"}, {8, "0"}, {10, x.constData()}, {20, "0.0"},
                             {11, x.constData()}, {21, "5.0"}});
        }
        writeScript(name, dxfEntitiesToEnd(entities));
    }

    // Runs the program with files limited to the given size, as a disk with that much
    // room left would limit them: a write past it fails instead of ending the program.
    bool runOnSmallDisk(rlim_t room, const QStringList& arguments)
    {
        m_process.setChildProcessModifier(
            [room]
            {
                std::signal(SIGXFSZ, SIG_IGN);
                const rlimit limit{room, room};
                setrlimit(RLIMIT_FSIZE, &limit);
            });
        return run(arguments);
    }

    // Runs the program as a user other than the owner of the scratch files when the
    // tests run with the administrator's rights, which no file permission stops.
    bool runAsOrdinaryUser(const QStringList& arguments)
    {
        // The folders become the user's; the files in them stay the administrator's.
        runAsOrdinaryUserOwning();
        return run(arguments);
    }
};

// The same drawing, bytes for bytes, as before the run.
struct FullDiskCase
{
    const char* name;
    QStringList script; // %DRAWING% the drawing opened, %OLD% a file holding something else
    const char* target; // what the save writes to, relative to the scratch folder
    const char* opened = "large.dxf"; // the name the run opens (link.dxf leads to large.dxf)
};

TEST_F(LimitsRun, ASaveOntoAFullDiskFailsAndLeavesEverythingAsItWas)
{
    const FullDiskCase cases[] = {
        {"SAVEAS to a new name",
         {QStringLiteral("FILEDIA"), QStringLiteral("0"), QStringLiteral("_SAVEAS"),
          QStringLiteral("%DIR%/new.dxf"), QStringLiteral("QUIT"), QStringLiteral("Y")},
         "new.dxf"},
        {"SAVEAS over another file",
         {QStringLiteral("FILEDIA"), QStringLiteral("0"), QStringLiteral("_SAVEAS"),
          QStringLiteral("%DIR%/old.dxf"), QStringLiteral("Y"), QStringLiteral("QUIT"),
          QStringLiteral("Y")},
         "old.dxf"},
        {"QSAVE of a changed drawing",
         {QStringLiteral("LINE"), QStringLiteral("0,0"), QStringLiteral("9,9"), QString(),
          QStringLiteral("_QSAVE"), QStringLiteral("QUIT"), QStringLiteral("Y")},
         "large.dxf"},
        {"QSAVE of a changed drawing opened through a link",
         {QStringLiteral("LINE"), QStringLiteral("0,0"), QStringLiteral("9,9"), QString(),
          QStringLiteral("_QSAVE"), QStringLiteral("QUIT"), QStringLiteral("Y")},
         "large.dxf",
         "link.dxf"},
    };
    writeLargeDrawing(QStringLiteral("large.dxf"), 8000);
    ASSERT_TRUE(QFile::link(QStringLiteral("large.dxf"), path(QStringLiteral("link.dxf"))));
    const QByteArray drawing = bytesOf(QStringLiteral("large.dxf"));
    ASSERT_GT(drawing.size(), 256 * 1024);
    for (const FullDiskCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        writeScript(QStringLiteral("old.dxf"), {QStringLiteral("kept as it was")});
        const QByteArray old = bytesOf(QStringLiteral("old.dxf"));
        QStringList lines;
        for (QString line : c.script)
            lines << line.replace(QStringLiteral("%DIR%"), m_scratch.path());
        writeScript(QStringLiteral("save.scr"), lines);
        EXPECT_FALSE(
            runOnSmallDisk(256 * 1024, {QStringLiteral("-b"), path(QStringLiteral("save.scr")),
                                        path(QString::fromLatin1(c.opened))}));
        const std::string said = output();
        EXPECT_EQ(m_process.exitStatus(), QProcess::NormalExit) << said;
        EXPECT_EQ(m_process.exitCode(), 1) << said;
        EXPECT_NE(said.find("could not be saved"), std::string::npos) << said;
        // The cause is named as the system gives it: the limit stands for a full disk.
        EXPECT_NE(said.find(std::strerror(EFBIG)), std::string::npos) << said;
        EXPECT_EQ(bytesOf(QStringLiteral("large.dxf")), drawing);
        EXPECT_EQ(bytesOf(QStringLiteral("old.dxf")), old);
        EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("new.dxf"))));
        EXPECT_FALSE(QFileInfo::exists(path(QString::fromLatin1(c.target) + QStringLiteral(".tmp"))));
        EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("link.dxf.tmp"))));
        EXPECT_TRUE(QFileInfo(path(QStringLiteral("link.dxf"))).isSymLink());
        // A changed drawing's recovery copy is tried as well; it finds no room either.
        const QString copyName = QFileInfo(QString::fromLatin1(c.opened)).completeBaseName() +
                                 QStringLiteral("_recover_");
        EXPECT_EQ(QDir(m_scratch.path()).entryList({copyName + QLatin1Char('*')}, QDir::Files),
                  QStringList())
            << said;
        if (QByteArray(c.name).startsWith("QSAVE"))
        {
            EXPECT_NE(said.find("could not be saved in " + path(copyName).toStdString()),
                      std::string::npos)
                << said;
            // The home holds the drawing here: that place is tried once.
            EXPECT_EQ(QString::fromStdString(said).count(path(copyName)), 1) << said;
        }
    }
}

TEST_F(LimitsRun, AScriptDoesNotSaveAReadOnlyDrawing)
{
    writeEmptyDrawing(QStringLiteral("locked.dxf"));
    ASSERT_TRUE(QFile::setPermissions(path(QStringLiteral("locked.dxf")),
                                      QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                          QFileDevice::ReadOther));
    const QByteArray drawing = bytesOf(QStringLiteral("locked.dxf"));
    writeScript(QStringLiteral("save.scr"), {QStringLiteral("LINE"), QStringLiteral("0,0"),
                                             QStringLiteral("9,9"), QString(),
                                             QStringLiteral("_QSAVE"), QStringLiteral("QUIT")});
    EXPECT_FALSE(runAsOrdinaryUser(
        {QStringLiteral("-b"), path(QStringLiteral("save.scr")), path(QStringLiteral("locked.dxf"))}));
    const std::string said = output();
    EXPECT_EQ(m_process.exitCode(), 1) << said;
    EXPECT_NE(said.find("is read-only and was not saved"), std::string::npos) << said;
    EXPECT_EQ(bytesOf(QStringLiteral("locked.dxf")), drawing);
    // The work is kept in the recovery copy, which the run names.
    const QStringList copies =
        QDir(m_scratch.path()).entryList({QStringLiteral("locked_recover_*.dxf")}, QDir::Files);
    ASSERT_EQ(copies.size(), 1) << said;
    EXPECT_NE(said.find("were saved in " + path(copies.first()).toStdString()), std::string::npos)
        << said;
    EXPECT_EQ(QString::fromLatin1(bytesOf(copies.first()))
                  .remove(QLatin1Char('\r'))
                  .count(QStringLiteral("\nLINE\n")),
              1);
    EXPECT_EQ(QDir(m_scratch.path()).entryList({QStringLiteral("QUIT*")}), QStringList());
}

TEST_F(LimitsRun, AScriptThatRunsItselfStopsAtTheNestingLimit)
{
    writeScript(QStringLiteral("self.scr"), {QStringLiteral("FILEDIA"), QStringLiteral("0"),
                                             QStringLiteral("SCRIPT"), path(QStringLiteral("self.scr"))});
    EXPECT_FALSE(run({QStringLiteral("-b"), path(QStringLiteral("self.scr"))}));
    const std::string said = output();
    EXPECT_EQ(m_process.exitStatus(), QProcess::NormalExit) << said;
    EXPECT_EQ(m_process.exitCode(), 1) << said;
    EXPECT_NE(said.find("scripts can run inside one another only 100 deep"), std::string::npos)
        << said.substr(0, 2000);
}

TEST_F(LimitsRun, ALineOfMegabytesIsPrinted)
{
    // 2^24 characters, printed without a line end and then with one; then a line whose
    // spaces and markup characters stay as printed, and an error.
    writeScript(QStringLiteral("print.scr"),
                {QStringLiteral("(setq s \"x\") (repeat 24 (setq s (strcat s s))) (strlen s)"),
                 QStringLiteral("(princ s)"), QStringLiteral("(print s)"),
                 QStringLiteral("(princ \"\\na  <b> &amp; c\")"), QStringLiteral("(car 1)"),
                 QStringLiteral("(princ \"done\")"), QStringLiteral("QUIT")});
    // The error lets the script go on to its end, and the run then ends with code 1.
    EXPECT_FALSE(run({QStringLiteral("-b"), path(QStringLiteral("print.scr"))}));
    ASSERT_EQ(m_process.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(m_process.exitCode(), 1) << output().substr(0, 2000);
    // The transcript keeps what was printed whole: princ's text once; print's text and
    // the values of princ and print echoed, quoted (the first line's expressions are one
    // evaluation, whose value is the length).
    const std::string said = output();
    const std::string text(std::size_t(1) << 24, 'x');
    const std::string quoted = '"' + text + '"';
    int plain = 0;
    int quotedLines = 0;
    int errors = 0;
    bool markup = false;
    for (std::size_t start = 0; start < said.size();)
    {
        std::size_t end = said.find('\n', start);
        if (end == std::string::npos)
            end = said.size();
        const std::string_view line(said.data() + start, end - start);
        plain += line == text;
        quotedLines += line == quoted;
        errors += line.substr(0, 9) == "; error: ";
        markup = markup || line == "a  <b> &amp; c";
        start = end + 1;
    }
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(quotedLines, 3);
    EXPECT_TRUE(markup);
    EXPECT_EQ(errors, 1) << said.substr(said.size() - std::min<std::size_t>(said.size(), 2000));
}

TEST_F(LimitsRun, ADrawingWhoseNameFillsTheFileSystemsLimitIsSaved)
{
    // Names of 252 to 255 bytes, one of two-byte characters: the save's own files beside
    // the drawing fit as well, and none is left once it is saved.
    const QString names[] = {
        QString(248, QLatin1Char('a')) + QStringLiteral(".dxf"),
        QString(251, QLatin1Char('b')) + QStringLiteral(".dxf"),
        QString(125, QChar(0xE9)) + QStringLiteral(".dxf"),
    };
    writeScript(QStringLiteral("save.scr"), {QStringLiteral("LINE"), QStringLiteral("0,0"),
                                             QStringLiteral("9,9"), QString(),
                                             QStringLiteral("_QSAVE"), QStringLiteral("QUIT")});
    Reader reader;
    for (const QString& name : names)
    {
        SCOPED_TRACE(name.toStdString());
        ASSERT_GE(QFile::encodeName(name).size(), 252);
        writeEmptyDrawing(name);
        ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("save.scr")), path(name)}))
            << output();
        expectShapes(reader.shapes(path(name)), {{"line", {0, 0, 9, 9}}});
        const QString backup = name.left(name.size() - 4) + QStringLiteral(".bak");
        QStringList expected{name, backup, QStringLiteral("save.scr")};
        expected.sort();
        EXPECT_EQ(QDir(m_scratch.path()).entryList(QDir::Files, QDir::Name), expected);
        QFile::remove(path(name));
        QFile::remove(path(backup));
    }
}

TEST_F(LimitsRun, ADrawingWithAHatchOfManyVerticesIsSaved)
{
    // One hatch whose boundary is one closed polyline path of many vertices on a circle.
    constexpr int kVertices = 250000;
    QStringList hatch = dxf({{0, "HATCH"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbHatch"},
                             {10, "0.0"}, {20, "0.0"}, {30, "0.0"}, {210, "0.0"}, {220, "0.0"},
                             {230, "1.0"}, {2, "SOLID"}, {70, "1"}, {71, "0"}, {91, "1"},
                             {92, "3"}, {72, "0"}, {73, "1"}});
    hatch << QStringLiteral("93") << QString::number(kVertices);
    for (int i = 0; i < kVertices; ++i)
    {
        const double t = 2.0 * 3.141592653589793 * i / kVertices;
        hatch << QStringLiteral("10") << QString::number(100.0 * std::cos(t), 'g', 12)
              << QStringLiteral("20") << QString::number(100.0 * std::sin(t), 'g', 12);
    }
    hatch += dxf({{97, "0"}, {75, "1"}, {76, "1"}, {98, "0"}});
    writeScript(QStringLiteral("hatch.dxf"), dxfEntitiesToEnd(hatch));
    writeScript(QStringLiteral("save.scr"),
                {QStringLiteral("FILEDIA"), QStringLiteral("0"), QStringLiteral("_SAVEAS"),
                 path(QStringLiteral("saved.dxf")), QStringLiteral("QUIT")});
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("save.scr")),
                     path(QStringLiteral("hatch.dxf"))}))
        << output().substr(0, 2000);
    Reader reader;
    expectShapes(reader.shapes(path(QStringLiteral("saved.dxf"))), {{"other", {}}});
    // The header holds the hatch's extents.
    const QByteArray saved = bytesOf(QStringLiteral("saved.dxf"));
    const qsizetype extmax = saved.indexOf("$EXTMAX");
    ASSERT_GE(extmax, 0);
    const QList<QByteArray> lines = saved.mid(extmax, 200).split('\n');
    ASSERT_GE(lines.size(), 5);
    EXPECT_NEAR(lines[2].trimmed().toDouble(), 100.0, 1e-6);
    EXPECT_NEAR(lines[4].trimmed().toDouble(), 100.0, 1e-6);
}

TEST_F(LimitsRun, AFirstStartOnAFullDiskLeavesTheSettingsToTheNextStart)
{
    // The first start can write no file at all; the next ones have room again.
    writeScript(QStringLiteral("pick.scr"),
                {QStringLiteral("PICKBOX"), QStringLiteral("9"), QStringLiteral("QUIT")});
    writeScript(QStringLiteral("show.scr"),
                {QStringLiteral("(princ (strcat \"PICKBOX=\" (itoa (getvar \"PICKBOX\"))))"),
                 QStringLiteral("QUIT")});
    runOnSmallDisk(0, {QStringLiteral("-b"), path(QStringLiteral("pick.scr"))});
    const std::string first = output();
    EXPECT_EQ(first.find("keeps its previous content"), std::string::npos) << first;
    EXPECT_NE(first.find("the settings of this run are not kept"), std::string::npos) << first;
    m_process.setChildProcessModifier({});
    // Nothing stands at a settings file's name that a later start cannot write over.
    for (QDirIterator it(path(QStringLiteral("config")), QDir::AllEntries | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
         it.hasNext();)
    {
        const QFileInfo entry(it.next());
        if (entry.fileName().startsWith(QStringLiteral("profile")))
            EXPECT_FALSE(entry.isDir()) << entry.filePath().toStdString();
    }
    ASSERT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("pick.scr"))})) << output();
    EXPECT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("show.scr"))}));
    EXPECT_NE(output().find("PICKBOX=9"), std::string::npos);
}

TEST_F(LimitsRun, AScriptLineOfMegabytesIsEchoedOnceAndRefusedInShort)
{
    // A line of 2^21 characters: an unknown word, and a LISP expression whose value is
    // echoed too. The echo keeps the line whole; a message names the word by its start
    // and its length.
    const QString word(1 << 21, QLatin1Char('y'));
    const QString expression = QStringLiteral("(setq s \"") + QString(1 << 21, QLatin1Char('x')) +
                               QStringLiteral("\")");
    struct Row
    {
        const char* what;
        QString line;
        bool done;
        int echoes; // lines of the transcript as long as the line or longer
        QString then; // a line after it that uses its value
        const char* said; // what that line prints
    };
    const Row rows[] = {
        {"an unknown word", word, false, 1, QString(), nullptr},
        {"a LISP expression", expression, true, 2,
         QStringLiteral("(list (strlen s) (substr s 2097151) (strlen (strcat s \"!\")))"),
         "(2097152 \"xx\" 2097153)"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        QStringList lines{row.line};
        if (!row.then.isEmpty())
            lines << row.then;
        writeScript(QStringLiteral("long.scr"), lines << QStringLiteral("QUIT"));
        EXPECT_EQ(run({QStringLiteral("-b"), path(QStringLiteral("long.scr"))}), row.done);
        const std::string said = output();
        EXPECT_EQ(m_process.exitStatus(), QProcess::NormalExit);
        const std::string line = row.line.toStdString();
        int whole = 0;
        int longLines = 0;
        for (std::size_t start = 0; start < said.size();)
        {
            std::size_t end = said.find('\n', start);
            if (end == std::string::npos)
                end = said.size();
            const std::string_view text(said.data() + start, end - start);
            whole += text == line;
            longLines += text.size() >= 1000;
            start = end + 1;
        }
        EXPECT_EQ(whole, 1);
        EXPECT_EQ(longLines, row.echoes);
        if (row.said != nullptr)
        {
            // The value is echoed whole between its quotes, and it is still the text
            // read once the line is gone.
            EXPECT_NE(said.find("\n\"" + std::string(1 << 21, 'x') + "\"\n"), std::string::npos);
            EXPECT_NE(said.find(row.said), std::string::npos);
        }
        if (!row.done)
            EXPECT_NE(said.find("Unrecognized command " + std::string(40, 'y') +
                                "... (2097152 characters)"),
                      std::string::npos)
                << said.substr(said.size() - std::min<std::size_t>(said.size(), 600));
    }
}

// Steps of the window probe: a runaway expression typed at the command line, then
// what stops it.
TEST_F(LimitsRun, EscapeStopsARunawayExpressionAndTheProgramGoesOn)
{
    writeEmptyDrawing(QStringLiteral("empty.dxf"));
    EXPECT_TRUE(runProbed(QStringLiteral("type:(setq i 0);type:(while t (setq i (1+ i)));key:Esc;"
                                         "wait;type:(princ (if (> i 0) 'counted 'none));wait;report;close"),
                          {path(QStringLiteral("empty.dxf"))}))
        << output();
    const QString report = probeReport();
    EXPECT_TRUE(report.contains(QStringLiteral("; error: Function cancelled"))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("COUNTED"))) << report.toStdString();
}

TEST_F(LimitsRun, ClosingTheWindowStopsARunawayExpressionAndEndsTheProgram)
{
    writeEmptyDrawing(QStringLiteral("empty.dxf"));
    QElapsedTimer took;
    took.start();
    EXPECT_TRUE(runProbed(QStringLiteral("type:(while t nil);close"), {path(QStringLiteral("empty.dxf"))}))
        << output();
    EXPECT_LT(took.elapsed(), 25000);
}

} // namespace
