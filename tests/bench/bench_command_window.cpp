// Speed of the command window as a script drives it: one echoed command line and a
// prompt per command, for the shown document (window hidden and shown) and for a
// document in the background. Run by hand with QT_QPA_PLATFORM=offscreen.

#include "../app/FakeSystemServices.h"
#include "../support/NewDrawing.h"
#include "../support/NullDocumentManager.h"

#include "commands/TqCommandWindow.h"
#include "commands/TqOutputWindow.h"
#include "documents/TqDocumentImpl.h"

#include <Tq/TqRegistrations.h>

#include <OdDb/OdDbDatabase.h>
#include <OdRoot/OdInitialize.h>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTextDocument>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <memory>

namespace
{

class BenchDocumentManager : public NullDocumentManager
{
public:
    CTqDocument* active = nullptr;
    CTqDocument* GetActiveDocument() const override { return active; }
    unsigned short GetDocumentCount() const override { return active ? 1 : 0; }
    CTqDocument* GetDocumentByIndex(unsigned short) const override { return active; }
    void OnIdle() override {}
};

class BenchServices : public FakeSystemServices
{
public:
    BenchDocumentManager manager;
    CTqDocumentManager* GetTqDocumentManager() override { return &manager; }
    void SetUserBreak(bool) override {}
};

// A started CAD library, one document with a drawing, and the command window showing it.
struct WindowSetup
{
    BenchServices services;
    std::unique_ptr<CTqDocumentImpl> document;
    std::unique_ptr<CTqDocumentImpl> background;
    std::unique_ptr<CTqCommandWindow> window;

    explicit WindowSetup(bool shown)
    {
        odInitialize(nullptr);
        SetTqSystemServices(&services);
        document = std::make_unique<CTqDocumentImpl>(1);
        AttachNewDrawing(*document);
        background = std::make_unique<CTqDocumentImpl>(2);
        services.manager.active = document.get();
        window = std::make_unique<CTqCommandWindow>(false, nullptr);
        window->resize(600, 300);
        window->SwitchDocumentContext(document.get());
        if (shown)
            window->show();
        QCoreApplication::processEvents();
    }
    ~WindowSetup()
    {
        window.reset();
        background.reset();
        document.reset();
        SetTqSystemServices(nullptr);
        odUninitialize();
    }

    // What a script command writes: its echo, then the prompt of its value.
    void Command(const CTqDocument* target)
    {
        window->AddPrompt(CTqString(L"\nCommand: PICKBOX"), target);
        window->AddPrompt(CTqString(L"\nEnter new value for PICKBOX <3>: "), target);
    }
};

void runCommands(benchmark::State& state, bool shown, bool inBackground)
{
    WindowSetup setup(shown);
    const CTqDocument* target = inBackground ? setup.background.get() : setup.document.get();
    for (auto _ : state)
        setup.Command(target);
    // Whatever was deferred is part of the cost.
    QCoreApplication::processEvents();
    state.SetItemsProcessed(state.iterations());
}

void BM_CommandsWindowHidden(benchmark::State& state)
{
    runCommands(state, false, false);
}

void BM_CommandsWindowShown(benchmark::State& state)
{
    runCommands(state, true, false);
}

void BM_CommandsForBackgroundDocument(benchmark::State& state)
{
    runCommands(state, false, true);
}

// A full pane of history: how one more line costs against the line limit.
void BM_LineIntoFullHistory(benchmark::State& state)
{
    WindowSetup setup(true);
    setup.document->GetOutputContent()->setMaximumBlockCount(int(state.range(0)));
    for (int i = 0; i < state.range(0); ++i)
        setup.Command(setup.document.get());
    QCoreApplication::processEvents();
    for (auto _ : state)
        setup.window->AddPrompt(CTqString(L"\nCommand: PICKBOX"), setup.document.get());
    QCoreApplication::processEvents();
    state.SetItemsProcessed(state.iterations());
}

// Text printed by LISP, one line of 2^N characters, into the shown window: it is
// shortened as it is made into the window's HTML, and never copied whole.
void BM_PrintedLineOfMegabytes(benchmark::State& state)
{
    WindowSetup setup(true);
    std::wstring printed = L"\n";
    printed.append(std::size_t(1) << state.range(0), L'x');
    printed += L'\n';
    for (auto _ : state)
        setup.window->AddPrompt(CTqCommandWindow::PlainTextHtml(printed), setup.document.get());
    QCoreApplication::processEvents();
    state.SetBytesProcessed(state.iterations() * std::int64_t(printed.size()));
}

// Wide text made a QString, as every text written to the command line is.
void BM_WideTextToQString(benchmark::State& state)
{
    const std::wstring text(std::size_t(1) << state.range(0), L'x');
    for (auto _ : state)
        benchmark::DoNotOptimize(CTqString::toQString(text));
    state.SetBytesProcessed(state.iterations() * std::int64_t(text.size()));
}

} // namespace

BENCHMARK(BM_PrintedLineOfMegabytes)->Arg(20)->Arg(24)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WideTextToQString)->Arg(24)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CommandsWindowHidden);
BENCHMARK(BM_CommandsWindowShown);
BENCHMARK(BM_CommandsForBackgroundDocument);
BENCHMARK(BM_LineIntoFullHistory)->Arg(100)->Arg(4096);

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
