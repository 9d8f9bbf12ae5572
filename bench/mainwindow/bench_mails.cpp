// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "bench/mainwindow/bench_mails.h"

#include "bench/mainwindow/bench_environment.h"
#include "bench/mainwindow/window_events.h"
#include "mainwindow/tform1.h"
#include "mainwindow/torgform.h"
#include "platform/file_name_codec.h"
#include "tests/support/form1_controls.h"

#include <QLineEdit>

#include <cstdint>
#include <fstream>

namespace bench_window {

// Prepares a mail on disk and makes it the window's current file, ending the benchmark early
// through SkipWithError when a step fails. A mail already on disk is returned as it is, so the
// name must differ for each size and ending. chooseMail puts the file name in Edit1, and
// rawViewOfCurrentFile reads it back from there, so it has to run after chooseMail.
std::filesystem::path oneLineMail(const std::string& folder, const std::string& name, int mib, const std::string& lastWords,
                                  std::string& error)
{
    const std::filesystem::path mail = environment().folder(folder) / name;
    if (std::filesystem::exists(mail))
        return mail;
    const std::string piece = "<td>\x1B$B$3$s$K$A$O\x1B(B</td>";
    std::string block;
    // Only whole 25-byte pieces are added, so each escape sequence is closed within its block. The
    // block ends at 41944 pieces, 1048600 bytes, 24 over 1 MiB; 20 MiB thus takes 20 blocks and
    // runs 480 bytes over.
    while (block.size() < (1u << 20))
        block += piece;
    std::ofstream out(mail, std::ios::binary);
    out << "Subject: line\r\n\r\n";
    for (std::uint64_t written = 0; written < (std::uint64_t(mib) << 20); written += block.size())
        out.write(block.data(), static_cast<std::streamsize>(block.size()));
    // A stream stays failed after an error, so this one test also catches a failed write in the
    // loop above.
    if (!(out << lastWords << "\r\n") || !out.flush()) {
        error = "cannot write " + mail.string();
        return {};
    }
    return mail;
}

bool chooseMail(benchmark::State& state, TForm1& window, std::filesystem::path (*write)(int, std::string&), int mib)
{
    std::string error;
    const std::filesystem::path mail = write(mib, error);
    if (mail.empty()) {
        state.SkipWithError(error.c_str());
        return false;
    }
    window.HandleDroppedFiles({platform::decodeFileName(mail.string())});
    form1_controls::Edit1(window)->setText(platform::decodeFileName(mail.filename().string()));
    return true;
}

OrgFormView rawViewOfCurrentFile(const TForm1& window)
{
    OrgFormView original;
    original.mode = ViewMode::original;
    original.fileName = form1_controls::Edit1(window)->text();
    original.filePath = platform::encodeFileName(window.currentFolder() + QLatin1Char('/') + original.fileName);
    original.font = form1_controls::Edit1(window)->font();
    return original;
}

bool exposedOrSkipped(benchmark::State& state, QWidget& window)
{
    if (exposed(window))
        return true;
    state.SkipWithError("the window was never exposed");
    return false;
}

}  // namespace bench_window
