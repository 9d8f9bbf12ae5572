// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "mime/charset_detection.h"

#include "decoder/code_rules.h"
#include "mime/utf8_decoder.h"
#include "platform/code_page_932.h"

#include <algorithm>

namespace mime {
namespace {

// Guesses a charset from raw bytes and tests bytes against a charset already named. detectCharset
// settles 7-bit text and valid UTF-8 first and only then compares the two scorers; contradicts
// runs the one check its charset calls for. Both scorers walk the sample from the front, add these
// weights per character, and stop without penalty when the last byte would need a second one.
constexpr long kKanaRow = 3, kOtherCharacter = 2, kHalfWidthKana = 1, kInvalid = -5;

bool has8Bit(std::string_view s)
{
    // The cast matters where char is signed: a byte such as 0xA4 would otherwise be negative and
    // never reach 0x80.
    return std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

bool definedSJIS(unsigned char a, unsigned char b)
{
    return platform::cp932::doubleByte(a, b) != platform::cp932::kNoCharacter;
}

// Score and invalid-byte count of the bytes read as Shift JIS. A cut pair
// at the very end counts for nothing.
long scoreSJIS(std::string_view s, long& invalid)
{
    long score = 0;
    invalid = 0;
    for (std::size_t i = 0; i < s.size();) {
        const auto a = static_cast<unsigned char>(s[i]);
        if (a < 0x80) {
            ++i;
        } else if (a >= 0xA1 && a <= 0xDF) {
            score += kHalfWidthKana;
            ++i;
        } else if (i + 1 >= s.size()) {
            break;
        } else if (const auto b = static_cast<unsigned char>(s[i + 1]); rules::isSJISPair(a, b) && definedSJIS(a, b)) {
            // Lead bytes 0x82 and 0x83 hold the kana, so 82 A0 83 41 scores 3 + 3 = 6.
            score += a == 0x82 || a == 0x83 ? kKanaRow : kOtherCharacter;
            i += 2;
        } else {
            // Steps over one byte only, since the next may be ASCII or start a character itself.
            score += kInvalid;
            ++invalid;
            ++i;
        }
    }
    return score;
}

long scoreEUC(std::string_view s, long& invalid)
{
    long score = 0;
    invalid = 0;
    for (std::size_t i = 0; i < s.size();) {
        const auto a = static_cast<unsigned char>(s[i]);
        if (a < 0x80) {
            ++i;
            continue;
        }
        if (i + 1 >= s.size())
            break;
        const auto b = static_cast<unsigned char>(s[i + 1]);
        if (a == 0x8E && b >= 0xA1 && b <= 0xDF) {
            // Two bytes for 2 points, as much as a Shift JIS reading of them as one ordinary pair
            // would get.
            score += 2 * kHalfWidthKana;
            i += 2;
        } else if (a == 0x8F && i + 2 < s.size() && b >= 0xA1 && static_cast<unsigned char>(s[i + 2]) >= 0xA1) {
            // Accepted by byte range alone; code page 932 is not asked about this set.
            score += kOtherCharacter;
            i += 3;
        } else if (a >= 0xA1 && rules::isEUCPair(a, b) && b >= 0xA1) {
            // definedSJIS knows only Shift JIS codes, so the pair is converted before the lookup.
            unsigned char unit[2], sjis[2];
            rules::eucPairToInternal(a, b, unit);
            rules::jisPairToSJIS(unit[0], unit[1], sjis);
            if (definedSJIS(sjis[0], sjis[1])) {
                score += a == 0xA4 || a == 0xA5 ? kKanaRow : kOtherCharacter;
            } else {
                score += kInvalid;
                ++invalid;
            }
            i += 2;
        } else {
            score += kInvalid;
            ++invalid;
            ++i;
        }
    }
    return score;
}

}  // namespace

Charset detectCharset(std::string_view sample)
{
    // Must come before the UTF-8 test: ASCII and ISO-2022-JP bytes are valid UTF-8 too. An empty
    // sample ends here as ASCII.
    if (!has8Bit(sample)) {
        const bool jis = sample.find("\x1B$B") != std::string_view::npos ||
                         sample.find("\x1B$@") != std::string_view::npos ||
                         sample.find("\x1B(I") != std::string_view::npos ||
                         sample.find('\x0E') != std::string_view::npos;
        return jis ? Charset::Iso2022Jp : Charset::Ascii;
    }
    if (validUtf8(sample))
        return Charset::Utf8;
    // Each scorer zeroes its count; the counts go unused here because the scores already include
    // the penalty.
    long sjisInvalid, eucInvalid;
    const long sjis = scoreSJIS(sample, sjisInvalid);
    const long euc = scoreEUC(sample, eucInvalid);
    // A4 A2 is two half-width katakana in Shift JIS, 1 + 1 = 2, but one kana pair in EUC-JP, 3, so
    // EUC-JP wins.
    return euc > sjis ? Charset::EucJp : Charset::ShiftJis;
}

bool contradicts(Charset charset, std::string_view sample)
{
    long invalid = 0;
    switch (charset) {
    case Charset::None:
        return true;
    case Charset::Ascii:
    case Charset::Iso2022Jp:
        return has8Bit(sample);
    case Charset::Utf8:
        return !validUtf8(sample);
    case Charset::ShiftJis:
        scoreSJIS(sample, invalid);
        return invalid > 0;
    case Charset::EucJp:
        scoreEUC(sample, invalid);
        return invalid > 0;
    case Charset::Other:
        return false;
    }
    return false;
}

}  // namespace mime
