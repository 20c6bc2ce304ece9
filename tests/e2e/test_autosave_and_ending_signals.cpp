// Work that survives the program's end from outside: the automatic save writes a copy
// of a changed drawing that a kill -9 leaves and the next start names; a hang-up, a
// termination request or an interrupt writes the emergency copies and ends the run in
// order; memory running out while the drawing closes ends the run without an abort;
// and a drawing too large for the memory is not called damaged.

#include "E2eSession.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>

#include <csignal>
#include <string>

#include <sys/resource.h>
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
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("HOME"), m_scratch.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), path(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), path(QStringLiteral("cache")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        environment.insert(QStringLiteral("TMPDIR"), m_scratch.path());
        environment.remove(QStringLiteral("VireoArgs"));
        environment.remove(QStringLiteral("VIREOQT_EXIT_AFTER_START"));
        for (const QString& pair : extra)
            environment.insert(pair.section(QLatin1Char('='), 0, 0),
                               pair.section(QLatin1Char('='), 1));
        m_process.setProcessEnvironment(environment);
        m_process.setWorkingDirectory(m_scratch.path());
        m_process.start(QStringLiteral(VIREOQT_EXECUTABLE), arguments);
        ASSERT_TRUE(m_process.waitForStarted(10000));
    }

    // Waits up to ms for the file to exist.
    static bool waitForFile(const QString& file, int ms)
    {
        QElapsedTimer waited;
        waited.start();
        while (!QFileInfo::exists(file) && waited.elapsed() < ms)
            QThread::msleep(50);
        return QFileInfo::exists(file);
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

// A start on a display names what ended runs left in its command window, where the
// person sees it: the automatic save a killed run left, every time while it is there,
// and the recovery copy an ending signal wrote, once.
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

// A sound drawing too large for the memory given: memory is named, not the file, and
// the run ends by itself. The limits are a common one and those at which the run
// hung: a painting thread or a display worker that could not be started was waited for.
TEST_F(EndingRun, ADrawingTooLargeForTheMemoryIsNotCalledDamaged)
{
    {
        QFile large(path(QStringLiteral("large.dxf")));
        ASSERT_TRUE(large.open(QIODevice::WriteOnly));
        large.write("0\nSECTION\n2\nENTITIES\n");
        for (int i = 0; i < 1000000; ++i)
        {
            const QByteArray x = QByteArray::number(i);
            large.write("0\nLINE\n8\n0\n10\n" + x + "\n20\n0.0\n11\n" + x + "\n21\n5.0\n");
        }
        large.write("0\nENDSEC\n0\nEOF\n");
    }
    const QByteArray drawing = bytesOf(QStringLiteral("large.dxf"));
    writeScript(QStringLiteral("quit.scr"), {QStringLiteral("QUIT")});
    // How much room the run needs beside the drawing grows with the machine's threads:
    // at the higher limits a machine of few cores opens the drawing, and then the run
    // only has to end by itself without calling the file damaged.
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

} // namespace
