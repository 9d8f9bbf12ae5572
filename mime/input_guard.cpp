// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "mime/input_guard.h"

#include "mime/header_blocks.h"

#include <gmime/gmime.h>

#include <algorithm>
#include <cstring>
#include <string_view>

namespace mime {
namespace {

constexpr std::size_t kBlock = 256 * 1024;

// Bytes of the message left out.
struct Range {
    long long start, end;  // end: -1 for the end of the stream
};

bool base64Byte(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/' ||
           c == '=' || c == '\r';
}

// True when the line at `start` begins with base64 only; the stream's
// position is kept.
bool base64Line(GMimeStream* source, long long start)
{
    const gint64 resume = g_mime_stream_tell(source);
    char probe[4096];
    bool base64 = false;
    if (g_mime_stream_seek(source, start, GMIME_STREAM_SEEK_SET) >= 0) {
        const ssize_t n = g_mime_stream_read(source, probe, sizeof probe);
        base64 = n > 0;
        for (ssize_t i = 0; i < n && base64; ++i)
            base64 = base64Byte(static_cast<unsigned char>(probe[i]));
    }
    g_mime_stream_seek(source, resume, GMIME_STREAM_SEEK_SET);
    return base64;
}

// `bytes` in MiB to a tenth: "1.5".
std::string mebibytes(long long bytes)
{
    const long long tenths = bytes * 10 >> 20;
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10 != 0) {
        text += '.';
        text += static_cast<char>('0' + tenths % 10);
    }
    return text;
}

bool boundaryLine(std::string_view head)
{
    return head.size() >= 3 && head[0] == '-' && head[1] == '-' && head[2] != ' ' && head[2] != '\t' && head[2] != '\r';
}

// One pass over the message, a line at a time: the ranges to leave out,
// in order, and what to say about them.
class Scan {
public:
    explicit Scan(GMimeStream* source) : source_(source) {}

    std::vector<Range> run(std::vector<std::string>& notes);

private:
    void line(std::string_view head, long long end, bool atLineFeed);
    bool keepHeaderLine(long long bytes);
    void leaveOutHeaderLine();
    void keepFrom(long long at);

    GMimeStream* source_;
    HeaderBlocks blocks_;
    std::vector<Range> cuts_;
    long long lineStart_ = 0;
    bool lineChecked_ = false;   // the current line has been found long, and judged
    bool longTail_ = false;      // ... and its tail is to go
    bool leavingOut_ = false;    // cuts_.back() is a run of header lines left out, its end still to come
    bool stopped_ = false;       // everything from a line on goes
    int longLines_ = 0;
    int boundaryLines_ = 0;
    long long headerLines_ = 0;
    long long headerBytes_ = 0;
    std::string headerNote_;
    std::string boundaryNote_;
};

std::vector<Range> Scan::run(std::vector<std::string>& notes)
{
    std::vector<char> block(kBlock);
    std::string carried;  // the first bytes of a line begun in an earlier block
    long long offset = 0;  // of block[0]
    for (ssize_t n; !stopped_ && (n = g_mime_stream_read(source_, block.data(), kBlock)) > 0; offset += n) {
        std::size_t i = 0;
        while (i < static_cast<std::size_t>(n) && !stopped_) {
            const void* lf = std::memchr(block.data() + i, '\n', static_cast<std::size_t>(n) - i);
            const std::size_t stop = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - block.data())
                                        : static_cast<std::size_t>(n);
            const long long lineEnd = offset + static_cast<long long>(stop);
            if (!lineChecked_ && lineEnd - lineStart_ > InputGuard::kLongLine) {
                lineChecked_ = true;
                longTail_ = !base64Line(source_, lineStart_);
            }
            const std::string_view piece(block.data() + i, stop - i);
            if (carried.empty() && lineStart_ >= offset) {
                if (!lf) {
                    carried.assign(piece.substr(0, HeaderBlocks::kHead));
                    break;
                }
                line(piece.substr(0, HeaderBlocks::kHead), lineEnd, true);
            } else {
                carried.append(piece.substr(0, HeaderBlocks::kHead - std::min(carried.size(), HeaderBlocks::kHead)));
                if (!lf)
                    break;
                line(carried, lineEnd, true);
                carried.clear();
            }
            i = stop + 1;
        }
    }
    if (!stopped_ && lineStart_ < offset)
        line(carried, offset, false);  // the last line, without a line feed
    if (leavingOut_)
        cuts_.back().end = -1;
    if (!boundaryNote_.empty())
        notes.push_back(boundaryNote_);
    if (longLines_ > 0)
        notes.push_back(std::to_string(longLines_) + " 行が長すぎるため、各行の 1 MiB 以降を省略しました");
    if (!headerNote_.empty())
        notes.push_back(headerNote_);
    return cuts_;
}

// The line from lineStart_ to `end` (its line feed, or the end of the
// stream), whose first bytes are `head`.
void Scan::line(std::string_view head, long long end, bool atLineFeed)
{
    const long long length = end - lineStart_;
    const bool kept =
        !blocks_.headerLine(head, length) || keepHeaderLine((longTail_ ? InputGuard::kLongLine : length) + 1);
    if (kept) {
        keepFrom(lineStart_);
        if (longTail_) {
            cuts_.push_back({lineStart_ + InputGuard::kLongLine, atLineFeed ? end : -1});
            ++longLines_;
        }
    } else {
        leaveOutHeaderLine();
    }
    blocks_.advance(head, length, kept);
    if (atLineFeed && boundaryLine(head) && ++boundaryLines_ >= InputGuard::kMaxBoundaryLines) {
        keepFrom(lineStart_);
        cuts_.push_back({lineStart_, -1});
        boundaryNote_ = "区切り行が " + std::to_string(InputGuard::kMaxBoundaryLines) +
                        " を超えるため、それ以降のパートは省略しました";
        stopped_ = true;
        return;
    }
    lineStart_ = end + 1;
    lineChecked_ = false;
    longTail_ = false;
}

// Counts a header line of `bytes` bytes (as it is handed on, its line feed
// included); false once the header lines have gone past their bounds: that
// line and every header line after it go.
bool Scan::keepHeaderLine(long long bytes)
{
    if (headerNote_.empty() && headerLines_ + 1 > InputGuard::kMaxHeaderLines)
        headerNote_ = "ヘッダー行が " + std::to_string(InputGuard::kMaxHeaderLines) +
                      " を超えるため、それ以降のヘッダー行は省略しました";
    else if (headerNote_.empty() && headerBytes_ + bytes > InputGuard::kMaxHeaderBytes)
        headerNote_ = "ヘッダーが " + mebibytes(InputGuard::kMaxHeaderBytes) +
                      " MiB を超えるため、それ以降のヘッダー行は省略しました";
    if (!headerNote_.empty())
        return false;
    ++headerLines_;
    headerBytes_ += bytes;
    return true;
}

void Scan::leaveOutHeaderLine()
{
    if (!leavingOut_)
        cuts_.push_back({lineStart_, -1});
    leavingOut_ = true;
}

// Ends a run of header lines left out before `at`.
void Scan::keepFrom(long long at)
{
    if (!leavingOut_)
        return;
    leavingOut_ = false;
    if (cuts_.back().start == at)
        cuts_.pop_back();
    else
        cuts_.back().end = at;
}

}  // namespace

InputGuard::InputGuard(GMimeStream* source)
{
    const std::vector<Range> cuts = Scan(source).run(notes_);
    g_mime_stream_reset(source);
    if (cuts.empty()) {
        stream_ = source;
        g_object_ref(source);
        return;
    }
    GMimeStream* cat = g_mime_stream_cat_new();
    long long kept = 0;
    for (const Range& cut : cuts) {
        if (cut.start > kept) {
            GMimeStream* piece = g_mime_stream_substream(source, kept, cut.start);
            g_mime_stream_cat_add_source(GMIME_STREAM_CAT(cat), piece);
            g_object_unref(piece);
        }
        if (cut.end < 0) {
            kept = -1;
            break;
        }
        kept = cut.end;
    }
    if (kept >= 0) {
        GMimeStream* piece = g_mime_stream_substream(source, kept, -1);
        g_mime_stream_cat_add_source(GMIME_STREAM_CAT(cat), piece);
        g_object_unref(piece);
    }
    stream_ = cat;
}

InputGuard::~InputGuard()
{
    if (stream_)
        g_object_unref(stream_);
}

}  // namespace mime
