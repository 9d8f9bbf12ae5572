// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "decoder/text_lines.h"

#include "decoder/byte_io.h"
#include "decoder/code_rules.h"
#include "decoder/tdecoder.h"

#include <cstring>

namespace {

std::string_view bytesBetween(const byte* begin, const byte* end)
{
    return {reinterpret_cast<const char*>(begin), static_cast<std::size_t>(end - begin)};
}

// Where a line that is too long to convert at once may be cut. ConvertString
// walks a line from its start: the pair rule of the input code joins a held
// byte with the next one, or the held byte goes out alone. A part that ends
// with a held byte sends it out alone, so a cut is safe before a byte that
// never completes a pair with the byte before it, or right after a pair.
// JIS text is read two bytes at a time from the start of the line, so it is
// cut at even lengths; a code that ConvertString does not read anywhere.
class LineCuts {
public:
    explicit LineCuts(TDecoder& decoder) : decoder_(decoder)
    {
        if (rules::sameCodeName(decoder.fromCode, "SJIS"))
            isPair_ = &TDecoder::IsSJISPair;
        else if (rules::sameCodeName(decoder.fromCode, "EUC"))
            isPair_ = &TDecoder::IsEUCPair;
        else
            evenOnly_ = rules::sameCodeName(decoder.fromCode, "JIS");
    }

    // The length of a prefix of `text` (which starts where a cut was made)
    // that converts on its own; 0 when there is none.
    std::size_t safePrefix(std::string_view text) const
    {
        if (!isPair_)
            return evenOnly_ ? text.size() & ~std::size_t{1} : text.size();
        for (std::size_t i = text.size() - 1; i > 0; --i)
            if (!pairs(text[i - 1], text[i]))
                return i;
        // Every byte may pair with the one before it: follow the pairs.
        std::size_t afterPair = 0;
        int held = -1;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (held >= 0 && pairs(static_cast<char>(held), text[i])) {
                held = -1;
                afterPair = i + 1;
            } else {
                held = static_cast<unsigned char>(text[i]);
            }
        }
        return afterPair;
    }

private:
    bool pairs(char a, char b) const
    {
        return (decoder_.*isPair_)(static_cast<unsigned char>(a), static_cast<unsigned char>(b));
    }

    TDecoder& decoder_;
    bool (TDecoder::*isPair_)(unsigned char, unsigned char) = nullptr;
    bool evenOnly_ = false;
};

}  // namespace

bool forEachTextPiece(const std::string& path, const std::function<void(std::string_view piece, bool lineEnds)>& piece)
{
    InputFile in;
    if (!in.open(path, true))
        return false;
    bool lineOpen = false;  // part of the current line has been delivered
    for (;;) {
        const std::size_t available = in.ensure(2);
        if (in.failed())
            return false;
        const byte* p = in.position();
        if (available < 2) {
            if (available > 0 || lineOpen)
                piece(bytesBetween(p, p + available), true);
            return true;
        }
        const byte* stop = in.limit() - 1;  // CR LF needs its LF in the buffer too
        const byte* start = p;
        while (p < stop) {
            const auto* cr = static_cast<const byte*>(std::memchr(p, '\r', static_cast<std::size_t>(stop - p)));
            if (!cr) {
                p = stop;
            } else if (cr[1] != '\n') {
                p = cr + 1;
            } else {
                piece(bytesBetween(start, cr), true);
                lineOpen = false;
                p = start = cr + 2;
            }
        }
        if (p > start) {
            piece(bytesBetween(start, p), false);
            lineOpen = true;
        }
        in.moveTo(p);
    }
}

bool forEachTextLine(const std::string& path, const std::function<void(std::string_view)>& line)
{
    std::string pending;  // a line that runs over the end of a buffer
    return forEachTextPiece(path, [&](std::string_view piece, bool lineEnds) {
        if (!lineEnds) {
            pending.append(piece);
        } else if (pending.empty()) {
            line(piece);
        } else {
            pending.append(piece);
            line(pending);
            pending.clear();
        }
    });
}

bool convertTextLines(TDecoder& decoder, const std::string& path, const std::function<void(std::string_view)>& sink)
{
    std::string converted;
    return forEachTextLine(path, [&](std::string_view text) {
        decoder.ConvertString(text, converted);
        converted += "\r\n";
        sink(converted);
    });
}

bool convertTextStream(TDecoder& decoder, const std::string& path, const std::function<void(std::string_view)>& sink,
                       std::size_t cutAt)
{
    const LineCuts cuts(decoder);
    std::string held;  // the part of a long line not yet converted
    std::string converted;
    return forEachTextPiece(path, [&](std::string_view piece, bool lineEnds) {
        if (lineEnds) {
            if (held.empty()) {
                decoder.ConvertString(piece, converted);
            } else {
                held.append(piece);
                decoder.ConvertString(held, converted);
                held.clear();
            }
            converted += "\r\n";
            sink(converted);
            return;
        }
        held.append(piece);
        if (held.size() < cutAt)
            return;
        const std::size_t cut = cuts.safePrefix(held);
        if (cut == 0)
            return;
        decoder.ConvertString(std::string_view(held).substr(0, cut), converted);
        sink(converted);
        held.erase(0, cut);
    });
}
