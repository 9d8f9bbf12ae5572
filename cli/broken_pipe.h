// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// A closed pipe on the output ends sorafumi-decode as it ends cat and the
// other Unix filters: at once, without a message, by SIGPIPE (exit status
// 141 in a shell), whichever thread was writing.

// SIGPIPE's default action, whatever the program was started with.
void restoreSigpipe();

// Where a write failed with EPIPE all the same (SIGPIPE blocked or ignored
// again since): ends the program by SIGPIPE now.
[[noreturn]] void endByBrokenPipe();
