// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// A selection in a text of lines: where it was started (the anchor) and
// where it has been taken to (the cursor), either way round.

#include "mainwindow/shown_lines.h"

#include <algorithm>
#include <utility>

struct TextSelection {
    TextPosition anchor;
    TextPosition cursor;

    bool empty() const { return anchor == cursor; }
    TextPosition start() const { return std::min(anchor, cursor); }
    TextPosition end() const { return std::max(anchor, cursor); }

    // The columns [first, last) selected of line `line`, `length` columns
    // long; an empty range when none are.
    std::pair<qsizetype, qsizetype> columnsOf(std::size_t line, qsizetype length) const
    {
        if (empty() || line < start().line || line > end().line)
            return {0, 0};
        return {line == start().line ? start().column : 0, line == end().line ? end().column : length};
    }

    // True when the selection goes on past the end of line `line`.
    bool takesLineEndOf(std::size_t line) const { return !empty() && line >= start().line && line < end().line; }
};
