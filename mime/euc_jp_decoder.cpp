// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "mime/euc_jp_decoder.h"

#include "decoder/code_rules.h"
#include "mime/jis_characters.h"

namespace mime {
namespace {

// Decodes EUC-JP that arrives in chunks which may cut a character. decode passes pending_ and run
// to decodeJoined; run returns the number of bytes it used, which falls short of the input only
// when an unfinished character ends a chunk that is not the last.
bool eucByte(unsigned char b) { return b >= 0xA1 && b <= 0xFE; }

}  // namespace

void EucJpDecoder::decode(std::string_view bytes, bool atEnd, std::string& utf8)
{
    decodeJoined(pending_, bytes, atEnd,
                 [&](std::string_view s, bool last) { return run(s, last, utf8); });
}

std::size_t EucJpDecoder::run(std::string_view s, bool atEnd, std::string& utf8)
{
    const std::size_t n = s.size();
    std::size_t i = 0;
    while (i < n) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            const std::size_t start = i;
            while (i < n && static_cast<unsigned char>(s[i]) < 0x80)
                ++i;
            utf8.append(s.data() + start, i - start);
            continue;
        }
        const std::size_t length = b == 0x8F ? 3 : 2;
        if (i + length > n && !atEnd)
            break;
        // Missing bytes read as 0, which fails the range tests below, so a character cut at the
        // very end becomes a replacement.
        const auto c1 = i + 1 < n ? static_cast<unsigned char>(s[i + 1]) : 0;
        const auto c2 = i + 2 < n ? static_cast<unsigned char>(s[i + 2]) : 0;
        if (b == 0x8E && c1 >= 0xA1 && c1 <= 0xDF) {
            appendHalfWidthKana(c1, utf8);
            i += 2;
        } else if (b == 0x8F && eucByte(c1) && eucByte(c2)) {
            // Clearing the high bit turns A1..FE into the 7-bit codes 21..7E.
            appendJis0212(static_cast<unsigned char>(c1 - 0x80), static_cast<unsigned char>(c2 - 0x80), utf8);
            i += 3;
        } else if (eucByte(b) && eucByte(c1)) {
            unsigned char unit[2];
            rules::eucPairToInternal(b, c1, unit);
            appendJis0208(unit[0], unit[1], utf8);
            i += 2;
        } else {
            appendReplacement(utf8);
            // Drops one byte only, so A4 41 gives U+FFFD and then "A" instead of losing the
            // letter.
            ++i;
        }
    }
    return i;
}

}  // namespace mime
