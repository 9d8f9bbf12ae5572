// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Characters of the JIS code sets as UTF-8, for the ISO-2022-JP and EUC-JP
// decoders.
//
// JIS X 0208 row and cell bytes go to Shift JIS by the decoder's own
// arithmetic (rules::jisPairToSJIS) and from there to Unicode by code page
// 932, so the NEC row 13 (①, ㈱) and the IBM rows 89..92 come out as code
// page 932 holds them. A pair whose Shift JIS bytes code page 932 does not
// define (rows 85..88, where carriers put their pictographs, and the empty
// rows) becomes the two escapes U+F700 + byte, which the Shift JIS writer
// turns back into those very bytes.
//
// JIS X 0212 (EUC-JP's code set 3, ISO-2022-JP-1's ESC $ ( D) comes from the
// C library's EUC-JP converter; code page 932 holds few of its characters.

#include "platform/code_page_932.h"
#include "platform/text/utf8.h"

#include <array>
#include <string>
#include <string_view>

namespace mime {

inline void appendUtf8(char32_t c, std::string& out) { platform::utf8::append(out, c); }
inline void appendReplacement(std::string& out) { out += "\xEF\xBF\xBD"; }

// Row and cell bytes 0x21..0x7E each.
void appendJis0208(unsigned char c1, unsigned char c2, std::string& out);
// The pairs at the start of `s` while both bytes are 0x21..0x7E; returns
// how many bytes it used (an even count).
std::size_t appendJis0208Run(std::string_view s, std::string& out);
// appendJis0208Run as appendShiftJis writes its UTF-8: by a table made
// that way, and where the decoder's arithmetic gives the same, a vector of
// pairs at a time (direct_text.h).
std::size_t appendJis0208RunShiftJis(std::string_view s, std::string& out);
// The UTF-8 of every JIS X 0208 pair (see appendJis0208), by
// (row - 0x21) * 94 + (cell - 0x21): up to six bytes (two escapes).
struct Utf8Bytes {
    char bytes[7];
    unsigned char length;
};
using Jis0208Utf8 = std::array<Utf8Bytes, 94 * 94>;
const Jis0208Utf8& jis0208Utf8Table();

// The Shift JIS that appendShiftJis writes for the UTF-8 of every JIS X
// 0208 pair, by (row - 0x21) * 94 + (cell - 0x21): two bytes each, as a
// pair becomes one character of code page 932, the geta mark, or two
// escaped bytes that are written back as they were.
using Jis0208ShiftJis = std::array<std::array<char, 2>, 94 * 94>;
const Jis0208ShiftJis& jis0208ShiftJisTable();

void appendJis0212(unsigned char c1, unsigned char c2, std::string& out);
// A half-width katakana by its JIS X 0201 code 0x21..0x5F (0xA1..0xDF with the high bit).
void appendHalfWidthKana(unsigned char code, std::string& out);

}  // namespace mime
