// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "mainwindow/shift_jis_lines.h"

#include "mainwindow/decoded_text.h"
#include "mainwindow/page_buffer.h"
#include "mainwindow/text_search.h"
#include "platform/code_page.h"
#include "platform/dbcs.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

// How much of the text a search looks through at a time.
constexpr std::size_t kSearchBlock = 1 << 20;

// A file read into one buffer as the bytes are asked for. Its size when
// opened is reserved at once, and reads stay within it; only a file that
// has grown since makes the buffer grow.
class FileBytes final : public ShiftJisLines::Bytes {
public:
    explicit FileBytes(const std::string& path) : file_(path, std::ios::binary)
    {
        std::error_code unknown;
        const auto size = std::filesystem::file_size(path, unknown);
        if (file_ && !unknown)
            buffer_.reserve(size + 1);  // + 1: the end is seen without growing
    }

    std::string_view next(std::size_t size) override
    {
        const std::size_t had = buffer_.size();
        // A full buffer at least doubles, so a growing file is not remapped for each chunk: 8192
        // bytes held and 1000 asked for give 16384.
        if (!file_ || (had == buffer_.capacity() && !buffer_.reserve(std::max(2 * had, had + size))))
            return {};
        // May give less than was asked for when the room runs out; the next call then grows the
        // buffer.
        size = std::min(size, buffer_.capacity() - had);
        file_.read(buffer_.room(), static_cast<std::streamsize>(size));
        buffer_.added(static_cast<std::size_t>(file_.gcount()));
        return std::string_view(buffer_.data() + had, buffer_.size() - had);
    }

    std::string_view at(std::size_t offset, std::size_t size) const override
    {
        return std::string_view(buffer_.data() + offset, size);
    }

private:
    std::ifstream file_;
    PageBuffer buffer_;
};

// A decoded text read where it keeps its bytes (in memory or a file).
class DecodedTextBytes final : public ShiftJisLines::Bytes {
public:
    explicit DecodedTextBytes(std::shared_ptr<const DecodedText> text) : text_(std::move(text)) {}

    std::string_view next(std::size_t size) override
    {
        chunk_.resize(size);
        // Cut down to what was really read; nothing read leaves the chunk empty, which means the
        // end.
        chunk_.resize(text_->read(taken_, chunk_.data(), size));
        taken_ += chunk_.size();
        return chunk_;
    }

    std::string_view at(std::size_t offset, std::size_t size) const override
    {
        // Kept apart from chunk_, because pieceEnd() calls at() while findLineEnds() is still
        // going through the chunk.
        line_.resize(size);
        line_.resize(text_->read(offset, line_.data(), size));
        return line_;
    }

private:
    std::shared_ptr<const DecodedText> text_;
    std::size_t taken_ = 0;
    std::string chunk_;
    mutable std::string line_;
};

}  // namespace

ShiftJisLines::ShiftJisLines(std::unique_ptr<Bytes> bytes, LastLineEnd lastLineEnd)
    : bytes_(std::move(bytes)), lastLineEnd_(lastLineEnd)
{
}

std::unique_ptr<ShiftJisLines> ShiftJisLines::ofFile(const std::string& path)
{
    return std::make_unique<ShiftJisLines>(std::make_unique<FileBytes>(path), LastLineEnd::StartsALine);
}

std::unique_ptr<ShiftJisLines> ShiftJisLines::ofDecodedText(std::shared_ptr<const DecodedText> text)
{
    return std::make_unique<ShiftJisLines>(std::make_unique<DecodedTextBytes>(std::move(text)), LastLineEnd::EndsTheText);
}

bool ShiftJisLines::findMore(std::size_t budget)
{
    if (complete())
        return false;
    const std::string_view chunk = bytes_->next(std::max<std::size_t>(budget, 1));
    if (chunk.empty()) {
        end();
        return false;
    }
    findLineEnds(chunk);
    taken_ += chunk.size();
    // A CR held back is not counted as text: with it, a line of exactly 8192 bytes would seem to
    // be 8193 long and be cut, leaving an empty piece.
    cutLongLine(taken_ - (pendingCr_ ? 1 : 0), [this](std::uint64_t from) { return pieceEnd(from); });
    return true;
}

// A piece ends before a lead byte of Shift JIS whose pair would cross it.
// A byte that is no lead byte ends the character it belongs to, so only the
// run of lead bytes just before the cut counts: paired off from its start,
// an odd run leaves its last byte without the trail byte.
std::uint64_t ShiftJisLines::pieceEnd(std::uint64_t from) const
{
    const std::string_view bytes = bytes_->at(from, kLongestPiece);
    std::size_t run = 0;
    while (run < bytes.size() && platform::isLeadByte(static_cast<unsigned char>(bytes[bytes.size() - 1 - run])))
        ++run;
    return from + bytes.size() - run % 2;
}

// Line ends are found with memchr, a CR and an LF apart, since either may be
// rare in a text.
void ShiftJisLines::findLineEnds(std::string_view chunk)
{
    const char* const begin = chunk.data();
    const char* const stop = begin + chunk.size();
    const char* from = begin;
    // The chunk's first byte decides about the CR before it: an LF makes a line end of two bytes
    // and is skipped, anything else starts the new line itself. taken_ is still the offset of that
    // byte here.
    if (pendingCr_) {
        pendingCr_ = false;
        startLine(taken_ + (*from == '\n' ? 1 : 0), *from == '\n' ? 2 : 1);
        from += *from == '\n' ? 1 : 0;
    }
    const auto find = [stop](const char* at, char c) {
        const void* found = std::memchr(at, c, static_cast<std::size_t>(stop - at));
        return found ? static_cast<const char*>(found) : stop;
    };
    const char* lf = find(from, '\n');
    const char* cr = find(from, '\r');
    while (lf != stop || cr != stop) {
        // The nearer line end comes first; `stop` stands for none left.
        if (lf < cr) {
            startLine(taken_ + static_cast<std::uint64_t>(lf + 1 - begin), 1);
            lf = find(lf + 1, '\n');
            continue;
        }
        // No LF can follow in this chunk, so there is nothing more to find in it.
        if (cr + 1 == stop) {
            pendingCr_ = true;
            return;
        }
        const char* next = cr + (cr[1] == '\n' ? 2 : 1);
        startLine(taken_ + static_cast<std::uint64_t>(next - begin), static_cast<std::size_t>(next - cr));
        // Searches again only when the LF was part of this CR LF, so that a far-off LF is not
        // looked for anew at each CR.
        if (lf < next)
            lf = find(next, '\n');
        cr = find(next, '\r');
    }
}

void ShiftJisLines::startLine(std::uint64_t offset, std::size_t lineEndBytes)
{
    endLine(offset, offset - lineEndBytes, [this](std::uint64_t from) { return pieceEnd(from); });
}

void ShiftJisLines::end()
{
    // No byte came after the CR, so it is a line end by itself.
    if (pendingCr_) {
        pendingCr_ = false;
        startLine(taken_, 1);
    }
    // For "a\n" nothing follows the line end at offset 2: a file gets a second, empty line from 2
    // to 2, a decoded text keeps one line.
    const bool textAfterLastLineEnd = taken_ > openLineStart();
    const bool emptyLastLine = taken_ > 0 && lastLineEnd_ == LastLineEnd::StartsALine;
    if (textAfterLastLineEnd || (taken_ == openLineStart() && emptyLastLine))
        startLine(taken_, 0);
    markComplete();
}

std::string_view ShiftJisLines::lineBytes(std::size_t index) const
{
    const std::uint64_t start = lineStart(index);
    std::string_view bytes = bytes_->at(start, lineStart(index + 1) - start);
    if (bytes.ends_with('\n'))
        bytes.remove_suffix(1);
    if (bytes.ends_with('\r'))
        bytes.remove_suffix(1);
    return bytes;
}

QString ShiftJisLines::line(std::size_t index) const { return platform::fromCodePage(lineBytes(index)); }

// Every character of code page 932 is one UTF-16 code unit.
std::uint64_t ShiftJisLines::unitsBefore(std::size_t index, qsizetype column) const
{
    const std::string_view bytes = lineBytes(index);
    std::size_t at = 0;
    for (qsizetype passed = 0; passed < column && at < bytes.size(); ++passed)
        at += shiftJisCharacterLength(bytes, at);
    return at;
}

qsizetype ShiftJisLines::columnAt(std::size_t index, std::uint64_t units) const
{
    const std::string_view bytes = lineBytes(index);
    qsizetype column = 0;
    for (std::size_t at = 0; at < units && at < bytes.size(); ++column)
        at += shiftJisCharacterLength(bytes, at);
    return column;
}

void ShiftJisLines::readTo(std::uint64_t offset)
{
    while (taken_ < offset && findMore(kSearchBlock)) {
    }
}

// The bytes are searched a block at a time. Each block starts at a line
// (a place where a character starts) and holds the bytes of the matches
// that start in it, and one more, so that their last character is read as
// the text has it.
ShownLines::SearchProgress ShiftJisLines::findMatches(const TextSearch& search, std::uint64_t from, std::uint64_t to,
                                                      const MatchFound& found)
{
    const ShiftJisSearch& term = search.shiftJis();
    if (!term.possible())
        return {UINT64_MAX, false};
    std::uint64_t at = from;
    while (at < to) {
        readTo(std::min(to, at + kSearchBlock) + 1);
        if (at >= taken_)
            break;
        std::uint64_t limit = std::min(to, taken_);
        if (limit - at > kSearchBlock)
            limit = std::max(at + 1, lineStart(lineAt(at + kSearchBlock)));
        readTo(limit + term.length() + 1);
        const std::uint64_t end = std::min<std::uint64_t>(limit + term.length() + 1, taken_);
        const std::string_view bytes = bytes_->at(at, end - at);
        const SearchProgress block = findInBlock(term, bytes, at, limit, found);
        if (block.stopped)
            return block;
        at = block.next;
    }
    return {at, false};
}
