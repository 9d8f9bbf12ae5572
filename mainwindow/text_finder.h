// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Going from match to match of a term in a text of lines (ShownLines), round
// the end to the start and back, and counting the matches a step at a time,
// so that a long text is counted without holding up the window. No widgets
// here: the find bar (find_bar.h) drives these over the text it is shown.

#include "mainwindow/shown_lines.h"
#include "mainwindow/text_search.h"

#include <cstddef>
#include <cstdint>
#include <optional>

struct FindResult {
    std::optional<TextMatch> match;
    // Found only after going round: from the start again (next) or from the
    // end again (previous).
    bool wrapped = false;
};

// The first match that starts at or after `from`, else the first of all.
FindResult findNext(ShownLines& lines, const TextSearch& search, std::uint64_t from);
// The last match that starts before `before`, else the last of all.
FindResult findPrevious(ShownLines& lines, const TextSearch& search, std::uint64_t before);

// Counts the matches of a term in a text, and notes which of them, counted
// from 1, starts at a given place (the match being shown). It holds no
// reference to the text: each step is given it, and it must be the same
// text every time.
class MatchCount {
public:
    explicit MatchCount(TextSearch search, std::optional<std::uint64_t> mark = std::nullopt);

    // Counts on through about `units` more of the text; false once all of
    // it has been counted.
    bool step(ShownLines& lines, std::uint64_t units);
    bool complete() const { return complete_; }
    // The matches counted so far: all of them once complete.
    std::size_t total() const { return total_; }
    // The number of the match that starts at the mark, once counted there.
    std::optional<std::size_t> numberAtMark() const { return numberAtMark_; }

private:
    TextSearch search_;
    std::optional<std::uint64_t> mark_;
    std::uint64_t next_ = 0;
    std::size_t total_ = 0;
    std::optional<std::size_t> numberAtMark_;
    bool complete_ = false;
};
