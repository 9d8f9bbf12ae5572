// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Code page 932 (Shift JIS as the system that the files come from writes it)
// to and from Unicode: the one converter of the whole program.
//
// The mapping is the C library's "CP932": 0x00..0x7F stand for themselves
// (0x5C is the backslash, 0x1A, 0x1C and 0x7F are those control codes),
// 0xA1..0xDF are the half-width katakana, the NEC row 13 and both IBM
// extension blocks are there, and the user-defined area 0xF040..0xF9FC is
// U+E000..U+E757.
//
// A byte that starts no character (0x80, 0xA0, 0xFD..0xFF, or a lead byte
// whose pair is undefined or cut off) is taken alone and the next byte is
// read afresh. What it becomes is the caller's choice:
// - Invalid::Replace: U+FFFD, once per such byte;
// - Invalid::Escape: U+F700 + the byte (U+F780..U+F7FF, a private-use block
//   that code page 932 does not use), which encoding turns back into that
//   very byte, so text that holds it survives a trip through Unicode.

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::cp932 {

inline constexpr char16_t kNoCharacter = 0xFFFF;
inline constexpr char16_t kReplacementCharacter = 0xFFFD;
inline constexpr char16_t kFirstEscape = 0xF780;  // U+F700 + 0x80
inline constexpr char16_t kLastEscape = 0xF7FF;

enum class Invalid { Replace, Escape };

// The private-use character that stands for byte `b` (0x80..0xFF) under
// Invalid::Escape.
inline constexpr char16_t escapeOf(unsigned char b) { return static_cast<char16_t>(0xF700 + b); }

inline bool isLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// The character of one byte, or kNoCharacter for a lead byte and for a byte
// that has none.
char16_t singleByte(unsigned char b);

// The character of a lead and trail byte, or kNoCharacter when the pair is
// not defined.
char16_t doubleByte(unsigned char lead, unsigned char trail);

// Writes the code of `c` to `out` and gives its length (1 or 2), or 0 when
// code page 932 has none. An escape (U+F780..U+F7FF) gives its byte back.
int encode(char32_t c, unsigned char out[2]);

std::u16string toUtf16(std::string_view bytes, Invalid invalid);
std::string toUtf8(std::string_view bytes, Invalid invalid);

// For streams: appends the UTF-8 of the characters that `bytes` completes to
// `out` and gives how many bytes it used. A last lead byte is left for the
// next call, unless `atEnd`.
std::size_t appendUtf8(std::string_view bytes, bool atEnd, Invalid invalid, std::string& out);

// Unicode to code page 932. A character with no code becomes `replacement`
// (for instance "\x81\xAC", the geta mark); so does a lone surrogate and,
// in fromUtf8, every byte of an invalid UTF-8 sequence.
std::string fromUtf16(std::u16string_view text, std::string_view replacement);
std::string fromUtf8(std::string_view text, std::string_view replacement);

}  // namespace platform::cp932
