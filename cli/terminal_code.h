// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// The output code that a terminal asks for: where the decoded text goes to
// a terminal whose locale (LC_ALL, LC_CTYPE or LANG) writes UTF-8, and no
// --to was given, the text is written in UTF-8; files and pipes get Shift
// JIS, as they always did.

struct CliOptions;

// True when `fd` is a terminal and the locale of the environment has the
// character set UTF-8. The process's own locale stays as it is.
bool isUtf8Terminal(int fd);

// Settles `options.toUtf8` for a run whose standard output is a UTF-8
// terminal or not.
void settleOutputCode(CliOptions& options, bool standardOutputIsUtf8Terminal);
