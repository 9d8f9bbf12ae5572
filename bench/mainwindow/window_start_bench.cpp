// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// Start to a shown window: the three windows of the program are created (the
// main window restores its options and lists the working folder), the main
// window is shown, and events run until it is exposed.

#include "bench/mainwindow/bench_environment.h"
#include "bench/mainwindow/window_events.h"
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

// The program's three windows, created as at the start of a run.
struct StartedWindows {
    std::unique_ptr<TFilterForm> filterForm = std::make_unique<TFilterForm>();
    std::unique_ptr<TOrgForm> orgForm = std::make_unique<TOrgForm>();
    std::unique_ptr<TForm1> window = std::make_unique<TForm1>(filterForm.get(), orgForm.get(), QString());
};

// Shows the main window of `started` and runs the events until it is
// exposed; the benchmark is marked failed when it never is.
void showAndWait(benchmark::State& state, const StartedWindows& started)
{
    started.window->show();
    if (!bench_window::processEventsUntil([&] { return bench_window::isExposed(*started.window); }))
        state.SkipWithError("the window was never exposed");
}

// Closes the windows of `started`; the main window writes its options back,
// as at the end of a run.
void closeWindows(StartedWindows& started)
{
    started.window.reset();
    started.orgForm.reset();
    started.filterForm.reset();
}

void BM_StartToShownWindow(benchmark::State& state)
{
    for (auto _ : state) {
        StartedWindows started;
        showAndWait(state, started);
        state.PauseTiming();
        closeWindows(started);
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
        StartedWindows started;
        showAndWait(state, started);
        state.PauseTiming();
        closeWindows(started);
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
