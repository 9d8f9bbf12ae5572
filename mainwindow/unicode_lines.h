// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// The lines of a text already in Unicode (an editor's plain text): "\n"
// ends a line, and what follows the last one is one more line, empty or
// not. An empty text has no lines.

#include "mainwindow/shown_lines.h"

#include <cstdint>

class UnicodeLines final : public ShownLines {
public:
    explicit UnicodeLines(QString text);

    bool findMore(std::size_t budget) override;
    QString line(std::size_t index) const override;
    SearchProgress findMatches(const TextSearch& search, std::uint64_t from, std::uint64_t to,
                               const MatchFound& found) override;

protected:
    std::uint64_t unitsBefore(std::size_t index, qsizetype column) const override;
    qsizetype columnAt(std::size_t index, std::uint64_t units) const override;

private:
    qsizetype lineLength(std::size_t index) const;
    // Where a piece of a long line that starts at `from` ends: before the
    // low half of a surrogate pair.
    std::uint64_t pieceEnd(std::uint64_t from) const;

    QString text_;
    qsizetype taken_ = 0;
};
