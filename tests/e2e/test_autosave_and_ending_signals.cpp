// Work that survives the program's end from outside: the automatic save writes a copy
// of a changed drawing that a kill -9 leaves and the next start names; a hang-up, a
// termination request or an interrupt writes the emergency copies (elsewhere, as private
// as their drawings, where a drawing's folder refuses them) and ends the run in order,
// inside a LISP expression, between a script's lines and after a save; memory running
// out while the drawing closes, for a script line or for a drawing the script opens ends
// the run without an abort; and a drawing too large for the memory is not called damaged.

#include "E2eSession.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>

#include <algorithm>
#include <csignal>
#include <string>

#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace e2etest;

namespace
{

class EndingRun : public ProgramRun
{
protected:
    QByteArray bytesOf(const QString& name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Starts the program as run() does, without waiting for its end.
    void start(const QStringList& arguments, const QStringList& extra = {})
    {
        launch(m_process, arguments, extra);
        ASSERT_TRUE(m_process.waitForStarted(10000));
    }

    // The automatic saves of plan.dxf anywhere under the scratch folder (the
    // automatic-save folder is the profile's).
    QStringList planCopies() const
    {
        QStringList found;
        QDirIterator it(m_scratch.path(), {QStringLiteral("plan_*.autosave.dxf")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            found << it.next();
        return found;
    }

    static int circles(const QString& file)
    {
        QFile in(file);
        return in.open(QIODevice::ReadOnly | QIODevice::Text) ? int(in.readAll().count("\nCIRCLE\n"))
                                                              : -1;
    }

    // A sound drawing of count lines.
    void writeLines(const QString& name, int count) const
    {
        QFile drawing(path(name));
        ASSERT_TRUE(drawing.open(QIODevice::WriteOnly));
        drawing.write("0\nSECTION\n2\nENTITIES\n");
        for (int i = 0; i < count; ++i)
        {
            const QByteArray x = QByteArray::number(i);
            drawing.write("0\nLINE\n8\n0\n10\n" + x + "\n20\n0.0\n11\n" + x + "\n21\n5.0\n");
        }
        drawing.write("0\nENDSEC\n0\nEOF\n");
    }

    void limitMemory(rlim_t bytes)
    {
        m_process.setChildProcessModifier(
            [bytes]
            {
                const rlimit limit{bytes, bytes};
                setrlimit(RLIMIT_AS, &limit);
            });
    }
};

// A person works, the automatic save writes its copy, the process is killed: the
// drawing is as it was, the copy holds the work, and the next start names the copy.
TEST_F(EndingRun, AKilledRunLeavesTheAutomaticSaveAndTheNextStartNamesIt)
{
    writeEmptyDrawing(QStringLiteral("plan.dxf"));
    const QByteArray drawing = bytesOf(QStringLiteral("plan.dxf"));
    qputenv("LD_PRELOAD", E2E_WINDOW_PROBE);
    qputenv("VIREOQT_PROBE_REPORT", probeReportPath().toLocal8Bit());
    qputenv("VIREOQT_PROBE_STEPS", "type:SAVETIME;type:1;type:CIRCLE;type:10,10;type:3;"
                                   "wait;wait;wait;wait;wait;wait;report");
    // A minute of 100 ms: SAVETIME 1 saves ten times a second.
    start({path(QStringLiteral("plan.dxf"))}, {QStringLiteral("VIREOQT_SAVETIME_UNIT_MS=100")});
    qunsetenv("LD_PRELOAD");
    qunsetenv("VIREOQT_PROBE_REPORT");
    qunsetenv("VIREOQT_PROBE_STEPS");

    QString copy;
    QElapsedTimer waited;
    waited.start();
    while (copy.isEmpty() && waited.elapsed() < 20000)
    {
        QThread::msleep(100);
        const QStringList copies = planCopies();
        if (!copies.isEmpty() && circles(copies.first()) == 1)
            copy = copies.first();
    }
    m_process.kill();
    m_process.waitForFinished(10000);
    ASSERT_FALSE(copy.isEmpty()) << output() << probeReport().toStdString();
    EXPECT_EQ(bytesOf(QStringLiteral("plan.dxf")), drawing);
    EXPECT_EQ(circles(copy), 1);

    // The next start: the copy is named with its path, and kept.
    writeScript(QStringLiteral("next.scr"), {QStringLiteral("QUIT")});
    EXPECT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("next.scr"))}));
    const std::string said = output();
    EXPECT_NE(said.find("left by an earlier run"), std::string::npos) << said;
    EXPECT_NE(said.find(QDir::toNativeSeparators(copy).toStdString()), std::string::npos) << said;
    EXPECT_TRUE(QFileInfo::exists(copy));
}

// A batch run busy in a LISP loop after drawing a circle, ended from outside.
TEST_F(EndingRun, AnEndingSignalWritesTheEmergencyCopyAndEndsInOrder)
{
    struct Case
    {
        int signal;
        const char* name;
        int code;
    };
    const Case cases[] = {{SIGHUP, "SIGHUP", 1}, {SIGTERM, "SIGTERM", 1}, {SIGINT, "SIGINT", 130}};
    writeEmptyDrawing(QStringLiteral("plan.dxf"));
    const QByteArray drawing = bytesOf(QStringLiteral("plan.dxf"));
    const QString recovery = path(QStringLiteral("plan_recover_") +
                                  QDate::currentDate().toString(Qt::ISODate) +
                                  QStringLiteral(".dxf"));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        QFile::remove(recovery);
        QFile::remove(path(QStringLiteral("busy")));
        writeScript(QStringLiteral("busy.scr"),
                    {QStringLiteral("CIRCLE"), QStringLiteral("10,10"), QStringLiteral("3"),
                     QStringLiteral("(close (open \"%1\" \"w\"))").arg(path(QStringLiteral("busy"))),
                     QStringLiteral("(while t nil)")});
        start({QStringLiteral("-b"), path(QStringLiteral("busy.scr")), path(QStringLiteral("plan.dxf"))});
        ASSERT_TRUE(waitForFile(path(QStringLiteral("busy")), 20000)) << output();
        ASSERT_EQ(::kill(pid_t(m_process.processId()), c.signal), 0);
        QElapsedTimer took;
        took.start();
        ASSERT_TRUE(m_process.waitForFinished(15000)) << output();
        const std::string said = output();
        EXPECT_LT(took.elapsed(), 10000);
        EXPECT_EQ(m_process.exitStatus(), QProcess::NormalExit) << said;
        EXPECT_EQ(m_process.exitCode(), c.code) << said;
        EXPECT_NE(said.find(std::string("Ended by ") + c.name), std::string::npos) << said;
        EXPECT_NE(said.find(QDir::toNativeSeparators(recovery).toStdString()), std::string::npos)
            << said;
        EXPECT_EQ(circles(recovery), 1) << said;
        EXPECT_EQ(bytesOf(QStringLiteral("plan.dxf")), drawing);
    }
}

// A drawing whose file name is near the file system's limit: the copy an ending signal
// writes is cut to fit in the drawing's own part, keeping its date and suffix, and the
// message names it.
TEST_F(EndingRun, AnEndingSignalKeepsTheWorkOfADrawingWithALongName)
{
    const struct
    {
        const char* label;
        QString base;
    } cases[] = {{"233 ASCII letters", QString(233, QLatin1Char('a'))},
                 {"120 Greek letters", QString(120, QChar(0x03A9))},
                 {"80 CJK letters", QString(80, QChar(0x56F3))}};
    const QString day = QDate::currentDate().toString(Qt::ISODate);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        const QString name = c.base + QStringLiteral(".dxf");
        writeEmptyDrawing(name);
        const QByteArray drawing = bytesOf(name);
        QFile::remove(path(QStringLiteral("busy")));
        writeScript(QStringLiteral("busy.scr"),
                    {QStringLiteral("CIRCLE"), QStringLiteral("0,0"), QStringLiteral("1"),
                     QStringLiteral("(close (open \"%1\" \"w\"))").arg(path(QStringLiteral("busy"))),
                     QStringLiteral("(while t nil)")});
        start({QStringLiteral("-b"), path(QStringLiteral("busy.scr")), path(name)});
        ASSERT_TRUE(waitForFile(path(QStringLiteral("busy")), 20000)) << output();
        ASSERT_EQ(::kill(pid_t(m_process.processId()), SIGTERM), 0);
        ASSERT_TRUE(m_process.waitForFinished(15000)) << output();
        const QString said = QString::fromLocal8Bit(QByteArray::fromStdString(output()));
        EXPECT_EQ(m_process.exitCode(), 1) << said.toStdString();
        QStringList copies;
        for (const QString& entry :
             QDir(m_scratch.path()).entryList({QStringLiteral("*_recover_*")}, QDir::Files))
            copies << path(entry);
        ASSERT_EQ(copies.size(), 1) << said.toStdString();
        const QString copy = QFileInfo(copies.first()).fileName();
        EXPECT_TRUE(copy.startsWith(c.base.left(10))) << copy.toStdString();
        EXPECT_TRUE(copy.endsWith(day + QStringLiteral(".dxf"))) << copy.toStdString();
        EXPECT_TRUE(said.contains(QStringLiteral("were saved in ") +
                                  QDir::toNativeSeparators(copies.first())))
            << said.toStdString();
        EXPECT_FALSE(said.contains(QStringLiteral("File name too long"))) << said.toStdString();
        EXPECT_EQ(circles(copies.first()), 1);
        EXPECT_EQ(bytesOf(name), drawing);
        QFile::remove(copies.first());
        QFile::remove(path(name));
    }
}

// A batch run of many short lines after drawing a circle, ended from outside: the next
// line is not run, the changed drawing's copy is written and the code tells the signal.
TEST_F(EndingRun, AnEndingSignalBetweenScriptLinesEndsTheRunThere)
{
    struct Case
    {
        int signal;
        const char* name;
        int code;
    };
    const Case cases[] = {{SIGHUP, "SIGHUP", 1}, {SIGTERM, "SIGTERM", 1}, {SIGINT, "SIGINT", 130}};
    writeEmptyDrawing(QStringLiteral("plan.dxf"));
    const QByteArray drawing = bytesOf(QStringLiteral("plan.dxf"));
    const QString recovery =
        path(QStringLiteral("plan_recover_") + QDate::currentDate().toString(Qt::ISODate) +
             QStringLiteral(".dxf"));
    // Far longer to run than the test waits: only a run that stops early ends in time.
    QStringList lines = {
        QStringLiteral("CIRCLE"), QStringLiteral("10,10"), QStringLiteral("3"),
        QStringLiteral("(close (open \"%1\" \"w\"))").arg(path(QStringLiteral("busy")))};
    for (int i = 0; i < 300000; ++i)
        lines << QStringLiteral("PICKBOX") << QStringLiteral("5");
    lines << QStringLiteral("(close (open \"%1\" \"w\"))").arg(path(QStringLiteral("done")))
          << QStringLiteral("QUIT") << QStringLiteral("Y");
    writeScript(QStringLiteral("busy.scr"), lines);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        QFile::remove(recovery);
        QFile::remove(path(QStringLiteral("busy")));
        start({QStringLiteral("-b"), path(QStringLiteral("busy.scr")),
               path(QStringLiteral("plan.dxf"))});
        ASSERT_TRUE(waitForFile(path(QStringLiteral("busy")), 20000)) << output();
        ASSERT_EQ(::kill(pid_t(m_process.processId()), c.signal), 0);
        ASSERT_TRUE(m_process.waitForFinished(15000)) << output();
        const std::string said = output();
        EXPECT_EQ(m_process.exitStatus(), QProcess::NormalExit) << said.substr(0, 3000);
        EXPECT_EQ(m_process.exitCode(), c.code) << said.substr(0, 3000);
        EXPECT_NE(said.find(std::string("Ended by ") + c.name), std::string::npos)
            << said.substr(0, 3000);
        EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("done"))));
        EXPECT_EQ(circles(recovery), 1) << said.substr(0, 3000);
        EXPECT_EQ(bytesOf(QStringLiteral("plan.dxf")), drawing);
    }
}

// A termination request while a script saves a large drawing under a new name: the save
// finishes whole, and the run ends before the script's next line.
TEST_F(EndingRun, AnEndingSignalDuringASaveEndsTheRunOnceTheSaveIsDone)
{
    writeLines(QStringLiteral("large.dxf"), 300000);
    const QByteArray drawing = bytesOf(QStringLiteral("large.dxf"));
    const QString saved = path(QStringLiteral("saved.dxf"));
    writeScript(QStringLiteral("save.scr"),
                {QStringLiteral("FILEDIA"), QStringLiteral("0"), QStringLiteral("CIRCLE"),
                 QStringLiteral("10,10"), QStringLiteral("3"), QStringLiteral("_SAVEAS"), saved,
                 QStringLiteral("CIRCLE"), QStringLiteral("20,20"), QStringLiteral("3"),
                 QStringLiteral("(close (open \"%1\" \"w\"))").arg(path(QStringLiteral("done"))),
                 QStringLiteral("QUIT"), QStringLiteral("Y")});
    start({QStringLiteral("-b"), path(QStringLiteral("save.scr")),
           path(QStringLiteral("large.dxf"))});
    // The save writes beside its target first.
    ASSERT_TRUE(waitForFile(saved + QStringLiteral(".tmp"), 30000)) << output();
    ASSERT_EQ(::kill(pid_t(m_process.processId()), SIGTERM), 0);
    ASSERT_TRUE(m_process.waitForFinished(15000)) << output();
    const std::string said = output();
    EXPECT_EQ(m_process.exitStatus(), QProcess::NormalExit) << said;
    EXPECT_EQ(m_process.exitCode(), 1) << said;
    EXPECT_NE(said.find("Ended by SIGTERM"), std::string::npos) << said;
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("done"))));
    EXPECT_FALSE(QFileInfo::exists(saved + QStringLiteral(".tmp")));
    EXPECT_EQ(circles(saved), 1) << said;
    EXPECT_TRUE(bytesOf(QStringLiteral("saved.dxf")).trimmed().endsWith("EOF"));
    EXPECT_EQ(bytesOf(QStringLiteral("large.dxf")), drawing);
}

// A logout sends SIGTERM and SIGHUP at once, a closed terminal's shell forwards another
// hang-up, a person presses Ctrl+C twice: signals that come before the first is taken
// are the same request. The copy is written and the code tells the first signal.
TEST_F(EndingRun, RepeatedEndingSignalsAreOneRequest)
{
    struct Case
    {
        int first;
        int second;
        int apartMs;
        int code;
    };
    const Case cases[] = {
        {SIGTERM, SIGHUP, 0, 1}, {SIGHUP, SIGHUP, 10, 1}, {SIGINT, SIGINT, 300, 130}};
    writeEmptyDrawing(QStringLiteral("plan.dxf"));
    const QByteArray drawing = bytesOf(QStringLiteral("plan.dxf"));
    const QString recovery =
        path(QStringLiteral("plan_recover_") + QDate::currentDate().toString(Qt::ISODate) +
             QStringLiteral(".dxf"));
    writeScript(QStringLiteral("busy.scr"),
                {QStringLiteral("CIRCLE"), QStringLiteral("10,10"), QStringLiteral("3"),
                 QStringLiteral("(close (open \"%1\" \"w\"))").arg(path(QStringLiteral("busy"))),
                 QStringLiteral("(while t nil)")});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.first * 100 + c.second);
        QFile::remove(recovery);
        QFile::remove(path(QStringLiteral("busy")));
        start({QStringLiteral("-b"), path(QStringLiteral("busy.scr")),
               path(QStringLiteral("plan.dxf"))});
        ASSERT_TRUE(waitForFile(path(QStringLiteral("busy")), 20000)) << output();
        const pid_t pid = pid_t(m_process.processId());
        ASSERT_EQ(::kill(pid, c.first), 0);
        QThread::msleep(c.apartMs);
        ASSERT_EQ(::kill(pid, c.second), 0);
        ASSERT_TRUE(m_process.waitForFinished(15000)) << output();
        const std::string said = output();
        EXPECT_EQ(m_process.exitStatus(), QProcess::NormalExit) << said;
        EXPECT_EQ(m_process.exitCode(), c.code) << said;
        EXPECT_NE(said.find("Ended by SIG"), std::string::npos) << said;
        EXPECT_NE(said.find(QDir::toNativeSeparators(recovery).toStdString()), std::string::npos)
            << said;
        EXPECT_EQ(circles(recovery), 1) << said;
        EXPECT_EQ(bytesOf(QStringLiteral("plan.dxf")), drawing);
    }
}

// Ctrl+C twice while a script saves a large drawing under a new name: the save finishes
// whole, nothing is left beside it, and the run ends with the interrupt's code.
TEST_F(EndingRun, ASecondInterruptDuringASaveLetsTheSaveFinish)
{
    writeLines(QStringLiteral("large.dxf"), 300000);
    const QString saved = path(QStringLiteral("saved.dxf"));
    writeScript(QStringLiteral("save.scr"),
                {QStringLiteral("FILEDIA"), QStringLiteral("0"), QStringLiteral("CIRCLE"),
                 QStringLiteral("10,10"), QStringLiteral("3"), QStringLiteral("_SAVEAS"), saved,
                 QStringLiteral("(close (open \"%1\" \"w\"))").arg(path(QStringLiteral("done"))),
                 QStringLiteral("QUIT"), QStringLiteral("Y")});
    start({QStringLiteral("-b"), path(QStringLiteral("save.scr")),
           path(QStringLiteral("large.dxf"))});
    ASSERT_TRUE(waitForFile(saved + QStringLiteral(".tmp"), 30000)) << output();
    const pid_t pid = pid_t(m_process.processId());
    ASSERT_EQ(::kill(pid, SIGINT), 0);
    QThread::msleep(100);
    ASSERT_EQ(::kill(pid, SIGINT), 0);
    ASSERT_TRUE(m_process.waitForFinished(15000)) << output();
    const std::string said = output();
    EXPECT_EQ(m_process.exitStatus(), QProcess::NormalExit) << said;
    EXPECT_EQ(m_process.exitCode(), 130) << said;
    EXPECT_NE(said.find("Ended by SIGINT"), std::string::npos) << said;
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("done"))));
    EXPECT_FALSE(QFileInfo::exists(saved + QStringLiteral(".tmp")));
    EXPECT_EQ(circles(saved), 1) << said;
    EXPECT_TRUE(bytesOf(QStringLiteral("saved.dxf")).trimmed().endsWith("EOF"));
}

// A hang-up while the emergency copy of a large changed drawing is being written: the
// copy is finished, nothing is left beside it, and the run ends with code 1.
TEST_F(EndingRun, AnEndingSignalWhileTheCopyIsWrittenLetsItFinish)
{
    writeLines(QStringLiteral("large.dxf"), 300000);
    const QByteArray drawing = bytesOf(QStringLiteral("large.dxf"));
    const QString recovery =
        path(QStringLiteral("large_recover_") + QDate::currentDate().toString(Qt::ISODate) +
             QStringLiteral(".dxf"));
    writeScript(QStringLiteral("busy.scr"),
                {QStringLiteral("CIRCLE"), QStringLiteral("10,10"), QStringLiteral("3"),
                 QStringLiteral("(close (open \"%1\" \"w\"))").arg(path(QStringLiteral("busy"))),
                 QStringLiteral("(while t nil)")});
    start({QStringLiteral("-b"), path(QStringLiteral("busy.scr")),
           path(QStringLiteral("large.dxf"))});
    ASSERT_TRUE(waitForFile(path(QStringLiteral("busy")), 30000)) << output();
    const pid_t pid = pid_t(m_process.processId());
    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    ASSERT_TRUE(waitForFile(recovery + QStringLiteral(".tmp"), 15000)) << output();
    ASSERT_EQ(::kill(pid, SIGHUP), 0);
    ASSERT_TRUE(m_process.waitForFinished(15000)) << output();
    const std::string said = output();
    EXPECT_EQ(m_process.exitStatus(), QProcess::NormalExit) << said;
    EXPECT_EQ(m_process.exitCode(), 1) << said;
    EXPECT_NE(said.find("Ended by SIGTERM"), std::string::npos) << said;
    EXPECT_FALSE(QFileInfo::exists(recovery + QStringLiteral(".tmp")));
    EXPECT_EQ(circles(recovery), 1) << said;
    EXPECT_TRUE(bytesOf(QFileInfo(recovery).fileName()).trimmed().endsWith("EOF"));
    EXPECT_EQ(bytesOf(QStringLiteral("large.dxf")), drawing);
}

// A start on a display names what ended runs left in its command window, where the
// person sees it: the automatic save a killed run left, every time while it is there,
// and the recovery copy an ending signal wrote, once. A batch run started before names
// them on its standard error and leaves the notice for the display.
TEST_F(EndingRun, TheStartAtTheScreenNamesWhatEndedRunsLeft)
{
    writeEmptyDrawing(QStringLiteral("plan.dxf"));
    const QString recovery = path(QStringLiteral("plan_recover_") +
                                  QDate::currentDate().toString(Qt::ISODate) +
                                  QStringLiteral(".dxf"));
    // The copy a run killed at once would leave, under the number of a process that
    // no longer runs.
    const QString leftName = QStringLiteral("plan_0123abcd_2147480000.autosave.dxf");
    writeScript(QStringLiteral("busy.scr"),
                {QStringLiteral("CIRCLE"), QStringLiteral("10,10"), QStringLiteral("3"),
                 QStringLiteral("(close (open (strcat (getvar \"SAVEFILEPATH\") \"/%1\") \"w\"))")
                     .arg(leftName),
                 QStringLiteral("(close (open \"%1\" \"w\"))").arg(path(QStringLiteral("busy"))),
                 QStringLiteral("(while t nil)")});
    start({QStringLiteral("-b"), path(QStringLiteral("busy.scr")), path(QStringLiteral("plan.dxf"))});
    ASSERT_TRUE(waitForFile(path(QStringLiteral("busy")), 20000)) << output();
    ASSERT_EQ(::kill(pid_t(m_process.processId()), SIGTERM), 0);
    ASSERT_TRUE(m_process.waitForFinished(15000)) << output();
    ASSERT_EQ(circles(recovery), 1) << output();

    writeScript(QStringLiteral("quit.scr"), {QStringLiteral("QUIT")});
    for (int batch = 0; batch < 2; ++batch)
    {
        EXPECT_TRUE(run({QStringLiteral("-b"), path(QStringLiteral("quit.scr"))})) << output();
        const std::string told = output();
        EXPECT_NE(told.find("Recovery copies written when an earlier run was ended"),
                  std::string::npos)
            << told;
        EXPECT_NE(told.find(QDir::toNativeSeparators(recovery).toStdString()), std::string::npos)
            << told;
    }

    const auto commandLines = [this]
    {
        QFile::remove(probeReportPath());
        EXPECT_TRUE(runProbed(QStringLiteral("report;type:QUIT"), {})) << output();
        QStringList lines;
        for (const QString& line : probeReport().split(QLatin1Char('\n')))
            if (line.startsWith(QLatin1String("command ")))
                lines << line.mid(8).trimmed();
        return lines;
    };
    const QStringList first = commandLines();
    const QString said = first.join(QLatin1Char('\n'));
    EXPECT_EQ(first.filter(QStringLiteral("Automatic saves left by an earlier run")).size(), 1) << said.toStdString();
    EXPECT_EQ(first.filter(leftName).size(), 1) << said.toStdString();
    EXPECT_EQ(first.filter(QStringLiteral("Recovery copies written when an earlier run was ended")).size(), 1)
        << said.toStdString();
    EXPECT_TRUE(first.contains(QDir::toNativeSeparators(recovery))) << said.toStdString();

    const QStringList second = commandLines();
    EXPECT_EQ(second.filter(leftName).size(), 1) << second.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(second.filter(QStringLiteral("Recovery copies")).isEmpty())
        << second.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(QFileInfo::exists(recovery));
}

// Memory taken by a LISP list, which keeps it: the batch run stops there and ends with
// code 1, saying so, instead of aborting on the way out.
TEST_F(EndingRun, MemoryRunningOutBeforeTheCloseEndsTheRunWithoutAnAbort)
{
    writeScript(QStringLiteral("hog.scr"),
                {QStringLiteral("(setq l nil)"),
                 QStringLiteral("(repeat 100000000 (setq l (cons 1 l)))"), QStringLiteral("LINE"),
                 QStringLiteral("0,0"), QStringLiteral("5,5"), QString(), QStringLiteral("QUIT"),
                 QStringLiteral("Y")});
    limitMemory(rlim_t(1500000) * 1024);
    EXPECT_FALSE(run({QStringLiteral("-b"), path(QStringLiteral("hog.scr"))}));
    const std::string said = output();
    EXPECT_EQ(m_process.exitStatus(), QProcess::NormalExit) << said.substr(0, 3000);
    EXPECT_EQ(m_process.exitCode(), 1) << said.substr(0, 3000);
    EXPECT_NE(said.find("insufficient memory"), std::string::npos) << said.substr(0, 3000);
    EXPECT_NE(said.find("The script stopped: memory ran out."), std::string::npos)
        << said.substr(0, 3000);
}

// A script line that the memory cannot hold, wherever it comes (read with the script,
// after a command, as the answer to a prompt): the batch run stops at it and ends with
// code 1, saying so, and runs none of the lines after it. The limits are those at which
// the run hung when the script's first line was that long; how much room a limit leaves
// depends on the machine, so where the line fits the run must do all its work and end
// with code 0 instead.
TEST_F(EndingRun, AScriptLineThatMemoryCannotHoldEndsTheRun)
{
    struct Case
    {
        const char* name;
        QByteArray before;
        QByteArray lineStart;
        char filler;
        QByteArray lineEnd;
    };
    const Case cases[] = {
        {"the first line", "", "(setq s \"", 'x', "\")\n"},
        {"a LISP line after a command", "LINE\n0,0\n5,5\n\n", "(setq s \"", 'x', "\")\n"},
        {"the answer to a prompt", "LINE\n0,0\n", "", '5', ",5\n\n"},
    };
    const QString out = path(QStringLiteral("out.dxf"));
    for (const Case& c : cases)
    {
        {
            QFile script(path(QStringLiteral("long.scr")));
            ASSERT_TRUE(script.open(QIODevice::WriteOnly));
            script.write(c.before + c.lineStart);
            script.write(QByteArray(100000000, c.filler));
            script.write(c.lineEnd + "FILEDIA\n0\n_SAVEAS\n" + out.toUtf8() + "\nQUIT\n");
        }
        for (const rlim_t kilobytes : {400000, 700000, 1000000})
        {
            SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(kilobytes) + " KB");
            QFile::remove(out);
            limitMemory(kilobytes * 1024);
            const bool done = run({QStringLiteral("-b"), path(QStringLiteral("long.scr"))});
            const std::string said = output();
            const std::string end = said.substr(said.size() - std::min<size_t>(said.size(), 3000));
            EXPECT_EQ(m_process.exitStatus(), QProcess::NormalExit) << end;
            if (done)
            {
                EXPECT_TRUE(QFileInfo::exists(out)) << end;
                continue;
            }
            EXPECT_EQ(m_process.exitCode(), 1) << end;
            EXPECT_TRUE(said.find("memory") != std::string::npos ||
                        said.find("bad_alloc") != std::string::npos)
                << end;
            EXPECT_FALSE(QFileInfo::exists(out)) << end;
        }
    }
}

// A sound drawing too large for the memory given: memory is named, not the file, and
// the run ends by itself. The limits are a common one and those at which the run
// hung: a painting thread or a display worker that could not be started was waited for.
TEST_F(EndingRun, ADrawingTooLargeForTheMemoryIsNotCalledDamaged)
{
    writeLines(QStringLiteral("large.dxf"), 1000000);
    const QByteArray drawing = bytesOf(QStringLiteral("large.dxf"));
    writeScript(QStringLiteral("quit.scr"), {QStringLiteral("QUIT")});
    // At the higher limits the drawing may fit: then the run only has to end by itself
    // without calling the file damaged.
    for (const rlim_t kilobytes : {300000, 425000, 500000, 700000})
    {
        limitMemory(kilobytes * 1024);
        const bool opened = run({QStringLiteral("-b"), path(QStringLiteral("quit.scr")),
                                 path(QStringLiteral("large.dxf"))});
        EXPECT_TRUE(!opened || kilobytes > 300000) << kilobytes << " KB";
        const std::string said = output();
        EXPECT_EQ(m_process.exitStatus(), QProcess::NormalExit)
            << kilobytes << " KB\n" << said.substr(0, 3000);
        EXPECT_EQ(m_process.exitCode(), opened ? 0 : 1)
            << kilobytes << " KB\n" << said.substr(0, 3000);
        if (!opened)
            EXPECT_NE(said.find("Out of memory"), std::string::npos)
                << kilobytes << " KB\n" << said.substr(0, 3000);
        EXPECT_EQ(said.find("not valid"), std::string::npos)
            << kilobytes << " KB\n" << said.substr(0, 3000);
        EXPECT_EQ(said.find("requires recovery"), std::string::npos)
            << kilobytes << " KB\n" << said.substr(0, 3000);
        EXPECT_EQ(bytesOf(QStringLiteral("large.dxf")), drawing) << kilobytes << " KB";
    }
}

// A drawing that a batch run's script opens and the memory cannot hold: the open gives
// up and says why, and the run stops there with code 1 instead of going on in the
// drawing it was in.
TEST_F(EndingRun, ADrawingTheScriptOpensThatMemoryCannotHoldStopsTheRun)
{
    writeLines(QStringLiteral("large.dxf"), 2000000);
    const QByteArray drawing = bytesOf(QStringLiteral("large.dxf"));
    const QString out = path(QStringLiteral("out.dxf"));
    writeScript(QStringLiteral("open.scr"),
                {QStringLiteral("FILEDIA"), QStringLiteral("0"), QStringLiteral("OPEN"),
                 path(QStringLiteral("large.dxf")), QStringLiteral("LINE"), QStringLiteral("0,0"),
                 QStringLiteral("5,5"), QString(), QStringLiteral("_SAVEAS"), out,
                 QStringLiteral("QUIT")});
    limitMemory(rlim_t(500000) * 1024);
    EXPECT_FALSE(run({QStringLiteral("-b"), path(QStringLiteral("open.scr"))}));
    const std::string said = output();
    EXPECT_EQ(m_process.exitStatus(), QProcess::NormalExit) << said.substr(0, 3000);
    EXPECT_EQ(m_process.exitCode(), 1) << said.substr(0, 3000);
    EXPECT_NE(said.find("Out of memory"), std::string::npos) << said.substr(0, 3000);
    EXPECT_NE(said.find("The script stopped: memory ran out."), std::string::npos)
        << said.substr(0, 3000);
    EXPECT_FALSE(QFileInfo::exists(out));
    EXPECT_EQ(bytesOf(QStringLiteral("large.dxf")), drawing);
}

// A private drawing (0600) opened from a folder the user may not write, changed, and the
// run ended by a termination request: the copy goes to the automatic-save folder, which
// the program made for the user alone, is as private as the drawing, and the line says
// where it went.
TEST_F(EndingRun, AnEmergencyCopyThatItsFolderRefusesGoesToTheAutomaticSaveFolder)
{
    const QString locked = path(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(locked));
    writeEmptyDrawing(QStringLiteral("locked/plan.dxf"));
    const QString drawingFile = locked + QStringLiteral("/plan.dxf");
    ASSERT_EQ(::chmod(QFile::encodeName(drawingFile).constData(), 0600), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(locked).constData(), 0555), 0);
    // The drawing is the ordinary user's, its folder is not.
    runAsOrdinaryUserOwning({drawingFile});
    const QByteArray drawing = bytesOf(QStringLiteral("locked/plan.dxf"));
    writeScript(QStringLiteral("busy.scr"),
                {QStringLiteral("CIRCLE"), QStringLiteral("10,10"), QStringLiteral("3"),
                 QStringLiteral("(close (open \"%1\" \"w\"))").arg(path(QStringLiteral("busy"))),
                 QStringLiteral("(while t nil)")});
    start({QStringLiteral("-b"), path(QStringLiteral("busy.scr")), drawingFile});
    ASSERT_TRUE(waitForFile(path(QStringLiteral("busy")), 20000)) << output();
    ASSERT_EQ(::kill(pid_t(m_process.processId()), SIGTERM), 0);
    ASSERT_TRUE(m_process.waitForFinished(15000)) << output();
    const std::string said = output();
    EXPECT_EQ(m_process.exitCode(), 1) << said;

    QStringList copies;
    QDirIterator it(m_scratch.path(), {QStringLiteral("plan_recover_*")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        copies << it.next();
    ASSERT_EQ(copies.size(), 1) << said;
    const QFileInfo copy(copies.first());
    EXPECT_EQ(copy.dir().dirName(), QStringLiteral("Autosave")) << said;
    EXPECT_NE(said.find("were saved in " + QDir::toNativeSeparators(copy.filePath()).toStdString()),
              std::string::npos)
        << said;
    EXPECT_EQ(circles(copy.filePath()), 1);
    struct stat status = {};
    ASSERT_EQ(::stat(QFile::encodeName(copy.filePath()).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(QFile::encodeName(copy.path()).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    EXPECT_EQ(bytesOf(QStringLiteral("locked/plan.dxf")), drawing);
    ::chmod(QFile::encodeName(locked).constData(), 0755);
}

} // namespace
