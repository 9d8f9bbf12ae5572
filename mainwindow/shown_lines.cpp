// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "mainwindow/shown_lines.h"

namespace {

// How much more of a text is looked through at a time for the line of an
// offset.
constexpr std::size_t kLookAhead = 1 << 20;

}  // namespace

std::uint64_t ShownLines::offsetOf(TextPosition position) const
{
    if (position.line >= lineCount())
        return openLineStart();
    return lineStart(position.line) + unitsBefore(position.line, position.column);
}

std::size_t ShownLines::lineAt(std::uint64_t offset)
{
    while (!complete() && offset >= openLineStart())
        findMore(kLookAhead);
    if (lineCount() == 0)
        return 0;
    const auto after = std::upper_bound(starts_.begin(), starts_.end(), offset);
    const auto index = static_cast<std::size_t>(after - starts_.begin());
    return std::min(index == 0 ? 0 : index - 1, lineCount() - 1);
}

TextPosition ShownLines::positionOf(std::uint64_t offset)
{
    const std::size_t index = lineAt(offset);
    if (index >= lineCount())
        return {};
    return {index, columnAt(index, offset - std::min(offset, lineStart(index)))};
}

std::size_t ShownLines::wholeLineOf(std::size_t index) const
{
    return index - static_cast<std::size_t>(std::upper_bound(pieces_.begin(), pieces_.end(), index) - pieces_.begin());
}

// With k pieces before it, whole line n starts at line n + k; the pieces
// before it are those whose index less their own rank is at most n.
std::size_t ShownLines::firstPieceOf(std::size_t wholeLine) const
{
    std::size_t low = 0;
    std::size_t high = pieces_.size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (pieces_[middle] - middle <= wholeLine)
            low = middle + 1;
        else
            high = middle;
    }
    return std::min(wholeLine + low, lineCount());
}

QString textBetween(const ShownLines& lines, TextPosition from, TextPosition to)
{
    if (to <= from || from.line >= lines.lineCount())
        return QString();
    if (from.line == to.line)
        return lines.line(from.line).mid(from.column, to.column - from.column);
    QString text = lines.line(from.line).mid(from.column);
    // Whole lines between the ends: from column 2 of "abc" over "de" to column 1 of "fgh" gives
    // "c\nde\nf".
    for (std::size_t at = from.line + 1; at < to.line && at < lines.lineCount(); ++at) {
        if (!lines.continuesLine(at))
            text += QLatin1Char('\n');
        text += lines.line(at);
    }
    if (to.line < lines.lineCount()) {
        if (!lines.continuesLine(to.line))
            text += QLatin1Char('\n');
        text += lines.line(to.line).left(to.column);
    }
    return text;
}

QString wholeText(const ShownLines& lines)
{
    // Empty, but not a null QString.
    if (lines.lineCount() == 0)
        return QStringLiteral("");
    const std::size_t last = lines.lineCount() - 1;
    return textBetween(lines, TextPosition{}, TextPosition{last, lines.line(last).size()});
}
