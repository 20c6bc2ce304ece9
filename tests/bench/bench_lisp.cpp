// Speed of the LISP evaluator on the loops programs run: a million simple calls in a
// loop, and mapcar over a list of 100,000 items. Each iteration reports the peak
// resident memory, which must stay flat from one iteration to the next. Run by hand.

#include <TqLISP/TqLISP.h>

#include <Tq/CTqString.h>

#include <OdRoot/OdInitialize.h>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <stdexcept>

namespace
{

double peakResidentMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// One engine without a document: what it prints goes nowhere.
struct LispBenchEngine
{
    CTqLISP* engine;
    LispBenchEngine()
    {
        odInitialize(nullptr);
        engine = CreateTqLISP();
    }
    ~LispBenchEngine()
    {
        DeleteTqLISP(engine);
        odUninitialize();
    }
    void evaluate(const char* text)
    {
        OdSmartPtr<OdResBuf> result;
        if (engine->Evaluate(CTqString(text), result, true) != 0)
            throw std::runtime_error(text);
    }
};

void BM_LispMillionIncrements(benchmark::State& state)
{
    LispBenchEngine lisp;
    for (auto _ : state)
        lisp.evaluate("(setq i 0) (repeat 1000000 (setq i (1+ i))) i");
    state.counters["peak_MB"] = peakResidentMegabytes();
}
BENCHMARK(BM_LispMillionIncrements)->Unit(benchmark::kMillisecond);

void BM_LispMapcarOverHundredThousand(benchmark::State& state)
{
    LispBenchEngine lisp;
    lisp.evaluate("(setq n 0 items nil) (repeat 100000 (setq items (cons n items) n (1+ n)))");
    for (auto _ : state)
        lisp.evaluate("(setq squares (mapcar '(lambda (x) (* x x)) items)) (length squares)");
    state.counters["peak_MB"] = peakResidentMegabytes();
}
BENCHMARK(BM_LispMapcarOverHundredThousand)->Unit(benchmark::kMillisecond);

void BM_LispWhileLoopWithUserFunction(benchmark::State& state)
{
    LispBenchEngine lisp;
    lisp.evaluate("(defun step (a b / c) (setq c (+ a b)) c)");
    for (auto _ : state)
        lisp.evaluate("(setq i 0 s 0) (while (< i 100000) (setq s (step s i) i (1+ i))) s");
    state.counters["peak_MB"] = peakResidentMegabytes();
}
BENCHMARK(BM_LispWhileLoopWithUserFunction)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
