#pragma once
// A text to show line by line, of any length: its lines are found a piece
// at a time (so that the first screen need not wait for the last line) and
// each becomes a QString only when it is asked for, to be painted or
// copied. What is held between is the text's own compact form and where
// each line starts.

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
    // Where line `index` (up to lineCount()) starts.
    std::uint64_t offsetOfLine(std::size_t index) const { return starts_[index]; }

protected:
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
    }

    std::vector<std::uint64_t> starts_{0};
    std::vector<bool> continues_{false};  // for each start: a piece of the line before
    std::size_t longest_ = 0;
    bool complete_ = false;
};

// The text from `from` up to `to` (not after it), lines joined by "\n" (and
// the pieces of a long line by nothing).
QString textBetween(const ShownLines& lines, TextPosition from, TextPosition to);

// The whole of the lines found so far, joined by "\n".
QString wholeText(const ShownLines& lines);
