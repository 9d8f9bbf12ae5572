// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// PrintText of a 10,000-line Japanese text in the editor to a PDF file:
// laying out every line in the editor's font, page by page, and writing the
// document.

#include "bench/japanese_text.h"
#include "bench/mainwindow/bench_environment.h"
#include "bench/mainwindow/shown_window.h"
#include "filters/tfilterform.h"
#include "mainwindow/tform1.h"
#include "mainwindow/torgform.h"
#include "platform/code_page.h"
#include "tests/support/form1_controls.h"

#include <QPlainTextEdit>
#include <QPrinter>

#include <benchmark/benchmark.h>

namespace {

using namespace form1_controls;

// Times PrintText() on one seeded text that is put in the editor before the loop, with the
// window's own printer already directed to a PDF file. After each pass the clock is paused while
// the file is checked, its size noted and the file deleted. The rate reported is in lines, not
// bytes.
constexpr int kLineCount = 10000;

void BM_PrintTextToPdf(benchmark::State& state)
{
    SeededRandom random(20240612);
    QStringList lines;
    for (int i = 0; i < kLineCount; ++i)
        lines << QStringLiteral("%1 ").arg(i + 1, 5) + platform::fromCodePage(japaneseText(random, 70, JapaneseCode::ShiftJis));

    bench_window::ShownWindow shown;
    TForm1& window = shown.window;
    Memo1(window)->setPlainText(lines.join(QLatin1Char('\n')));
    const std::filesystem::path pdf = bench_window::environment().folder("print") / "text.pdf";
    window.printer().setOutputFormat(QPrinter::PdfFormat);
    window.printer().setOutputFileName(QString::fromStdString(pdf.string()));

    const std::size_t boxesBefore = bench_window::environment().messageBoxCount();
    for (auto _ : state) {
        window.PrintText();
        state.PauseTiming();
        if (!std::filesystem::exists(pdf) || std::filesystem::file_size(pdf) == 0)
            state.SkipWithError("no PDF was written");
        // Assigned, not added up, so the size of the last pass is what remains; 3145728 bytes show
        // as 3.
        state.counters["PDF_MiB"] = static_cast<double>(std::filesystem::file_size(pdf)) / (1 << 20);
        // A pass that writes nothing must not be passed by the file of the pass before.
        std::filesystem::remove(pdf);
        state.ResumeTiming();
    }
    if (bench_window::environment().messageBoxCount() != boxesBefore)
        state.SkipWithError("printing showed a message box");
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kLineCount));
}
BENCHMARK(BM_PrintTextToPdf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
