// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// The kernels that the UTF-8 output and the MIME path call on text, each
// compiled once per level (region.h) and run at the level that simdLevel()
// names: line ends (line_end_blocks.h) and Shift JIS into UTF-8
// (sjis_utf8_windows.h).

#include "decoder/simd/dispatch.h"

#include <cstdint>

namespace simd {

// True where the level has the kernels of 64-byte windows (AVX-512), which
// the others do without: dropCrBeforeLf and shiftJisToUtf8 convert nothing
// there.
bool windowsRun();
SORAFUMI_DECLARE_FOR_EACH_ISA(bool windowsRun())

// Shift JIS into UTF-8, whole windows from `p` on while 65 bytes are left,
// into `out` (sjis_utf8_windows.h says how, and what `sequences` holds);
// returns where it stopped, always where a character begins.
const unsigned char* shiftJisToUtf8(const unsigned char* p, const unsigned char* end, char*& out,
                                    const std::uint32_t* sequences, bool dropCrBeforeLf);
SORAFUMI_DECLARE_FOR_EACH_ISA(const unsigned char* shiftJisToUtf8(const unsigned char* p, const unsigned char* end,
                                                                  char*& out, const std::uint32_t* sequences,
                                                                  bool dropCrBeforeLf))

// Copies whole windows from `p` on while 65 bytes are left, leaving out
// each CR that an LF follows, into `out`, which needs room for 64 bytes
// past what is kept; returns where it stopped.
const char* dropCrBeforeLf(const char* p, const char* end, char*& out);
SORAFUMI_DECLARE_FOR_EACH_ISA(const char* dropCrBeforeLf(const char* p, const char* end, char*& out))

// The first CR or LF from `p` on, or `end`.
const char* lineEndAt(const char* p, const char* end);
SORAFUMI_DECLARE_FOR_EACH_ISA(const char* lineEndAt(const char* p, const char* end))

// True when every line end in [p, end) is CR LF (a CR at the very end is
// not: its LF may come next, or not).
bool onlyCrLf(const char* p, const char* end);
SORAFUMI_DECLARE_FOR_EACH_ISA(bool onlyCrLf(const char* p, const char* end))

}  // namespace simd
