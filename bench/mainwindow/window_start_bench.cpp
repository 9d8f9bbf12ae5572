// Start to a shown window: the three windows of the program are created (the
// main window restores its options and lists the working folder), the main
// window is shown, and events run until it is exposed.

#include "bench/mainwindow/bench_environment.h"
#include "filters/tfilterform.h"
#include "mainwindow/tform1.h"
#include "mainwindow/option_settings.h"
#include "mainwindow/torgform.h"
#include "settings/tregio.h"

#include <QWindow>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

bool exposed(const QWidget& window) { return window.windowHandle() && window.windowHandle()->isExposed(); }

void BM_StartToShownWindow(benchmark::State& state)
{
    for (auto _ : state) {
        auto filterForm = std::make_unique<TFilterForm>();
        auto orgForm = std::make_unique<TOrgForm>();
        auto window = std::make_unique<TForm1>(filterForm.get(), orgForm.get(), QString());
        window->show();
        if (!bench_window::processEventsUntil([&] { return exposed(*window); }))
            state.SkipWithError("the window was never exposed");
        state.PauseTiming();
        window.reset();  // writes the options back, as at the end of a run
        orgForm.reset();
        filterForm.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToShownWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same start with one stored text a megabyte long, as a damaged or
// hand-edited store may hold it: Japanese text (日本語 over and over, in
// Shift JIS), for which fontconfig looks hardest for a face of that name.
// The value is stored afresh before each start, and removed after it.
void BM_StartWithAMegabyteStoredText(benchmark::State& state, const char* dataKey, const char* name)
{
    const std::string word = "\x93\xfa\x96\x7b\x8c\xea";
    std::string megabyte;
    while (megabyte.size() < (1u << 20))
        megabyte += word;
    TRegIO regIO(nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        pointAtSorafumiKey(regIO, dataKey);
        regIO.WriteString(name, megabyte);
        state.ResumeTiming();
        auto filterForm = std::make_unique<TFilterForm>();
        auto orgForm = std::make_unique<TOrgForm>();
        auto window = std::make_unique<TForm1>(filterForm.get(), orgForm.get(), QString());
        window->show();
        if (!bench_window::processEventsUntil([&] { return exposed(*window); }))
            state.SkipWithError("the window was never exposed");
        state.PauseTiming();
        window.reset();
        orgForm.reset();
        filterForm.reset();
        pointAtSorafumiKey(regIO, dataKey);
        regIO.WriteString(name, "");
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(BM_StartWithAMegabyteStoredText, OpenDir, "Option", "Open Dir")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_StartWithAMegabyteStoredText, Code, "Option", "Code")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_StartWithAMegabyteStoredText, View, "Option", "View")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_StartWithAMegabyteStoredText, EditorFontName, "Option", "Editor Font Name")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_StartWithAMegabyteStoredText, ListBoxFontName, "Option", "ListBox Font Name")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_StartWithAMegabyteStoredText, FilterSlot, "Filter", "1")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
