// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Finding the next CR or LF in text: sixteen bytes at a time with SSE2
// (SORAFUMI_MIME_SSE2, in the x86-64 builds with SIMD), else eight at a time
// in a 64-bit word.

#include <cstdint>
#include <cstring>

#if defined(SORAFUMI_MIME_SSE2)
#include <emmintrin.h>
#endif

namespace mime {

// The first CR or LF from `p` on, or `end`.
inline const char* lineEndAt(const char* p, const char* end)
{
#if defined(SORAFUMI_MIME_SSE2)
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
    for (; end - p >= 16; p += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        if (const int hits = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf))))
            return p + __builtin_ctz(static_cast<unsigned>(hits));
    }
#else
    constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
    auto hasZeroByte = [](std::uint64_t x) { return (x - kOnes) & ~x & kHigh; };
    for (std::uint64_t word; end - p >= 8; p += 8) {
        std::memcpy(&word, p, 8);
        if (hasZeroByte(word ^ ('\r' * kOnes)) | hasZeroByte(word ^ ('\n' * kOnes)))
            break;
    }
#endif
    while (p < end && *p != '\r' && *p != '\n')
        ++p;
    return p;
}

// True when every line end in [p, end) is CR LF (a CR at the very end is
// not: its LF may come next, or not). With SSE2 sixteen bytes at a time,
// without a branch for each line, stopping at the first block that fails:
// each block's LFs must stand right after its CRs, the first one's after a
// CR that ended the block before.
inline bool onlyCrLf(const char* p, const char* end)
{
#if defined(SORAFUMI_MIME_SSE2)
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
    unsigned carried = 0;  // 1 when the block before ended in CR
    for (; end - p >= 16; p += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const auto crs = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, cr)));
        const auto lfs = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lf)));
        // Bits of LFs without their CR, or CRs without their LF.
        if ((((crs << 1 | carried) & 0xFFFF) ^ lfs) != 0)
            return false;
        carried = crs >> 15;
    }
    if (carried) {  // the last block's CR wants its LF first
        if (p == end || *p != '\n')
            return false;
        ++p;
    }
#endif
    for (p = lineEndAt(p, end); p < end; p = lineEndAt(p + 2, end)) {
        if (*p != '\r' || end - p < 2 || p[1] != '\n')
            return false;
    }
    return true;
}

}  // namespace mime
