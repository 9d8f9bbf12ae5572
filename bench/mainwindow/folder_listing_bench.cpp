// A folder of 10,000 files listed in the file list: the directory list is
// moved there (from an empty folder) and the file list is filled anew.

#include "bench/mainwindow/bench_environment.h"
#include "bench/mainwindow/shown_window.h"
#include "filters/tfilterform.h"
#include "mainwindow/browser/tdirectorylistbox.h"
#include "mainwindow/browser/tfilelistbox.h"
#include "mainwindow/tform1.h"
#include "mainwindow/torgform.h"
#include "tests/support/form1_controls.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>

namespace {

using namespace form1_controls;

constexpr int kFileCount = 10000;

std::filesystem::path makeLargeFolder()
{
    const std::filesystem::path folder = bench_window::environment().folder("large");
    char name[32];
    for (int i = 0; i < kFileCount; ++i) {
        std::snprintf(name, sizeof name, "mail%05d.eml", i);
        std::ofstream(folder / name) << "x";
    }
    return folder;
}

void BM_ListLargeFolder(benchmark::State& state)
{
    const QString large = QString::fromStdString(makeLargeFolder().string());
    const QString empty = QString::fromStdString(bench_window::environment().folder("empty").string());
    bench_window::ShownWindow shown;
    TForm1& window = shown.window;

    for (auto _ : state) {
        state.PauseTiming();
        DirectoryListBox1(window)->setDirectory(empty);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        DirectoryListBox1(window)->setDirectory(large);
        QCoreApplication::processEvents();
        state.PauseTiming();
        if (FileListBox1(window)->count() != kFileCount)
            state.SkipWithError("the file list does not hold every file");
        state.ResumeTiming();
    }
    state.counters["files"] = kFileCount;
}
BENCHMARK(BM_ListLargeFolder)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
