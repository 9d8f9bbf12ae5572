#include "mainwindow/text_pieces.h"

#include "platform/code_page.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <string_view>

namespace {

// Where a piece of `text` that starts at `from` ends: after the first line
// end at or beyond `from + budget`, or at the end of the text.
std::size_t pieceEnd(std::string_view text, std::size_t from, std::size_t budget)
{
    std::size_t at = std::min(text.size(), from + std::max<std::size_t>(budget, 1));
    const std::size_t end = text.find_first_of("\r\n", at);
    if (end == std::string_view::npos)
        return text.size();
    if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n')
        return end + 2;
    return end + 1;
}

}  // namespace

TextPieces shiftJisLinePieces(const std::vector<std::string>& lines)
{
    return [&lines, next = std::size_t{0}](std::size_t budget) mutable {
        if (next >= lines.size())
            return QString();
        std::string bytes;
        do {
            if (next > 0)
                bytes += '\n';
            bytes += lines[next++];
        } while (next < lines.size() && bytes.size() < budget);
        return platform::fromCodePage(bytes);
    };
}

TextPieces shiftJisFilePieces(const std::string& path)
{
    auto file = std::make_shared<std::ifstream>(path, std::ios::binary);
    return [file, pending = std::string()](std::size_t budget) mutable {
        constexpr std::size_t kRead = 64 * 1024;
        std::size_t end = pieceEnd(pending, 0, budget);
        // A cut at the end of what has been read may be no line end yet (or a
        // CR whose LF is still to come): read on until it is certain.
        while (end == pending.size() && *file) {
            const std::size_t had = pending.size();
            pending.resize(had + std::max(kRead, budget));
            file->read(pending.data() + had, static_cast<std::streamsize>(pending.size() - had));
            pending.resize(had + static_cast<std::size_t>(file->gcount()));
            end = pieceEnd(pending, 0, budget);
        }
        if (pending.empty())
            return QString();
        const QString piece = platform::fromCodePage(std::string_view(pending).substr(0, end));
        pending.erase(0, end);
        return piece;
    };
}

TextPieces unicodePieces(QString text)
{
    return [text = std::move(text), next = qsizetype{0}](std::size_t budget) mutable {
        if (next >= text.size())
            return QString();
        const qsizetype at = std::min<qsizetype>(text.size(), next + static_cast<qsizetype>(std::max<std::size_t>(budget, 1)));
        const qsizetype lineEnd = text.indexOf(QLatin1Char('\n'), at);
        const qsizetype end = lineEnd < 0 ? text.size() : lineEnd + 1;
        const QString piece = text.mid(next, end - next);
        next = end;
        return piece;
    };
}
