// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// The byte rules of the three Japanese codes, as pure functions.
//
// Internal pair form: a byte string read two bytes at a time.
//   0x29 c   single-byte unit: the byte c itself
//   0x2A c   kana unit: c = 0x20..0x5F is half-width katakana c + 0x80,
//            c = 0x60..0x7E is a row of the extended kana table
//   j1 j2    any other first byte: a JIS X 0208 character by row and cell
//            (0x21..0x7E each), as it stands between ESC $ B and ESC ( B
// Rows 9 and 10 of JIS X 0208 are empty, which is why their first bytes
// can serve as the two markers.
//
// Where these rules depart from the standard codes:
//  - a Shift JIS lead byte may be 0xF0..0xFC (code page 932's user area);
//    such pairs pass through the internal form unchanged;
//  - a JIS pair is any first byte 0x21..0x7C, whatever the second byte;
//  - an EUC-JP lead byte may be 0x90..0x9F and a trail byte 0xA0; single
//    shift 3 (0x8F) is not recognised;
//  - bytes that no code gives a meaning (controls, 0x7F..0x9F, 0xE0..0xFF
//    on their own) travel as single-byte units, so they come out as they
//    went in;
//  - a kana unit whose code has no row in the extended kana table comes
//    out as the two bytes of the unit itself (0x2A, c).
// Arithmetic on bytes keeps the low 8 bits.

#include <cstdint>
#include <string>
#include <string_view>

namespace rules {

using byte = unsigned char;

inline constexpr byte kSingleByteMarker = 0x29;
inline constexpr byte kKanaMarker = 0x2A;

constexpr bool isSJISPair(byte a, byte b)
{
    return ((a >= 0x81 && a <= 0x9F) || (a >= 0xE0 && a <= 0xFC)) && b >= 0x40 && b <= 0xFC && b != 0x7F;
}

constexpr bool isJISPair(byte a, byte /*b*/) { return a >= 0x21 && a <= 0x7C; }

constexpr bool isEUCPair(byte a, byte b)
{
    return (a == 0x8E || (a >= 0x90 && a <= 0x9F) || (a >= 0xA1 && a <= 0xFE)) && b >= 0xA0 && b <= 0xFE;
}

// Value of a hexadecimal digit of either case; any other byte is its own value.
constexpr byte hexDigitValue(byte x)
{
    if (x >= '0' && x <= '9') return static_cast<byte>(x - '0');
    if (x >= 'A' && x <= 'F') return static_cast<byte>(x - 'A' + 10);
    if (x >= 'a' && x <= 'f') return static_cast<byte>(x - 'a' + 10);
    return x;
}

// The unit that stands for one byte outside a pair.
constexpr void byteToInternal(byte x, byte unit[2])
{
    if (x >= 0xA0 && x <= 0xDF) {
        unit[0] = kKanaMarker;
        unit[1] = static_cast<byte>(x - 0x80);
    } else {
        unit[0] = kSingleByteMarker;
        unit[1] = x;
    }
}

// Row and cell bytes of a Shift JIS pair; lead bytes 0xF0 and above pass unchanged.
//   j1 = (a - 0x70) * 2 for a < 0xA0, (a - 0xB0) * 2 otherwise;
//   b' = b - 1 when b >= 0x80;
//   b' >= 0x9E: cell = b' - 0x5E - 0x1F in row j1, else cell = b' - 0x1F in row j1 - 1.
constexpr void sjisPairToJIS(byte a, byte b, byte out[2])
{
    if (a >= 0xF0) {
        out[0] = a;
        out[1] = b;
        return;
    }
    byte j1 = static_cast<byte>(a < 0xA0 ? (a - 0x70) * 2 : (a - 0xB0) * 2);
    byte j2 = b >= 0x80 ? static_cast<byte>(b - 1) : b;
    if (j2 >= 0x9E)
        j2 = static_cast<byte>(j2 - 0x5E);
    else
        j1 = static_cast<byte>(j1 - 1);
    out[0] = j1;
    out[1] = static_cast<byte>(j2 - 0x1F);
}

// Shift JIS bytes of a JIS pair (c1 not a marker):
//   trail = c2 + 0x1F (odd row, c2 < 0x60), c2 + 0x20 (odd row, c2 >= 0x60), c2 + 0x7E (even row);
//   lead  = (c1 + 0xE1) / 2 for c1 < 0x5F, else (c1 + 0x161) / 2.
constexpr void jisPairToSJIS(byte c1, byte c2, byte out[2])
{
    byte trail;
    if (c1 & 1)
        trail = static_cast<byte>(c2 < 0x60 ? c2 + 0x1F : c2 + 0x20);
    else
        trail = static_cast<byte>(c2 + 0x7E);
    out[0] = static_cast<byte>(c1 < 0x5F ? (c1 + 0xE1) / 2 : (c1 + 0x161) / 2);
    out[1] = trail;
}

// Extended kana codes 0x60..0x7E: five full-width katakana without a
// half-width form, then half-width katakana with a (semi-)voiced mark.
inline constexpr byte kExtKanaTable[31][2] = {
    {0x83, 0x90}, {0x83, 0x91}, {0x83, 0x8E}, {0x83, 0x95}, {0x83, 0x96},  // 0x60..0x64
    {0xB3, 0xDE}, {0xB6, 0xDE}, {0xB7, 0xDE}, {0xB8, 0xDE}, {0xB9, 0xDE},  // 0x65..0x69
    {0xBA, 0xDE}, {0xBB, 0xDE}, {0xBC, 0xDE}, {0xBD, 0xDE}, {0xBE, 0xDE},  // 0x6A..0x6E
    {0xBF, 0xDE}, {0xC0, 0xDE}, {0xC1, 0xDE}, {0xC2, 0xDE}, {0xC3, 0xDE},  // 0x6F..0x73
    {0xC4, 0xDE}, {0xCA, 0xDE}, {0xCA, 0xDF}, {0xCB, 0xDE}, {0xCB, 0xDF},  // 0x74..0x78
    {0xCC, 0xDE}, {0xCC, 0xDF}, {0xCD, 0xDE}, {0xCD, 0xDF}, {0xCE, 0xDE},  // 0x79..0x7D
    {0xCE, 0xDF},                                                          // 0x7E
};

constexpr void extKanaToSJIS(byte code, byte out[2])
{
    if (code >= 0x60 && code <= 0x7E) {
        out[0] = kExtKanaTable[code - 0x60][0];
        out[1] = kExtKanaTable[code - 0x60][1];
    } else {
        out[0] = kKanaMarker;
        out[1] = code;
    }
}

// Shift JIS bytes of one unit of the internal pair form; returns their count (1 or 2).
constexpr int unitToSJIS(byte c1, byte c2, byte out[2])
{
    if (c1 == kSingleByteMarker) {
        out[0] = c2;
        return 1;
    }
    if (c1 == kKanaMarker) {
        if (c2 >= 0x20 && c2 <= 0x5F) {
            out[0] = static_cast<byte>(c2 + 0x80);
            return 1;
        }
        extKanaToSJIS(c2, out);
        return 2;
    }
    jisPairToSJIS(c1, c2, out);
    return 2;
}

// Internal unit of an EUC-JP pair: single shift 2 gives a kana unit.
constexpr void eucPairToInternal(byte a, byte b, byte out[2])
{
    out[0] = a == 0x8E ? kKanaMarker : static_cast<byte>(a - 0x80);
    out[1] = static_cast<byte>(b - 0x80);
}

// EUC-JP bytes of one unit; returns their count (1 or 2).
constexpr int unitToEUC(byte c1, byte c2, byte out[2])
{
    if (c1 == kSingleByteMarker) {
        out[0] = c2;
        return 1;
    }
    out[0] = static_cast<byte>(c1 == kKanaMarker ? 0x8E : c1 + 0x80);  // 0x2A + 0x64 = 0x8E
    out[1] = static_cast<byte>(c2 + 0x80);
    return 2;
}

// Code names compare without regard to ASCII letter case, whatever the locale.
constexpr bool sameCodeName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const char x = a[i] >= 'a' && a[i] <= 'z' ? static_cast<char>(a[i] - 32) : a[i];
        const char y = b[i] >= 'a' && b[i] <= 'z' ? static_cast<char>(b[i] - 32) : b[i];
        if (x != y)
            return false;
    }
    return true;
}

// Each byte as a percent sign and two upper-case hexadecimal digits.
std::string percentEncode(std::string_view s);

}  // namespace rules
