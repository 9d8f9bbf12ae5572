// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// UTF-8 for every program here: the bytes of a code point, the code point of
// a sequence, and whether bytes are UTF-8. Header-only and Qt-free, so that
// the decoder, mime/, the command-line decoder and the windows all use the
// same few lines.
//
// A sequence is valid as Unicode has it (the Standard's table of
// well-formed byte sequences): the shortest form only, no surrogate
// (U+D800..U+DFFF), nothing beyond U+10FFFF. The second byte's range
// depends on the lead byte (0xE0 needs 0xA0..0xBF, 0xED 0x80..0x9F, 0xF0
// 0x90..0xBF, 0xF4 0x80..0x8F), so a sequence is known to be invalid at
// the first byte that cannot belong to it, and a sequence that is only cut
// short is told apart from one that goes wrong.

#include <cstddef>
#include <string_view>

namespace platform::utf8 {

// What decode() says of the bytes at one place.
struct Sequence {
    char32_t codePoint = 0;
    // The sequence's length, 1 to 4; kInvalid when the bytes there begin
    // none; kIncomplete when they end inside a sequence whose bytes so far
    // are right (more bytes may still make it valid).
    int length = 0;
};
inline constexpr int kInvalid = 0;
inline constexpr int kIncomplete = -1;

// The sequence that begins at `p` (p < end).
constexpr Sequence decode(const unsigned char* p, const unsigned char* end)
{
    const unsigned char lead = *p;
    if (lead < 0x80)
        return {lead, 1};
    int length;
    char32_t c;
    unsigned char low = 0x80, high = 0xBF;  // the second byte's range
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, c = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, c = lead & 0x0Fu;
        low = lead == 0xE0 ? 0xA0 : low;
        high = lead == 0xED ? 0x9F : high;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, c = lead & 0x07u;
        low = lead == 0xF0 ? 0x90 : low;
        high = lead == 0xF4 ? 0x8F : high;
    } else {
        return {0, kInvalid};
    }
    for (int k = 1; k < length; ++k) {
        if (end - p <= k)
            return {0, kIncomplete};
        const unsigned char next = p[k];
        if (next < low || next > high)
            return {0, kInvalid};
        low = 0x80, high = 0xBF;
        c = c << 6 | (next & 0x3Fu);
    }
    return {c, length};
}

// The sequence at the start of `s` (not empty).
inline Sequence decode(std::string_view s)
{
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    return decode(p, p + s.size());
}

// Writes the sequence of `c` (U+0000..U+10FFFF) to `out` and gives its
// length, 1 to 4.
constexpr int encode(char32_t c, char out[4])
{
    if (c < 0x80) {
        out[0] = static_cast<char>(c);
        return 1;
    }
    if (c < 0x800) {
        out[0] = static_cast<char>(0xC0 | c >> 6);
        out[1] = static_cast<char>(0x80 | (c & 0x3F));
        return 2;
    }
    if (c < 0x10000) {
        out[0] = static_cast<char>(0xE0 | c >> 12);
        out[1] = static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out[2] = static_cast<char>(0x80 | (c & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | c >> 18);
    out[1] = static_cast<char>(0x80 | (c >> 12 & 0x3F));
    out[2] = static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out[3] = static_cast<char>(0x80 | (c & 0x3F));
    return 4;
}

// Appends the sequence of `c` to `out`: a std::string, a QByteArray, or
// anything else with append(const char*, length).
template <typename Bytes>
void append(Bytes& out, char32_t c)
{
    char sequence[4];
    out.append(sequence, encode(c, sequence));
}

// Whether `s` could begin a UTF-8 text: every sequence valid, the last one
// allowed to be cut short (as in a block taken from a longer text).
inline bool isValidPrefix(std::string_view s)
{
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const auto* end = p + s.size();
    while (p < end) {
        if (*p < 0x80) {
            ++p;
            continue;
        }
        const int length = decode(p, end).length;
        if (length == kIncomplete)
            return true;
        if (length == kInvalid)
            return false;
        p += length;
    }
    return true;
}

}  // namespace platform::utf8
