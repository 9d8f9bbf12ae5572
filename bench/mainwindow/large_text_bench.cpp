// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// Large mails in the editor and in the raw view, from the command to the
// first screen of text and on to the whole text.
//
// Run on a real X server, each size in a process of its own so that the
// peak memory is that size's alone, for instance:
//   Xvfb :60 & DISPLAY=:60 mainwindow_bench -platform xcb --benchmark_filter='Large.*/200$'
// LongLineMailInEditor/MIB/EDIT: a mail whose body is one line of MIB MiB
// (HTML whose soft line breaks were joined), decoded with edit mode off
// (EDIT 0) or on (1), or decoded with it off and then switched on (2: the
// times are those of the switch; peak_MiB covers both).
// Counters (seconds, MiB):
//   first_screen  the command to the first paint of the view with text in it
//   save_ready    (editor) the command to the moment Save has all of the
//                 text to write: the decoding has ended
//   filled        the command to the whole text in the view (the raw view:
//                 every line of the file found)
//   peak_MiB, peak_x_file  the process's peak resident memory, in MiB and
//                 as a multiple of the file's size; before_MiB the peak
//                 before the command (the window, and Qt, alone);
//                 filled_MiB the resident memory with the whole text shown
//   longest_stall (one-line mail) the longest time the window did not
//                 answer: the command itself, or one turn of its events
//   lines_view    (one-line mail) 1 when the lines view shows the text at
//                 the end, 0 when the editor does; messages, how many
//                 message boxes the command showed

#include "bench/generated_input.h"
#include "bench/mainwindow/bench_environment.h"
#include "bench/mainwindow/bench_mails.h"
#include "bench/mainwindow/shown_window.h"
#include "bench/mainwindow/window_events.h"
#include "mainwindow/decoded_text.h"
#include "mainwindow/shown_lines_view.h"
#include "mainwindow/tform1.h"
#include "mainwindow/torgform.h"
#include "tests/support/form1_controls.h"

#include <QAction>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using namespace form1_controls;
using namespace bench_window;

double residentMiB()
{
    std::ifstream statm("/proc/self/statm");
    double pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1 << 20);
}

double peakMiB()
{
    rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

// A generated mail of `mib` MiB, written once per run.
std::filesystem::path largeMail(int mib, std::string& error)
{
    const std::filesystem::path mail = bench_window::environment().folder("large") / ("large" + std::to_string(mib) + ".eml");
    if (!std::filesystem::exists(mail) &&
        !writeGeneratedInput(mail.string(), InputRecipe{InputKind::Mail, std::uint64_t(mib) << 20, 1, {}, true}, error))
        return {};
    return mail;
}

// The generated mail of `mib` MiB as the window's current file.
bool chooseLargeMail(benchmark::State& state, TForm1& window, int mib) { return chooseMail(state, window, largeMail, mib); }

void setCounters(benchmark::State& state, double firstScreen, double filled, int mib, double before)
{
    state.counters["before_MiB"] = before;
    state.counters["first_screen"] = firstScreen;
    state.counters["filled"] = filled;
    state.counters["peak_MiB"] = peakMiB();
    state.counters["peak_x_file"] = peakMiB() / mib;
    state.counters["filled_MiB"] = residentMiB();
}

void BM_LargeMailInEditor(benchmark::State& state)
{
    const int mib = static_cast<int>(state.range(0));
    bench_window::ShownWindow shown;
    TForm1& window = shown.window;
    if (!chooseLargeMail(state, window, mib))
        return;
    if (!exposedOrSkipped(state, window))
        return;
    PaintWatch paints(*Memo1(window)->viewport());

    for (auto _ : state) {
        paints.arm();
        const double before = peakMiB();
        QElapsedTimer timer;
        timer.start();
        JISB(window)->click();
        double saveReady = 0;
        const auto noteDecoded = [&] {
            if (saveReady == 0 && window.decodedText()->complete())
                saveReady = seconds(timer);
        };
        noteDecoded();
        const bool painted = runEventsUntil([&] { noteDecoded(); return paints.painted(); }, 10000);
        const double firstScreen = seconds(timer);
        runEventsUntil([&] { noteDecoded(); return saveReady > 0; }, 600000);
        const bool filled = runEventsUntil([&] { return !window.editorFilling(); }, 600000);
        const double whole = seconds(timer);
        if (!painted || !filled || Memo1(window)->document()->isEmpty())
            state.SkipWithError("the text was not shown");
        if (static_cast<std::size_t>(Memo1(window)->blockCount()) != window.decodedText()->lineCount())
            state.SkipWithError("the editor did not get every line");
        state.SetIterationTime(firstScreen);
        state.counters["save_ready"] = saveReady;
        setCounters(state, firstScreen, whole, mib, before);
        state.PauseTiming();
        Memo1(window)->clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LargeMailInEditor)->Arg(20)->Arg(200)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// A mail with a body of one line of about `mib` MiB, written once per run.
std::filesystem::path longLineMail(int mib, std::string& error)
{
    return oneLineMail("large", "line" + std::to_string(mib) + ".eml", mib, "", error);
}

enum class EditMode { Off, On, SwitchedOn };

void BM_LongLineMailInEditor(benchmark::State& state)
{
    const int mib = static_cast<int>(state.range(0));
    const auto editMode = static_cast<EditMode>(state.range(1));
    bench_window::ShownWindow shown;
    TForm1& window = shown.window;
    if (!chooseMail(state, window, longLineMail, mib))
        return;
    if ((editMode == EditMode::On) != EditE1(window)->isChecked())
        EditE1(window)->trigger();
    if (!exposedOrSkipped(state, window))
        return;
    QPlainTextEdit* const memo1 = Memo1(window);
    ShownLinesView* const longLines = LongLinesView(window);
    PaintWatch editorPaints(*memo1->viewport(), [memo1] { return !memo1->document()->isEmpty(); });
    PaintWatch viewPaints(*longLines->viewport(), [longLines] { return !longLines->isEmpty(); });
    const auto filled = [&window, longLines] { return !window.editorFilling() && !longLines->loading(); };

    for (auto _ : state) {
        const double before = peakMiB();
        if (editMode == EditMode::SwitchedOn) {
            JISB(window)->click();
            if (!runEventsUntil(filled, 600000) || !window.showingLongLines())
                state.SkipWithError("the text was not shown in the lines view before the switch");
        }
        editorPaints.arm();
        viewPaints.arm();
        const std::size_t boxesBefore = bench_window::environment().messageBoxCount();
        QElapsedTimer timer;
        timer.start();
        if (editMode == EditMode::SwitchedOn)
            EditE1(window)->trigger();
        else
            JISB(window)->click();
        double longestStall = seconds(timer);
        const bool painted = editMode == EditMode::SwitchedOn ||
                             runEventsNotingStalls([&] { return editorPaints.painted() || viewPaints.painted(); }, 600000, longestStall);
        const double firstScreen = seconds(timer);
        const bool whole = runEventsNotingStalls(filled, 600000, longestStall);
        const double wholeTime = seconds(timer);
        if (!painted || !whole || (memo1->document()->isEmpty() && longLines->isEmpty()))
            state.SkipWithError("the text was not shown");
        state.SetIterationTime(editMode == EditMode::SwitchedOn ? wholeTime : firstScreen);
        setCounters(state, firstScreen, wholeTime, mib, before);
        state.counters["longest_stall"] = longestStall;
        state.counters["lines_view"] = window.showingLongLines() ? 1 : 0;
        state.counters["messages"] = static_cast<double>(bench_window::environment().messageBoxCount() - boxesBefore);
        state.PauseTiming();
        Memo1(window)->clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LongLineMailInEditor)
    ->ArgsProduct({{1, 4}, {0, 1, 2}})
    ->Args({64, 0})
    ->ArgsProduct({{500}, {0, 1, 2}})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_LargeFileInRawView(benchmark::State& state)
{
    const int mib = static_cast<int>(state.range(0));
    bench_window::ShownWindow shown;
    TForm1& window = shown.window;
    TOrgForm& view = shown.orgForm;
    if (!chooseLargeMail(state, window, mib))
        return;
    OrgFormView original = rawViewOfCurrentFile(window);
    view.setView(std::move(original));
    ShownLinesView* const memo0 = Memo0(view);
    PaintWatch paints(*memo0->viewport(), [memo0] { return !memo0->isEmpty(); });

    for (auto _ : state) {
        paints.arm();
        const double before = peakMiB();
        QElapsedTimer timer;
        timer.start();
        view.show();  // as the view command's exec() shows it, without its own event loop
        const bool painted = runEventsUntil([&] { return paints.painted(); }, 10000);
        const double firstScreen = seconds(timer);
        const bool filled = runEventsUntil([&] { return !view.filling(); }, 600000);
        const double whole = seconds(timer);
        if (!painted || !filled || memo0->isEmpty())
            state.SkipWithError("the text was not shown");
        state.SetIterationTime(firstScreen);
        setCounters(state, firstScreen, whole, mib, before);
        state.PauseTiming();
        view.reject();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LargeFileInRawView)->Arg(20)->Arg(200)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
