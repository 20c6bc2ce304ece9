// Time of a LISP loop that makes lines one entmake at a time, as programs that import
// survey points or table rows do: the program itself runs headless on a new drawing
// and a script "(repeat N (entmake ...))". Each entity costs the same whatever the
// drawing holds already, so the time grows with N and no faster. Run by hand:
// tests/lisp_entmake_bench.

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

// Runs the program on a new drawing and a script of the loop that quits without
// saving; its peak memory in kilobytes, or -1 when it did not end well.
long entmakeBenchRun(const QTemporaryDir& scratch, int repeats)
{
    const QString script = scratch.filePath(QStringLiteral("loop.scr"));
    QFile out(script);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Text))
        return -1;
    out.write(QStringLiteral("(setq i 0)\n(repeat %1 (entmake (list '(0 . \"LINE\") (list 10 i 0.0 0.0)"
                               " (list 11 i 1.0 0.0))) (setq i (1+ i)))\nQUIT\nN\n")
                  .arg(repeats)
                  .toUtf8());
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
    char* argv[] = {program.data(), batch.data(), scriptPath.data(), nullptr};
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

void LispEntmakeLoop(benchmark::State& state)
{
    QTemporaryDir scratch;
    if (!scratch.isValid())
    {
        state.SkipWithError("no scratch folder");
        return;
    }
    long peak = 0;
    for (auto _ : state)
    {
        peak = entmakeBenchRun(scratch, static_cast<int>(state.range(0)));
        if (peak < 0)
        {
            state.SkipWithError("the program did not end well");
            return;
        }
    }
    state.counters["peak_MB"] = double(peak) / 1024.0;
    state.counters["entities_per_s"] =
        benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(LispEntmakeLoop)
    ->Arg(20000)
    ->Arg(40000)
    ->Arg(80000)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
