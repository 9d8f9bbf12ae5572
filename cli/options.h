// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Command line of sorafumi-decode, read as getopt_long reads it: short
// options bundled (-rq), values as --name=value or --name value (-oOUT or
// -o OUT), long names shortened as far as they stay unambiguous, -- ending
// the options.

#include <optional>
#include <string>
#include <vector>

struct CliOptions {
    enum class Action { Decode, Detect, Help, Version };
    enum class LineEnds { Default, Lf, CrLf };  // Default: LF in UTF-8, CR LF in Shift JIS
    Action action = Action::Decode;
    std::string code = "auto";  // auto, sjis, euc, jis (always lower case here)
    bool toUtf8 = false;
    bool toGiven = false;      // --to was given (otherwise a UTF-8 terminal gets UTF-8)
    LineEnds eol = LineEnds::Default;
    bool mime = false;         // render each input as a whole mail message (mime/)
    std::string output;        // -o: one file for everything; empty (or -o -): standard output
    std::string outputFolder;  // -O: one file per input in this folder
    bool force = false;        // -O replaces files that exist
    bool recursive = false;    // folders are walked
    std::string include;       // masks of the files taken from folders ("*.eml;*.txt")
    bool mbox = false;         // each input is an mbox file, decoded message by message
    unsigned jobs = 0;         // files decoded at once; 0: one per processor
    bool quiet = false;        // no progress line
    std::vector<std::string> files;  // "-" is standard input; none given means "-"

    // The text's lines end in LF rather than in CR LF as decoded.
    bool lfLineEnds() const { return eol == LineEnds::Lf || (eol == LineEnds::Default && toUtf8); }
    // The decoded text goes to standard output.
    bool textToStandardOutput() const { return action == Action::Decode && output.empty() && outputFolder.empty(); }
};

// `args` without the program's name. Returns nothing for a usage error,
// with its reason in `error` (in getopt's words where getopt finds it).
std::optional<CliOptions> parseOptions(const std::vector<std::string>& args, std::string& error);

extern const char* const kUsage;
extern const char* const kHelp;
