#pragma once
// A text to show line by line, of any length: its lines are found a piece
// at a time (so that the first screen need not wait for the last line) and
// each becomes a QString only when it is asked for, to be painted or
// copied. What is held between is the text's own compact form and where
// each line starts.

#include <QString>

#include <compare>
#include <cstddef>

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
    virtual bool complete() const = 0;
    // The lines found so far: all of them once complete.
    virtual std::size_t lineCount() const = 0;
    // Line `index` (below lineCount()) without its line end.
    virtual QString line(std::size_t index) const = 0;
    // True when line `index` is a further piece of the line before it,
    // with no line end between them.
    virtual bool continuesLine(std::size_t index) const = 0;
    // The length of the longest line found so far, in bytes (characters):
    // about the number of half-width places it takes.
    virtual std::size_t longestLine() const = 0;
};

// The text from `from` up to `to` (not after it), lines joined by "\n" (and
// the pieces of a long line by nothing).
QString textBetween(const ShownLines& lines, TextPosition from, TextPosition to);

// The whole of the lines found so far, joined by "\n".
QString wholeText(const ShownLines& lines);
