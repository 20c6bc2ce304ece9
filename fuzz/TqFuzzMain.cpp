// libFuzzer entry of one reader, the target named by TQ_FUZZ_NAME: a headless
// application in a scratch home folder, the target made once, one input per call.

#include "TqFuzzTarget.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdlib>

namespace
{
// Never destroyed: at exit the libraries' own singletons go first, and a target torn
// down after them would reach freed objects.
TqFuzzTarget* g_target = nullptr;
} // namespace

// The allocator keeps the memory it once took. Given back to the system every few
// seconds, as by default, every execution after that pays page faults to take it again,
// and a fuzzer that shares the machine at low priority spends most of its time there.
// Freed memory waits in a quarantine of 64 MB instead of 256: still many executions'
// worth for use-after-free checks, but recycled while its pages are still mapped and
// cached, which makes a drawing read about a third faster.
//
// The program's readers run through Qt, built without frame pointers: past its first
// frames the fast unwinder reads stack words as return addresses, so nearly every
// execution stores new, unique allocation stacks that the sanitizer keeps for good
// (several KB per execution, a gigabyte within a few hundred thousand). Their targets
// keep two frames per allocation stack; the faulting access keeps its whole stack, and
// an input is replayed with ASAN_OPTIONS=malloc_context_size=30 for the rest.
//
// New blocks are not filled with a marker byte: the readers allocate many, and the fill
// was a tenth of a drawing read. Reads of memory never written stay the business of the
// readers' own tests; every bounds and lifetime check is unchanged.
extern "C" const char* __asan_default_options()
{
#ifdef TQ_FUZZ_SHORT_ALLOCATION_STACKS
    return "allocator_release_to_os_interval_ms=-1:quarantine_size_mb=64:max_malloc_fill_size=0:"
           "malloc_context_size=2";
#else
    return "allocator_release_to_os_interval_ms=-1:quarantine_size_mb=64:max_malloc_fill_size=0";
#endif
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("LC_ALL", "C.UTF-8", 1);
    // The same input must take the same path each time.
    ::setenv("QT_HASH_SEED", "0", 1);
    // The readers may write settings and copies of bad files: never into the user's.
    static QTemporaryDir home;
    if (!home.isValid())
        std::abort();
    const QDir dir(home.path());
    dir.mkpath(QStringLiteral("config"));
    dir.mkpath(QStringLiteral("data"));
    ::setenv("HOME", QFile::encodeName(home.path()).constData(), 1);
    ::setenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("config"))), 1);
    ::setenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath(QStringLiteral("data"))), 1);

    // libFuzzer's own arguments are not the application's.
    static int argc = 1;
    static char name[] = "fuzz_" TQ_FUZZ_NAME;
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
    // The readers' warnings about bad input would only slow the run down.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});

    const auto found = TqFuzzTargets().find(TQ_FUZZ_NAME);
    if (found == TqFuzzTargets().end())
        std::abort();
    g_target = found->second().release();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    g_target->Run(data, size);
    return 0;
}
