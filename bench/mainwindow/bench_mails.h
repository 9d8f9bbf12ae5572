// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// The mails the window benchmarks open, written once per run below the
// benchmark's temporary folder, and the step that makes one the window's
// current file.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

class QWidget;
class TForm1;
struct OrgFormView;

namespace bench_window {

// A mail whose body is one line of about `mib` MiB of HTML with JIS text
// (soft line breaks joined), ending in `lastWords` and a line end; written
// a piece at a time so that writing it adds nothing to the peak memory.
// Named `name` in the folder `folder`; empty, with `error` said, when it
// cannot be written.
std::filesystem::path oneLineMail(const std::string& folder, const std::string& name, int mib, const std::string& lastWords,
                                  std::string& error);

// The mail `write` gives for `mib` as the window's current file; false,
// with the benchmark skipped, when it cannot be written.
bool chooseMail(benchmark::State& state, TForm1& window, std::filesystem::path (*write)(int, std::string&), int mib);

// What the raw-view command hands the view window for the window's current
// file.
OrgFormView rawViewOfCurrentFile(const TForm1& window);

// Runs the events until `window` is exposed; false, with the benchmark
// skipped, when it never is.
bool exposedOrSkipped(benchmark::State& state, QWidget& window);

}  // namespace bench_window
