// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// One run of sorafumi-decode over all its inputs: the arguments turned into
// a list of inputs (folders walked), each decoded by the one-input decoding
// on one of -j threads, the texts written in the order of the inputs to
// standard output or -o OUT, or each to its own file under -O DIR, and the
// messages written in that same order. A failed input is named with its
// reason and the others are still done.

struct CliOptions;

// The exit status: 0 when every input was done, 1 when any failed.
int runBatch(const CliOptions& options);
