// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// A text to show line by line, of any length: its lines are found a piece
// at a time (so that the first screen need not wait for the last line) and
// each becomes a QString only when it is asked for, to be painted or
// copied. What is held between is the text's own compact form and where
// each line starts.
//
// A term is searched for in that compact form (see text_search.h); places
// in the text are then offsets in its own units, bytes of a Shift JIS text
// or UTF-16 code units of a Unicode one, counted from its start.

#include "mainwindow/text_search.h"

#include <QString>

#include <algorithm>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <vector>

// A place in a text: a line and a column of that line's QString.
struct TextPosition {
    std::size_t line = 0;
    qsizetype column = 0;

    auto operator<=>(const TextPosition&) const = default;
};

class ShownLines {
public:
    // A line longer than this (in bytes or characters) is shown as pieces of
    // at most this length, one under the other: laying out a line of many
    // MiB at once would take seconds and many times its size in memory. The
    // text itself (copying, toPlainText) keeps the line whole.
    static constexpr std::size_t kLongestPiece = 8192;

    virtual ~ShownLines() = default;

    // Looks for lines in about `budget` more bytes (characters) of the text;
    // false once the whole text has been gone through.
    virtual bool findMore(std::size_t budget) = 0;
    bool complete() const { return complete_; }
    // The lines found so far: all of them once complete.
    std::size_t lineCount() const { return starts_.size() - 1; }
    // Line `index` (below lineCount()) without its line end.
    virtual QString line(std::size_t index) const = 0;
    // True when line `index` is a further piece of the line before it,
    // with no line end between them.
    bool continuesLine(std::size_t index) const { return continues_[index]; }
    // The length of the longest line found so far, in bytes (characters):
    // about the number of half-width places it takes.
    std::size_t longestLine() const { return longest_; }

    // ---- Offsets ----
    // Where line `index` (up to lineCount()) starts.
    std::uint64_t offsetOfLine(std::size_t index) const { return starts_[index]; }
    // The offset of a place; a line not found yet counts as the end of
    // those found.
    std::uint64_t offsetOf(TextPosition position) const;
    // The place of an offset, and the line that holds it, looking for lines
    // as far as it first. An offset past the end is the end of the last
    // line; inside a line end, that line's end.
    TextPosition positionOf(std::uint64_t offset);
    std::size_t lineAt(std::uint64_t offset);
    // Lines that are pieces of one long line count as one whole line: the
    // whole line that line `index` belongs to, and the first line of whole
    // line `wholeLine` (lineCount() while it has not been found).
    std::size_t wholeLineOf(std::size_t index) const;
    std::size_t firstPieceOf(std::size_t wholeLine) const;

    // ---- Searching ----
    // Where a search went to: a search of what follows goes on from `next`
    // (`to`, or the end of a match that runs past it, or the end of the
    // text; UINT64_MAX when the term cannot be in this text at all).
    // `stopped` when the caller's callback asked to stop.
    struct SearchProgress {
        std::uint64_t next = 0;
        bool stopped = false;
    };
    // Calls `found` for each match of `search` that starts in [from, to),
    // reading on (and looking for lines) as far as needed; `from` and `to`
    // are offsets of places, or `to` is past the end. `found` must leave
    // these lines alone.
    virtual SearchProgress findMatches(const TextSearch& search, std::uint64_t from, std::uint64_t to,
                                       const MatchFound& found) = 0;

protected:
    // One block of a search: calls `found` for each match of `term` that
    // starts in [at, limit), in `text`, which holds the text from `at` on
    // (and past `limit`, so that a match may end beyond it). Says where the
    // search goes on, or that `found` asked it to stop.
    template <class Term, class View>
    static SearchProgress findInBlock(const Term& term, View text, std::uint64_t at, std::uint64_t limit,
                                      const MatchFound& found)
    {
        std::uint64_t matchEnd = at;
        const bool more = term.findIn(text, 0, limit - at, [&](TextMatch match) {
            matchEnd = at + match.end;
            return found({at + match.start, matchEnd});
        });
        if (!more)
            return {matchEnd, true};
        return {std::max(limit, matchEnd), false};
    }

    // The units that the first `column` characters of line `index` take,
    // and the characters in its first `units` units (its line end left out).
    virtual std::uint64_t unitsBefore(std::size_t index, qsizetype column) const = 0;
    virtual qsizetype columnAt(std::size_t index, std::uint64_t units) const = 0;

    // Where line `index` starts in the text; for index lineCount(), where
    // the line being looked at starts (once complete, where the last ends).
    std::uint64_t lineStart(std::size_t index) const { return starts_[index]; }
    std::uint64_t openLineStart() const { return starts_.back(); }

    // The line being looked at ends before `next`, its line end included,
    // and its characters before `contentEnd`. `pieceEnd(from)` says where a
    // piece that starts at `from` ends: at most kLongestPiece on, where no
    // character is cut in two.
    template <class PieceEnd>
    void endLine(std::uint64_t next, std::uint64_t contentEnd, PieceEnd pieceEnd)
    {
        cutLongLine(contentEnd, pieceEnd);
        addStart(next, false);
    }
    // Cuts the line being looked at into pieces while more than a piece of
    // it, up to `known`, holds no line end.
    template <class PieceEnd>
    void cutLongLine(std::uint64_t known, PieceEnd pieceEnd)
    {
        while (known - starts_.back() > kLongestPiece)
            addStart(pieceEnd(starts_.back()), true);
    }
    void markComplete() { complete_ = true; }

private:
    void addStart(std::uint64_t start, bool piece)
    {
        longest_ = std::max<std::size_t>(longest_, start - starts_.back());
        starts_.push_back(start);
        continues_.push_back(piece);
        if (piece)
            pieces_.push_back(starts_.size() - 1);
    }

    std::vector<std::uint64_t> starts_{0};
    std::vector<bool> continues_{false};  // for each start: a piece of the line before
    std::vector<std::size_t> pieces_;     // the indexes of the lines that are such pieces
    std::size_t longest_ = 0;
    bool complete_ = false;
};

// The text from `from` up to `to` (not after it), lines joined by "\n" (and
// the pieces of a long line by nothing).
QString textBetween(const ShownLines& lines, TextPosition from, TextPosition to);

// The whole of the lines found so far, joined by "\n".
QString wholeText(const ShownLines& lines);
