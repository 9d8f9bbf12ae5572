// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// ISO-2022-JP text that goes straight to its output: runs of ASCII in ASCII
// state, runs of JIS X 0208 pairs in that state, and the escapes that switch
// between the two. A vector at a time where the level has vectors
// (decoder/simd/iso2022jp_blocks.h): each function is compiled once per
// SIMD level and runs the compilation that simdLevel() names.

#include "decoder/simd/dispatch.h"
#include "mime/jis_characters.h"

namespace mime {

// The state that ESC `intermediate` `final` switches to when it designates
// ASCII (or Roman) or JIS X 0208; Other for any other escape.
enum class DirectState { Ascii, Jis0208, Other };
inline DirectState directSwitch(unsigned char intermediate, unsigned char final)
{
    if (intermediate == '(' && (final == 'B' || final == 'J' || final == 'H'))
        return DirectState::Ascii;
    if (intermediate == '$' && (final == 'B' || final == '@'))
        return DirectState::Jis0208;
    return DirectState::Other;
}

// Where the run of bytes from `p` (before `end`) that pass unchanged in
// ASCII state ends: at ESC (0x1B), SO (0x0E), SI (0x0F) or a byte with the
// high bit.
const unsigned char* asciiRunEnd(const unsigned char* p, const unsigned char* end);
SORAFUMI_DECLARE_FOR_EACH_ISA(const unsigned char* asciiRunEnd(const unsigned char* p, const unsigned char* end))

// appendJis0208Run into memory: converts the pairs from `from` (before
// `end`) while both bytes are 0x21..0x7E, writing at `o`, which has room
// for 3 * (end - from) + 8 bytes; moves `from` past them and returns the
// end of what it wrote.
char* putJis0208RunUtf8(const Jis0208Utf8& table, const unsigned char*& from, const unsigned char* end, char* o);
SORAFUMI_DECLARE_FOR_EACH_ISA(char* putJis0208RunUtf8(const Jis0208Utf8& table, const unsigned char*& from,
                                                      const unsigned char* end, char* o))

// appendJis0208RunShiftJis into memory: converts the pairs from `from`
// (before `end`) while both bytes are 0x21..0x7E, writing at `o`, which
// has room for (end - from) + 16 bytes; moves `from` past them and returns
// the end of what it wrote.
char* putJis0208RunShiftJis(const Jis0208ShiftJis& table, const unsigned char*& from, const unsigned char* end,
                            char* o);
SORAFUMI_DECLARE_FOR_EACH_ISA(char* putJis0208RunShiftJis(const Jis0208ShiftJis& table, const unsigned char*& from,
                                                          const unsigned char* end, char* o))

// From `from` (before `end`) in `state` (Ascii or Jis0208), while the bytes
// are ASCII in ASCII state, JIS X 0208 pairs in that state and whole
// escapes that switch between the two, writes their text at `o`: in Shift
// JIS by `shiftJis` where it is given, else in UTF-8 by `utf8`. `o` has
// room for 3 * (end - from) + 16 bytes. Moves `from` to where it stopped,
// at anything else, keeps `state` up to date and returns the end of what it
// wrote.
char* putDirectText(const unsigned char*& from, const unsigned char* end, char* o, DirectState& state,
                    const Jis0208ShiftJis* shiftJis, const Jis0208Utf8* utf8);
SORAFUMI_DECLARE_FOR_EACH_ISA(char* putDirectText(const unsigned char*& from, const unsigned char* end, char* o,
                                                  DirectState& state, const Jis0208ShiftJis* shiftJis,
                                                  const Jis0208Utf8* utf8))

}  // namespace mime
