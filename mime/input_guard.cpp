/*
 * Limits what a message can cost the parser before parsing starts. The constructor has scan() read
 * through the source and list the byte ranges to drop, then builds stream(): the source itself
 * when nothing is dropped, otherwise a concatenation of substreams over the gaps between the
 * ranges. scan() moves the source's position and base64Line() moves it again in mid-scan, so each
 * move has to be undone before the next reader goes on.
 */
#include "mime/input_guard.h"

#include <gmime/gmime.h>

#include <cstring>

namespace mime {
namespace {

constexpr std::size_t kBlock = 256 * 1024;

bool base64Byte(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/' ||
           c == '=' || c == '\r';
}

}  // namespace

InputGuard::InputGuard(GMimeStream* source)
{
    const std::vector<Range> cuts = scan(source);
    g_mime_stream_reset(source);
    if (cuts.empty()) {
        stream_ = source;
        g_object_ref(source);
        return;
    }
    GMimeStream* cat = g_mime_stream_cat_new();
    long long kept = 0;
    for (const Range& cut : cuts) {
        // A cut that starts where the last one ended leaves no bytes between them, so no empty
        // piece is added.
        if (cut.start > kept) {
            GMimeStream* piece = g_mime_stream_substream(source, kept, cut.start);
            g_mime_stream_cat_add_source(GMIME_STREAM_CAT(cat), piece);
            // The concatenation holds its own reference to the piece; this drops the one from its
            // creation.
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

bool InputGuard::base64Line(GMimeStream* source, long long start)
{
    const gint64 resume = g_mime_stream_tell(source);
    // The probe is far shorter than kLongLine, so it stays inside the line and never meets its
    // line feed. A failed or empty read counts as not base64, and the line is cut.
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

std::vector<InputGuard::Range> InputGuard::scan(GMimeStream* source)
{
    std::vector<Range> cuts;
    std::vector<char> block(kBlock);
    long long offset = 0;     // of block[0]
    long long lineStart = 0;
    bool lineChecked = false;  // the current line has been found long, and judged
    int longLines = 0;
    int boundaryLines = 0;
    char lineHead[3] = {};
    int headBytes = 0;
    for (ssize_t n; (n = g_mime_stream_read(source, block.data(), kBlock)) > 0; offset += n) {
        std::size_t i = 0;
        while (i < static_cast<std::size_t>(n)) {
            const void* lf = std::memchr(block.data() + i, '\n', static_cast<std::size_t>(n) - i);
            const std::size_t stop = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - block.data())
                                        : static_cast<std::size_t>(n);
            // Collected across blocks, since a line's "--" may be split between two reads.
            for (std::size_t k = i; k < stop && headBytes < 3; ++k)
                lineHead[headBytes++] = block[k];
            const long long lineEnd = offset + static_cast<long long>(stop);
            // Tested at each block end too, so an endless line is judged before its line feed
            // arrives. A line starting at 100 is cut from 100 + 1048576 = 1048676.
            if (!lineChecked && lineEnd - lineStart > kLongLine) {
                lineChecked = true;
                if (!base64Line(source, lineStart)) {
                    cuts.push_back({lineStart + kLongLine, -2});  // end filled in at the line end
                    ++longLines;
                }
            }
            // The line goes on in the next block, so lineStart, lineChecked and the head bytes
            // must keep their values.
            if (!lf)
                break;
            // The range ends before the line feed, which stays in the output and keeps the next
            // line separate.
            if (!cuts.empty() && cuts.back().end == -2)
                cuts.back().end = lineEnd;
            if (headBytes >= 3 && lineHead[0] == '-' && lineHead[1] == '-' && lineHead[2] != ' ' &&
                lineHead[2] != '\t' && lineHead[2] != '\r' && ++boundaryLines >= kMaxBoundaryLines) {
                cuts.push_back({lineStart, -1});
                notes_.push_back("区切り行が " + std::to_string(kMaxBoundaryLines) +
                                 " を超えるため、それ以降のパートは省略しました");
                break;
            }
            lineStart = lineEnd + 1;
            lineChecked = false;
            headBytes = 0;
            i = stop + 1;
        }
        if (!cuts.empty() && cuts.back().end == -1)
            break;
    }
    // The stream ended inside a long line, so the cut runs to the end.
    if (!cuts.empty() && cuts.back().end == -2)
        cuts.back().end = -1;
    if (longLines > 0)
        notes_.push_back(std::to_string(longLines) + " 行が長すぎるため、各行の 1 MiB 以降を省略しました");
    return cuts;
}

}  // namespace mime
