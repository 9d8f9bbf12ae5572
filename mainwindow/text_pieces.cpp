// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "mainwindow/text_pieces.h"

#include "mainwindow/decoded_text.h"
#include "platform/code_page.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>

namespace {

// The first line end (CR or LF) of `text` at or after `at`, or npos.
std::size_t lineEndFrom(std::string_view text, std::size_t at)
{
    if (at >= text.size())
        return std::string_view::npos;
    const char* const base = text.data();
    const auto* lf = static_cast<const char*>(std::memchr(base + at, '\n', text.size() - at));
    const std::size_t lfAt = lf ? static_cast<std::size_t>(lf - base) : text.size();
    if (const auto* cr = static_cast<const char*>(std::memchr(base + at, '\r', lfAt - at)))
        return static_cast<std::size_t>(cr - base);
    return lf ? lfAt : std::string_view::npos;
}

// Where a piece of `text` that starts at its beginning ends: after the
// first line end at or beyond `budget`, or at the end of the text. No line
// end lies in [budget, searchFrom), which need not be looked at again.
std::size_t pieceEnd(std::string_view text, std::size_t budget, std::size_t searchFrom = 0)
{
    const std::size_t at = std::min(text.size(), std::max({budget, searchFrom, std::size_t{1}}));
    const std::size_t end = lineEndFrom(text, at);
    if (end == std::string_view::npos)
        return text.size();
    if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n')
        return end + 2;
    return end + 1;
}

// The line ends of a piece as the editor takes them: "\n" each, and the
// last line end of the whole text left out (it ends a line, it starts none).
QString editorLineEnds(QString piece, bool last)
{
    if (last && piece.endsWith(QLatin1Char('\n')))
        piece.chop(piece.endsWith(QStringLiteral("\r\n")) ? 2 : 1);
    else if (last && piece.endsWith(QLatin1Char('\r')))
        piece.chop(1);
    if (piece.contains(QLatin1Char('\r'))) {
        piece.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        piece.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    }
    return piece.isNull() ? QStringLiteral("") : piece;  // an empty line is a piece too
}

// Where the line open at the end of `text` starts: after its last line end
// among the bytes from `from` on, or at `before` when they hold none.
std::size_t openLineStart(std::string_view text, std::size_t from, std::size_t before)
{
    for (std::size_t at = text.size(); at > from; --at) {
        if (text[at - 1] == '\r' || text[at - 1] == '\n')
            return at;
    }
    return before;
}

}  // namespace

TextPieces decodedTextPieces(std::shared_ptr<const DecodedText> text, std::size_t longestLine)
{
    const std::size_t heldOfALongLine = longestLine > (SIZE_MAX - 2) / 2 ? SIZE_MAX : 2 * longestLine + 2;
    return [text = std::move(text), heldOfALongLine, next = std::size_t{0}, pending = std::string(),
            over = false](std::size_t budget) mutable {
        constexpr std::size_t kRead = 64 * 1024;
        if (over)
            return QString();
        std::size_t end = pieceEnd(pending, budget);
        std::size_t open = openLineStart(pending, 0, 0);
        bool atEnd = false;
        // As for a file: read on until the cut is certain. Only the bytes
        // read are looked through again (and a CR just before them, which
        // an LF may join), so that a long line costs no more than a short.
        while (end == pending.size() && !atEnd) {
            if (pending.size() - open >= heldOfALongLine) {
                end = open + heldOfALongLine;
                over = true;
                break;
            }
            const std::size_t had = pending.size();
            pending.resize(had + std::max(kRead, budget));
            const std::size_t got = text->read(next, pending.data() + had, pending.size() - had);
            pending.resize(had + got);
            next += got;
            atEnd = got == 0;
            open = openLineStart(pending, had, open);
            end = pieceEnd(pending, budget, had == 0 ? 0 : had - 1);
        }
        if (pending.empty())
            return QString();
        const bool last = atEnd && end == pending.size();
        const QString piece = editorLineEnds(platform::fromCodePage(std::string_view(pending).substr(0, end)), last);
        if (over)
            pending = std::string();
        else
            pending.erase(0, end);
        return piece;
    };
}

bool hasLongLineWithin(const DecodedText& text, std::size_t within, std::size_t longest)
{
    constexpr std::size_t kBlock = 1 << 20;
    if (within == 0)
        return false;
    // Bytes after within + longest + 1 are never needed (nor waited for).
    const std::size_t needed = within > SIZE_MAX - longest - 1 ? SIZE_MAX : within + longest + 1;
    std::string block;
    std::size_t lineStart = 0;  // of the line being looked at
    for (std::size_t at = 0; at < needed;) {
        block.resize(std::min(kBlock, needed - at));
        block.resize(text.read(at, block.data(), block.size()));
        const std::string_view bytes(block);
        for (std::size_t from = 0;;) {
            const std::size_t end = lineEndFrom(bytes, from);
            if (end == std::string_view::npos)
                break;
            if (at + end - lineStart > longest)
                return true;
            lineStart = at + end + 1;
            if (lineStart >= within)
                return false;
            from = end + 1;
        }
        at += bytes.size();
        if (at - lineStart > longest)
            return true;
        if (bytes.empty())
            return false;
    }
    return false;
}
