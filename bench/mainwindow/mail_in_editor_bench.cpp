// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// A 20 MiB mail file decoded by the JIS button and shown in the editor: the
// decoder's run, reading its output back, and filling the editor.

#include "bench/generated_input.h"
#include "bench/mainwindow/bench_environment.h"
#include "bench/mainwindow/shown_window.h"
#include "filters/tfilterform.h"
#include "mainwindow/tform1.h"
#include "mainwindow/torgform.h"
#include "platform/file_name_codec.h"
#include "tests/support/form1_controls.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <benchmark/benchmark.h>

namespace {

using namespace form1_controls;

// Each timed pass clicks the JIS button, runs the pending events and completes the editor's text,
// while checking and emptying the editor happen with the clock paused. The mail file and the
// window are made once, before the loop, and serve every pass. A file that can't be written, an
// editor left empty or a message box shown during the loop is reported through SkipWithError().
constexpr std::uint64_t kMailSize = 20ull << 20;

void BM_MailIntoEditor(benchmark::State& state)
{
    const std::filesystem::path mail = bench_window::environment().folder("mail") / "big.eml";
    std::string error;
    if (!writeGeneratedInput(mail.string(), InputRecipe{InputKind::Mail, kMailSize, 1, {}, true}, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    bench_window::ShownWindow shown;
    TForm1& window = shown.window;
    window.HandleDroppedFiles({platform::decodeFileName(mail.string())});
    Edit1(window)->setText(QStringLiteral("big.eml"));

    // The environment outlives this benchmark, so boxes are compared with this count and not with
    // zero.
    const std::size_t boxesBefore = bench_window::environment().messageBoxCount();
    for (auto _ : state) {
        JISB(window)->click();
        QCoreApplication::processEvents();
        window.completeEditorText();
        state.PauseTiming();
        if (Memo1(window)->document()->isEmpty())
            state.SkipWithError("the editor stayed empty");
        // Without this the text of one pass would still be there in the next, and isEmpty() above
        // could not tell a failed conversion from a good one.
        Memo1(window)->clear();
        state.ResumeTiming();
    }
    if (bench_window::environment().messageBoxCount() != boxesBefore)
        state.SkipWithError("the conversion showed a message box");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kMailSize));
}
BENCHMARK(BM_MailIntoEditor)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
