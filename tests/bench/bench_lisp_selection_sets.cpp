// Memory and time of a LISP loop that selects every object of a drawing again and
// again and drops each set: the program itself runs headless on a drawing of 2,000
// lines and a script "(repeat N (ssget \"X\"))". The peak memory of the run is
// reported beside the time; with the sets freed as LISP drops them it stays at the
// level of the run without the loop. Run by hand: tests/lisp_selection_sets_bench.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QTextStream>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <string>
#include <vector>

extern char** environ;

namespace
{

// A drawing of count vertical lines, written as the ENTITIES section of a DXF file.
bool benchWriteLines(const QString& file, int count)
{
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream text(&out);
    text << "0\nSECTION\n2\nENTITIES\n";
    for (int i = 0; i < count; ++i)
        text << "0\nLINE\n8\n0\n10\n" << i << "\n20\n0\n30\n0\n11\n" << i << "\n21\n1\n31\n0\n";
    text << "0\nENDSEC\n0\nEOF\n";
    return true;
}

// Runs the program on the drawing and a script of the loop; its peak memory in
// kilobytes, or -1 when it did not end well.
long benchRun(const QTemporaryDir& scratch, int repeats)
{
    const QString script = scratch.filePath(QStringLiteral("loop.scr"));
    QFile out(script);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Text))
        return -1;
    out.write(QStringLiteral("(repeat %1 (ssget \"X\"))\nQUIT\n").arg(repeats).toUtf8());
    out.close();
    const QString home = scratch.filePath(QStringLiteral("home"));
    QDir().mkpath(home + QStringLiteral("/run"));
    QFile::setPermissions(home + QStringLiteral("/run"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    std::vector<std::string> environment;
    const auto replaced = [](const std::string& item)
    {
        for (const char* mine : {"HOME=", "XDG_CONFIG_HOME=", "XDG_RUNTIME_DIR=", "TMPDIR=",
                                 "QT_QPA_PLATFORM=", "VireoArgs="})
            if (item.rfind(mine, 0) == 0)
                return true;
        return false;
    };
    for (char** entry = environ; *entry != nullptr; ++entry)
        if (!replaced(*entry))
            environment.emplace_back(*entry);
    const std::string base = home.toStdString();
    environment.push_back("HOME=" + base);
    environment.push_back("XDG_CONFIG_HOME=" + base + "/config");
    environment.push_back("XDG_RUNTIME_DIR=" + base + "/run");
    environment.push_back("TMPDIR=" + base);
    environment.push_back("QT_QPA_PLATFORM=offscreen");
    std::vector<char*> envp;
    for (std::string& item : environment)
        envp.push_back(item.data());
    envp.push_back(nullptr);
    std::string program = VIREOQT_EXECUTABLE;
    std::string batch = "-b";
    std::string scriptPath = script.toStdString();
    std::string drawing = scratch.filePath(QStringLiteral("lines.dxf")).toStdString();
    char* argv[] = {program.data(), batch.data(), scriptPath.data(), drawing.data(), nullptr};
    // The program's own output would only interleave with the table.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &quiet, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0)
        return -1;
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return usage.ru_maxrss;
}

void LispSelectionSetLoop(benchmark::State& state)
{
    QTemporaryDir scratch;
    if (!scratch.isValid() ||
        !benchWriteLines(scratch.filePath(QStringLiteral("lines.dxf")), 2000))
    {
        state.SkipWithError("no scratch folder");
        return;
    }
    long peak = 0;
    for (auto _ : state)
    {
        peak = benchRun(scratch, static_cast<int>(state.range(0)));
        if (peak < 0)
        {
            state.SkipWithError("the program did not end well");
            return;
        }
    }
    state.counters["peak_MB"] = double(peak) / 1024.0;
}

BENCHMARK(LispSelectionSetLoop)->Arg(0)->Arg(3000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
