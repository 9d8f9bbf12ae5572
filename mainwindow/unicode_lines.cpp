/*
 * Splits a QString into lines in steps. Each findMore call scans on from taken_, hands the line
 * ends it meets to the base class and returns true while text remains; line() later cuts a line
 * out between two neighbouring starts.
 */
#include "mainwindow/unicode_lines.h"

#include <QStringView>

#include <algorithm>

UnicodeLines::UnicodeLines(QString text) : text_(std::move(text)) {}

bool UnicodeLines::findMore(std::size_t budget)
{
    if (complete())
        return false;
    const auto piece = [this](std::uint64_t from) { return pieceEnd(from); };
    // A budget of 0 counts as 1, so that each call on unfinished text moves forward.
    const qsizetype stop = std::min(text_.size(), taken_ + static_cast<qsizetype>(std::max<std::size_t>(budget, 1)));
    const QStringView chunk = QStringView(text_).sliced(taken_, stop - taken_);
    // In "ab\ncd" the break at 2 reports 3 as the next start and 2 as the end of the content.
    for (qsizetype at = chunk.indexOf(QLatin1Char('\n')); at >= 0; at = chunk.indexOf(QLatin1Char('\n'), at + 1))
        endLine(static_cast<std::uint64_t>(taken_ + at + 1), static_cast<std::uint64_t>(taken_ + at), piece);
    taken_ = stop;
    if (taken_ < text_.size()) {
        cutLongLine(static_cast<std::uint64_t>(taken_), piece);
        return true;
    }
    if (!text_.isEmpty())
        endLine(static_cast<std::uint64_t>(text_.size()), static_cast<std::uint64_t>(text_.size()), piece);
    markComplete();
    return false;
}

std::uint64_t UnicodeLines::pieceEnd(std::uint64_t from) const
{
    // `from` plus kLongestPiece must lie inside the text. When the cut would split a surrogate
    // pair, the piece ends one unit earlier and both halves open the next piece.
    const auto cut = static_cast<qsizetype>(from + kLongestPiece);
    return static_cast<std::uint64_t>(text_.at(cut).isLowSurrogate() ? cut - 1 : cut);
}

QString UnicodeLines::line(std::size_t index) const
{
    const auto start = static_cast<qsizetype>(lineStart(index));
    qsizetype length = static_cast<qsizetype>(lineStart(index + 1)) - start;
    // The last line and the pieces of a long line may end without a break, so it is tested for,
    // not assumed.
    if (length > 0 && text_.at(start + length - 1) == QLatin1Char('\n'))
        --length;
    return text_.mid(start, length);
}
