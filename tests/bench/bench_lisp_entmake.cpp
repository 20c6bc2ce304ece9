// Time of LISP loops over a drawing, run in the program itself, headless, from a
// script: one that makes lines one entmake at a time, as programs that import survey
// points or table rows do ("(repeat N (entmake ...))" on a new drawing), and one that
// walks a drawing's N layers with tblnext, as layer tools do. Each entity made and
// each layer stepped costs the same whatever the drawing holds, so the time grows
// with N and no faster. Run by hand: tests/lisp_entmake_bench.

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

// Runs the program on the drawing (a new one when empty) and a script of the lines
// given; its peak memory in kilobytes, or -1 when it did not end well.
long benchRun(const QTemporaryDir& scratch, const QString& lines,
              const QString& drawing = QString())
{
    const QString script = scratch.filePath(QStringLiteral("loop.scr"));
    QFile out(script);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Text))
        return -1;
    out.write(lines.toUtf8());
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
    std::string drawingPath = drawing.toStdString();
    char* argv[] = {program.data(), batch.data(), scriptPath.data(),
                    drawing.isEmpty() ? nullptr : drawingPath.data(), nullptr};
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
        peak = benchRun(
            scratch,
            QStringLiteral("(setq i 0)\n(repeat %1 (entmake (list '(0 . \"LINE\") "
                           "(list 10 i 0.0 0.0) (list 11 i 1.0 0.0))) (setq i (1+ i)))\nQUIT\nN\n")
                .arg(state.range(0)));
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

// A release 12 drawing of the given number of layers besides "0".
bool writeLayersDrawing(const QString& fileName, int layers)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream out(&file);
    out << "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1009\n0\nENDSEC\n"
           "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n"
        << layers + 1 << "\n0\nLAYER\n2\n0\n70\n0\n62\n7\n6\nCONTINUOUS\n";
    for (int i = 0; i < layers; ++i)
        out << "0\nLAYER\n2\nL" << i << "\n70\n0\n62\n" << 1 + i % 255 << "\n6\nCONTINUOUS\n";
    out << "0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n";
    return out.status() == QTextStream::Ok;
}

void LispTblnextWalk(benchmark::State& state)
{
    QTemporaryDir scratch;
    const QString drawing = scratch.filePath(QStringLiteral("layers.dxf"));
    if (!scratch.isValid() || !writeLayersDrawing(drawing, static_cast<int>(state.range(0))))
    {
        state.SkipWithError("no scratch drawing");
        return;
    }
    long peak = 0;
    for (auto _ : state)
    {
        peak = benchRun(scratch,
                        QStringLiteral("(setq n 0 r (tblnext \"LAYER\" T))\n"
                                       "(while r (setq n (1+ n) r (tblnext \"LAYER\")))\nQUIT\n"),
                        drawing);
        if (peak < 0)
        {
            state.SkipWithError("the program did not end well");
            return;
        }
    }
    state.counters["peak_MB"] = double(peak) / 1024.0;
    state.counters["layers_per_s"] =
        benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(LispTblnextWalk)
    ->Arg(10000)
    ->Arg(40000)
    ->Arg(100000)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
