// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Percent-decodes the input of the form count 64 bytes at a time: each
// escape's byte, from the same lookup of both digits as the form windows
// (form_windows.h), goes in place of its percent sign, and the digits are
// squeezed out. As in the steps, an escape takes the two bytes after its
// percent sign whatever they are; the lookup gives the steps' byte for any
// two. A window is decoded here only when no escape has a percent sign
// among its digits, which would move where the next escape begins. The
// digits of an escape in the window's last two bytes are read past it, and
// the next window starts after them.
//
// Only for the AVX-512 compilation of the passes (region.h); the others
// decode no window here.

#include "decoder/simd/form_windows.h"

namespace escape_windows {
namespace {

inline constexpr std::ptrdiff_t kWindowBytes = form_windows::kWindowBytes;

#if defined(SORAFUMI_ISA_AVX512)

inline constexpr bool kAvailable = true;

// Decodes whole windows from `p` while they begin at least a window before
// `stop`, up to the first window that it leaves to the caller; returns where
// it stopped. Reads up to two bytes past `stop`. `hex` is the value of each
// byte as a hex digit. Writes up to 64 bytes at `o` a window, of which as
// many are kept as were not digits.
inline const byte* decode(const byte* p, const byte* stop, byte*& o, const byte* hex)
{
    using form_windows::equal;
    const form_windows::HexValueTable hexValueTable(hex);
    while (stop - p >= kWindowBytes) {
        const __m512i v = _mm512_loadu_si512(p);
        const __m512i next = _mm512_loadu_si512(p + 1);
        const __m512i afterNext = _mm512_loadu_si512(p + 2);
        const std::uint64_t percent = equal(v, '%');
        if (percent & (equal(next, '%') | equal(afterNext, '%')))
            return p;
        const __m512i escaped = form_windows::escapedBytes(next, afterNext, hexValueTable);
        const std::uint64_t kept = ~(percent << 1 | percent << 2);
        _mm512_storeu_si512(o, _mm512_maskz_compress_epi8(kept, _mm512_mask_mov_epi8(v, percent, escaped)));
        o += _mm_popcnt_u64(kept);
        // Digits past the window: two for an escape at its last byte, one
        // at the byte before (not both, as the first would be a digit).
        p += kWindowBytes + static_cast<std::ptrdiff_t>(percent >> 62);
    }
    return p;
}

#else

inline constexpr bool kAvailable = false;

inline const byte* decode(const byte* p, const byte*, byte*&, const byte*) { return p; }

#endif

}  // namespace
}  // namespace escape_windows
