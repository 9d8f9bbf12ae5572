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

}  // namespace

TextPieces decodedTextPieces(std::shared_ptr<const DecodedText> text)
{
    return [text = std::move(text), next = std::size_t{0}, pending = std::string()](std::size_t budget) mutable {
        constexpr std::size_t kRead = 64 * 1024;
        std::size_t end = pieceEnd(pending, budget);
        bool atEnd = false;
        // As for a file: read on until the cut is certain. Only the bytes
        // read are looked through again (and a CR just before them, which
        // an LF may join), so that a long line costs no more than a short.
        while (end == pending.size() && !atEnd) {
            const std::size_t had = pending.size();
            pending.resize(had + std::max(kRead, budget));
            const std::size_t got = text->read(next, pending.data() + had, pending.size() - had);
            pending.resize(had + got);
            next += got;
            atEnd = got == 0;
            end = pieceEnd(pending, budget, had == 0 ? 0 : had - 1);
        }
        if (pending.empty())
            return QString();
        const bool last = atEnd && end == pending.size();
        const QString piece = editorLineEnds(platform::fromCodePage(std::string_view(pending).substr(0, end)), last);
        pending.erase(0, end);
        return piece;
    };
}

bool hasLongLineWithin(const DecodedText& text, std::size_t within, std::size_t longest)
{
    std::string head(within + longest + 1, '\0');
    head.resize(text.read(0, head.data(), head.size()));
    const std::string_view bytes(head);
    std::size_t start = 0;
    while (start < bytes.size() && start < within) {
        const std::size_t end = lineEndFrom(bytes, start);
        if ((end == std::string_view::npos ? bytes.size() : end) - start > longest)
            return true;
        if (end == std::string_view::npos)
            return false;
        start = end + 1;
    }
    return false;
}
