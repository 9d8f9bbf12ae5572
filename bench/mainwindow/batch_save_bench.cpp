// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// AutoSave over 1,000 small mail files selected in the dropped-files list:
// each decoded into the editor and written to its numbered file, with the
// progress dialog of a real run (it shows itself after half a second).

#include "bench/mail_text.h"
#include "bench/mainwindow/bench_environment.h"
#include "bench/mainwindow/shown_window.h"
#include "filters/tfilterform.h"
#include "mainwindow/browser/tdroppedfileslist.h"
#include "mainwindow/tform1.h"
#include "mainwindow/torgform.h"
#include "platform/file_name_codec.h"
#include "tests/support/form1_controls.h"

#include <QPushButton>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>

namespace {

using namespace form1_controls;

// Times the click that decodes and saves a whole selection of generated mails. The mails are
// written and the list filled before the timed loop; each pass then clicks AutoDecSave and, with
// the clock paused, checks for the last output file. After the loop the growth in message boxes is
// compared with the number of passes, and the rates come from the mail count and total size.
constexpr int kMailCount = 1000;

void BM_BatchSaveSmallMails(benchmark::State& state)
{
    const std::filesystem::path folder = bench_window::environment().folder("batch");
    MailText mails(20240611, true);
    QStringList paths;
    std::size_t bytes = 0;
    char name[32];
    for (int i = 0; i < kMailCount; ++i) {
        std::string mail;
        mails.appendMessage(mail);
        bytes += mail.size();
        std::snprintf(name, sizeof name, "mail%04d.eml", i);
        std::ofstream(folder / name, std::ios::binary) << mail;
        paths << platform::decodeFileName((folder / name).string());
    }

    bench_window::ShownWindow shown;
    TForm1& window = shown.window;
    window.HandleDroppedFiles(paths);
    ListBox1(window)->selectAll();
    // NoUpdate makes row 0 current without touching the selection; a plain setCurrentRow could
    // drop the other 999 rows.
    ListBox1(window)->setCurrentRow(0, QItemSelectionModel::NoUpdate);

    // The count runs on through the whole process, so only its growth matters: three passes must
    // add exactly three boxes.
    const std::size_t boxesBefore = bench_window::environment().messageBoxCount();
    for (auto _ : state) {
        AutoDecSave(window)->click();
        state.PauseTiming();
        if (!std::filesystem::exists(folder / "Dec1000.txt"))
            state.SkipWithError("the last numbered file is missing");
        // Removed so that the check after the next click cannot pass on the file this pass left
        // behind.
        std::filesystem::remove(folder / "Dec1000.txt");
        state.ResumeTiming();
    }
    if (bench_window::environment().messageBoxCount() != boxesBefore + state.iterations())
        state.SkipWithError("a batch showed more than its completion message");
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kMailCount));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_BatchSaveSmallMails)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
