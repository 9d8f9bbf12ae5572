// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// A large folder in the file list: listed when the directory list moves
// there (from an empty folder), and followed when one file is created or
// removed there by someone else.

#include "bench/mainwindow/bench_environment.h"
#include "bench/mainwindow/shown_window.h"
#include "filters/tfilterform.h"
#include "mainwindow/browser/tdirectorylistbox.h"
#include "mainwindow/browser/tfilelistbox.h"
#include "mainwindow/tform1.h"
#include "mainwindow/torgform.h"
#include "tests/support/form1_controls.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>

namespace {

using namespace form1_controls;

// A folder of `count` files, made once for each count.
std::filesystem::path largeFolder(int count)
{
    static std::map<int, std::filesystem::path> made;
    if (const auto found = made.find(count); found != made.end())
        return found->second;
    const std::filesystem::path folder = bench_window::environment().folder("large" + std::to_string(count));
    char name[32];
    for (int i = 0; i < count; ++i) {
        std::snprintf(name, sizeof name, "mail%06d.eml", i);
        std::ofstream(folder / name) << "x";
    }
    made.emplace(count, folder);
    return folder;
}

void BM_ListLargeFolder(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const QString large = QString::fromStdString(largeFolder(count).string());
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
        if (FileListBox1(window)->count() != count)
            state.SkipWithError("the file list does not hold every file");
        state.ResumeTiming();
    }
    state.counters["files"] = count;
}
BENCHMARK(BM_ListLargeFolder)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Each iteration creates a file in the folder shown (or removes the one it
// created) and runs the event loop until the file list shows it. The time
// is from the change to the list showing it, the folder's quiet period
// included; "blocked_ms" is the longest single pass of the event loop
// meanwhile, the time the window could not answer.
void BM_FollowLargeFolder(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const std::filesystem::path folder = largeFolder(count);
    const std::filesystem::path extra = folder / "new.eml";
    std::filesystem::remove(extra);
    bench_window::ShownWindow shown;
    TForm1& window = shown.window;
    TFileListBox& files = *FileListBox1(window);
    DirectoryListBox1(window)->setDirectory(QString::fromStdString(folder.string()));
    files.setCurrentRow(count / 2);
    QCoreApplication::processEvents();

    double longestBlockMs = 0;
    bool created = false;
    for (auto _ : state) {
        QElapsedTimer sinceChange;
        sinceChange.start();
        if (created)
            std::filesystem::remove(extra);
        else
            std::ofstream(extra) << "x";
        created = !created;
        const int expected = count + (created ? 1 : 0);
        qint64 longestPassNs = 0;
        while (files.count() != expected) {
            if (sinceChange.elapsed() > 10000) {
                state.SkipWithError("the file list did not follow the folder");
                break;
            }
            const qint64 before = sinceChange.nsecsElapsed();
            QCoreApplication::processEvents();
            longestPassNs = std::max(longestPassNs, sinceChange.nsecsElapsed() - before);
        }
        state.SetIterationTime(static_cast<double>(sinceChange.nsecsElapsed()) / 1e9);
        longestBlockMs = std::max(longestBlockMs, static_cast<double>(longestPassNs) / 1e6);
    }
    if (files.currentRow() != count / 2 || !files.currentItem()->isSelected())
        state.SkipWithError("the selection moved");
    std::filesystem::remove(extra);
    state.counters["files"] = count;
    state.counters["blocked_ms"] = longestBlockMs;
}
BENCHMARK(BM_FollowLargeFolder)->Arg(100000)->Iterations(10)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
