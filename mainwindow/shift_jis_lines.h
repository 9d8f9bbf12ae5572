// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// The lines of a Shift JIS text (a file as it lies on disk, or a decoded
// text), kept as its bytes and the offset where each line starts: about
// 1 byte per byte of text and 8 per line. A line becomes a QString, by the
// program's code page 932 converter, only when it is asked for.
//
// CR LF, LF and a lone CR each end a line, as an editor takes them; a CR or
// LF is never the second byte of a Shift JIS character, so a line holds
// whole characters. What follows the last line end is one more line; when
// it is empty, the text's last line end either starts that empty line
// (a file shown as it is) or ends the text (decoded lines, whose last line
// end belongs to the last line). An empty text has no lines.

#include "mainwindow/shown_lines.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class DecodedText;

class ShiftJisLines final : public ShownLines {
public:
    // Where the bytes come from.
    class Bytes {
    public:
        virtual ~Bytes() = default;
        // The next bytes of the text, up to `size` of them; empty at its end.
        virtual std::string_view next(std::size_t size) = 0;
        // `size` bytes from `offset`, all among those next() has given;
        // valid until the next call.
        virtual std::string_view at(std::size_t offset, std::size_t size) const = 0;
    };

    enum class LastLineEnd { StartsALine, EndsTheText };

    ShiftJisLines(std::unique_ptr<Bytes> bytes, LastLineEnd lastLineEnd);

    // The file `path` as it is now, read as its lines are looked for and
    // held in memory (so that later changes to the file do not show). A file
    // that cannot be opened has no lines; one that cannot be read further
    // ends where reading stopped.
    static std::unique_ptr<ShiftJisLines> ofFile(const std::string& path);
    // The lines of a decoded text, read where it keeps them (waiting for the
    // bytes that are still to be written).
    static std::unique_ptr<ShiftJisLines> ofDecodedText(std::shared_ptr<const DecodedText> text);

    bool findMore(std::size_t budget) override;
    QString line(std::size_t index) const override;
    SearchProgress findMatches(const TextSearch& search, std::uint64_t from, std::uint64_t to,
                               const MatchFound& found) override;

protected:
    std::uint64_t unitsBefore(std::size_t index, qsizetype column) const override;
    qsizetype columnAt(std::size_t index, std::uint64_t units) const override;

private:
    // Line `index`'s bytes without its line end.
    std::string_view lineBytes(std::size_t index) const;
    // Reads on until `offset` bytes have been taken, or the text ends.
    void readTo(std::uint64_t offset);
    void findLineEnds(std::string_view chunk);
    // A line ends (with a line end of `lineEndBytes`) before `offset`,
    // where the next starts.
    void startLine(std::uint64_t offset, std::size_t lineEndBytes);
    // Where a piece of a long line that starts at `from` ends.
    std::uint64_t pieceEnd(std::uint64_t from) const;
    void end();

    std::unique_ptr<Bytes> bytes_;
    LastLineEnd lastLineEnd_;
    std::uint64_t taken_ = 0;  // bytes gone through
    bool pendingCr_ = false;   // the last byte taken is a CR; LF may follow
};
