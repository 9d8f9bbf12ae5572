// Start to a shown window: the three windows of the program are created (the
// main window restores its options and lists the working folder), the main
// window is shown, and events run until it is exposed.

#include "bench/mainwindow/bench_environment.h"
#include "filters/tfilterform.h"
#include "mainwindow/tform1.h"
#include "mainwindow/torgform.h"

#include <QWindow>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

bool exposed(const QWidget& window) { return window.windowHandle() && window.windowHandle()->isExposed(); }

void BM_StartToShownWindow(benchmark::State& state)
{
    for (auto _ : state) {
        auto filterForm = std::make_unique<TFilterForm>();
        auto orgForm = std::make_unique<TOrgForm>();
        auto window = std::make_unique<TForm1>(filterForm.get(), orgForm.get(), QString());
        orgForm->setMainWindow(window.get());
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

}  // namespace
