// Reading the code-page tables from the character-map module, as every start of the
// program does, and the first text written in a code page afterwards, which makes
// that page's write direction. Run by hand; the module's path is built in.
#include <OdRoot/OdAnsiString.h>
#include <OdRoot/OdCharMapper.h>

#include <benchmark/benchmark.h>

namespace
{

const OdString& codePagesModule()
{
    static const OdString path(TQ_CHARMAP_MODULE);
    return path;
}

// Each read here maps the module again and finds it in the caches: the start's one
// read, cold, is what the mapping is for, and is timed per process, not here.
void BM_CodePageTablesRead(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(OdCharMapper::initialize(codePagesModule()));
}
BENCHMARK(BM_CodePageTablesRead)->Unit(benchmark::kMillisecond);

// A double-byte page: its write direction is among the largest.
void BM_CodePageFirstWrite(benchmark::State& state)
{
    const OdString text(L"\u3041\u2252 plan");
    for (auto _ : state)
    {
        state.PauseTiming();
        OdCharMapper::initialize(codePagesModule());
        state.ResumeTiming();
        benchmark::DoNotOptimize(OdCharMapper::fromUnicode(CP_ANSI_932, text));
    }
}
// Fixed iterations: the untimed reading dwarfs the timed write.
BENCHMARK(BM_CodePageFirstWrite)->Unit(benchmark::kMicrosecond)->Iterations(20);

} // namespace

BENCHMARK_MAIN();
