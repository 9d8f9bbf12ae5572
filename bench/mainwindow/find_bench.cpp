// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// The find bar over 20 and 200 MiB texts: in the editor once it holds the
// whole of a large mail (FILLED 1) and right after the decode, while it is
// still being filled (FILLED 0); in the lines view, where a mail of one long
// line is shown; and in the view window's raw view of the large mail.
//
// Each text has the term "FindMeHere" once, on its last line, and the term
// is searched for without matching the case ("findmehere"), so that the
// whole text goes through the folding search before the match is found.
// Run each size in a process of its own, for instance:
//   mainwindow_bench --benchmark_filter='FindIn.*/200'
// Counters (seconds):
//   first_match   Enter in the field to the match selected and painted
//   counted       Enter to the count of every match ("1 / 1 件")
//   common_count  a term with a match in every message ("example.jp")
//                 typed, to its count; common_matches, how many
//   longest_stall the longest turn of the event loop from Enter to the
//                 end of both counts

#include "bench/generated_input.h"
#include "bench/mainwindow/bench_environment.h"
#include "bench/mainwindow/bench_mails.h"
#include "bench/mainwindow/shown_window.h"
#include "bench/mainwindow/window_events.h"
#include "mainwindow/find_bar.h"
#include "mainwindow/shown_lines_view.h"
#include "mainwindow/tform1.h"
#include "mainwindow/torgform.h"
#include "tests/support/form1_controls.h"

#include <QAbstractScrollArea>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <functional>

namespace {

using namespace form1_controls;
using namespace bench_window;

const char* const kMarker = "FindMeHere";
const QString kTerm = QStringLiteral("findmehere");
const QString kCommonTerm = QStringLiteral("example.jp");

// The generated mail of `mib` MiB with a last line that holds the marker,
// written once per run.
std::filesystem::path markedMail(int mib, std::string& error)
{
    const std::filesystem::path mail = bench_window::environment().folder("find") / ("mail" + std::to_string(mib) + ".eml");
    if (std::filesystem::exists(mail))
        return mail;
    if (!writeGeneratedInput(mail.string(), InputRecipe{InputKind::Mail, std::uint64_t(mib) << 20, 1, {}, true}, error))
        return {};
    std::ofstream out(mail, std::ios::binary | std::ios::app);
    if (!(out << "\r\nlast line " << kMarker << "\r\n") || !out.flush()) {
        error = "cannot write " + mail.string();
        return {};
    }
    return mail;
}

// A mail whose body is one line of about `mib` MiB that ends in the marker.
std::filesystem::path oneLineMail(int mib, std::string& error)
{
    return bench_window::oneLineMail("find", "line" + std::to_string(mib) + ".eml", mib, kMarker, error);
}

// The term typed and Enter pressed in `bar`, over the text of `viewport`;
// `selected` is the text selected there. Then the common term typed.
void timeFind(benchmark::State& state, FindBar& bar, QWidget& viewport, const std::function<QString()>& selected)
{
    PaintWatch paints(viewport, [&] { return selected().compare(kTerm, Qt::CaseInsensitive) == 0; });
    QLineEdit* field = form1_controls::named<QLineEdit>(bar, "FindField");
    bar.open();
    field->setText(kTerm);
    double longestStall = 0;

    paints.arm();
    QElapsedTimer timer;
    timer.start();
    bar.findNext();  // what Enter in the field does
    longestStall = seconds(timer);
    double firstMatch = 0;
    double countTime = 0;
    const auto note = [&] {
        if (firstMatch == 0 && paints.painted())
            firstMatch = seconds(timer);
        if (countTime == 0 && !bar.counting())
            countTime = seconds(timer);
        return firstMatch > 0 && countTime > 0;
    };
    const bool done = runEventsNotingStalls(note, 600000, longestStall);
    if (!done || bar.countText() != QStringLiteral("1 / 1 件"))
        state.SkipWithError(("the match was not shown and counted: " + bar.countText().toStdString()).c_str());

    timer.restart();
    field->setText(kCommonTerm);
    if (!runEventsNotingStalls([&] { return !bar.counting(); }, 600000, longestStall))
        state.SkipWithError("the common term was not counted");
    state.counters["common_count"] = seconds(timer);
    state.counters["common_matches"] = bar.countText().section(QLatin1Char(' '), 0, 0).toDouble();

    state.SetIterationTime(firstMatch);
    state.counters["first_match"] = firstMatch;
    state.counters["counted"] = countTime;
    state.counters["longest_stall"] = longestStall;
}

void BM_FindInEditor(benchmark::State& state)
{
    const int mib = static_cast<int>(state.range(0));
    const bool filled = state.range(1) != 0;
    bench_window::ShownWindow shown;
    TForm1& window = shown.window;
    if (!chooseMail(state, window, markedMail, mib))
        return;
    if (!exposedOrSkipped(state, window))
        return;
    QPlainTextEdit* memo1 = Memo1(window);
    for (auto _ : state) {
        state.PauseTiming();
        JISB(window)->click();
        if (filled && !runEventsUntil([&] { return !window.editorFilling(); }, 600000))
            state.SkipWithError("the editor was never filled");
        state.ResumeTiming();
        timeFind(state, *FindBar1(window), *memo1->viewport(), [memo1] { return memo1->textCursor().selectedText(); });
    }
}
BENCHMARK(BM_FindInEditor)
    ->ArgsProduct({{20, 200}, {1, 0}})
    ->ArgNames({"MIB", "FILLED"})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_FindInLinesView(benchmark::State& state)
{
    const int mib = static_cast<int>(state.range(0));
    bench_window::ShownWindow shown;
    TForm1& window = shown.window;
    if (!chooseMail(state, window, oneLineMail, mib))
        return;
    if (!exposedOrSkipped(state, window))
        return;
    ShownLinesView* view = LongLinesView(window);
    for (auto _ : state) {
        state.PauseTiming();
        JISB(window)->click();
        if (!window.showingLongLines())
            state.SkipWithError("the text is not in the lines view");
        state.ResumeTiming();
        timeFind(state, *FindBar1(window), *view->viewport(), [view] { return view->selectedText(); });
    }
}
BENCHMARK(BM_FindInLinesView)->Arg(20)->Arg(200)->ArgName("MIB")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FindInRawView(benchmark::State& state)
{
    const int mib = static_cast<int>(state.range(0));
    bench_window::ShownWindow shown;
    TForm1& window = shown.window;
    TOrgForm& orgForm = shown.orgForm;
    if (!chooseMail(state, window, markedMail, mib))
        return;
    OrgFormView original = rawViewOfCurrentFile(window);
    ShownLinesView* memo0 = Memo0(orgForm);
    for (auto _ : state) {
        state.PauseTiming();
        orgForm.setView(std::move(original));
        orgForm.show();  // as the view command's exec() shows it, without its own event loop
        if (!exposed(orgForm))
            state.SkipWithError("the view window was never exposed");
        state.ResumeTiming();
        timeFind(state, *FindBar0(orgForm), *memo0->viewport(), [memo0] { return memo0->selectedText(); });
        state.PauseTiming();
        orgForm.reject();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FindInRawView)->Arg(20)->Arg(200)->ArgName("MIB")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
