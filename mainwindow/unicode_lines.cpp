// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "mainwindow/unicode_lines.h"

#include <QStringView>

#include <algorithm>

// Splits a text held whole in memory into lines, a stretch at a time. findMore() advances taken_
// and reports each line end to the base class; line() and the column methods then work from the
// recorded starts. Searching reads the text directly and does not depend on how far the lines have
// been found.
UnicodeLines::UnicodeLines(QString text) : text_(std::move(text)) {}

bool UnicodeLines::findMore(std::size_t budget)
{
    if (complete())
        return false;
    const auto piece = [this](std::uint64_t from) { return pieceEnd(from); };
    // The budget counts UTF-16 units, and at least one is taken so that every call advances.
    const qsizetype stop = std::min(text_.size(), taken_ + static_cast<qsizetype>(std::max<std::size_t>(budget, 1)));
    const QStringView chunk = QStringView(text_).sliced(taken_, stop - taken_);
    for (qsizetype at = chunk.indexOf(QLatin1Char('\n')); at >= 0; at = chunk.indexOf(QLatin1Char('\n'), at + 1))
        endLine(static_cast<std::uint64_t>(taken_ + at + 1), static_cast<std::uint64_t>(taken_ + at), piece);
    taken_ = stop;
    if (taken_ < text_.size()) {
        cutLongLine(static_cast<std::uint64_t>(taken_), piece);
        return true;
    }
    // The rest after the last newline becomes a line even when empty: "ab\n" ends lines at 3 and
    // again at 3, giving "ab" and "".
    if (!text_.isEmpty())
        endLine(static_cast<std::uint64_t>(text_.size()), static_cast<std::uint64_t>(text_.size()), piece);
    markComplete();
    return false;
}

// If the cut falls on a low surrogate it moves back one unit, leaving the whole pair to the next
// piece. The text must reach beyond from + kLongestPiece, as the unit there is read.
std::uint64_t UnicodeLines::pieceEnd(std::uint64_t from) const
{
    const auto cut = static_cast<qsizetype>(from + kLongestPiece);
    return static_cast<std::uint64_t>(text_.at(cut).isLowSurrogate() ? cut - 1 : cut);
}

qsizetype UnicodeLines::lineLength(std::size_t index) const
{
    const auto start = static_cast<qsizetype>(lineStart(index));
    qsizetype length = static_cast<qsizetype>(lineStart(index + 1)) - start;
    // A piece cut from a long line has no newline to drop. The length test matters for an empty
    // last line: in "ab\n" it starts at 3, and looking back would find the previous newline and
    // give -1.
    if (length > 0 && text_.at(start + length - 1) == QLatin1Char('\n'))
        --length;
    return length;
}

QString UnicodeLines::line(std::size_t index) const
{
    return text_.mid(static_cast<qsizetype>(lineStart(index)), lineLength(index));
}

std::uint64_t UnicodeLines::unitsBefore(std::size_t index, qsizetype column) const
{
    return static_cast<std::uint64_t>(std::clamp<qsizetype>(column, 0, lineLength(index)));
}

qsizetype UnicodeLines::columnAt(std::size_t index, std::uint64_t units) const
{
    // Compared unsigned before the cast, so a huge offset gives the line's end and not a negative
    // column.
    const qsizetype length = lineLength(index);
    return units < static_cast<std::uint64_t>(length) ? static_cast<qsizetype>(units) : length;
}

// The text is searched a block at a time, so that only a block is held
// folded; each holds the matches that start in it and one unit more.
ShownLines::SearchProgress UnicodeLines::findMatches(const TextSearch& search, std::uint64_t from, std::uint64_t to,
                                                     const MatchFound& found)
{
    constexpr std::uint64_t kBlock = 1 << 20;
    const Utf16Search& term = search.utf16();
    if (!term.possible())
        return {UINT64_MAX, false};
    const std::u16string_view text(QStringView(text_).utf16(), static_cast<std::size_t>(text_.size()));
    const std::uint64_t stop = std::min<std::uint64_t>(to, text.size());
    std::uint64_t at = from;
    while (at < stop) {
        const std::uint64_t limit = std::min(stop, at + kBlock);
        // The block reaches past limit so that a match starting just before it is whole: with a
        // term of 3 units and at = 0, limit is 1048576 and end 1048580.
        const std::uint64_t end = std::min<std::uint64_t>(limit + term.length() + 1, text.size());
        const SearchProgress block = findInBlock(term, text.substr(at, end - at), at, limit, found);
        if (block.stopped)
            return block;
        at = block.next;
    }
    return {at, false};
}
