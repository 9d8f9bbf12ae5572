// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Shift JIS turned into UTF-8 64 bytes at a time with AVX-512 (BW, VBMI2):
// the bytes that begin characters are found from the lead bytes as a whole
// (each run of lead-range bytes alternates lead, trail, lead, ... from its
// first byte), the sequences of sixteen characters are fetched at once, and
// their bytes are packed together. Gives the same bytes as the look-up of
// one character at a time in Utf8Writer.

#include <cstddef>
#include <cstdint>

namespace utf8_blocks {

// True where this build holds the AVX-512 form and the processor runs it.
bool avx512Available();

// Converts the 64-byte blocks from `p` on while 65 bytes are left (a
// block's last lead byte may take its trail from the byte after it), into
// `out`, which is advanced; each block writes at most 64 bytes past three
// times its length. `sequences` holds packed sequences (three bytes in
// memory order, then the length): at lead * 256 + trail that pair's
// character, or 0 when it has none; at 256 * 256 + byte the character of a
// byte of its own (what is at a lead byte's place there is never read).
// With `dropCrBeforeLf`, a CR that an LF follows is left out. Stops before a
// block with a pair that has no character, for a look-up a character at a
// time. Returns where it stopped: always where a character begins.
const unsigned char* convertAvx512(const unsigned char* p, const unsigned char* end, char*& out,
                                   const std::uint32_t* sequences, bool dropCrBeforeLf = false);

}  // namespace utf8_blocks
