// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "cli/line_end_blocks_avx512.h"

#include "decoder/simd_level.h"

#if defined(SORAFUMI_UTF8_AVX512)
#include <bit>
#include <cstdint>
#include <immintrin.h>
#endif

namespace line_end_blocks {

#if !defined(SORAFUMI_UTF8_AVX512)

bool avx512Available() { return false; }

// Leaves both p and out where they are, so the caller's own loop converts all the bytes.
const char* dropCrBeforeLfAvx512(const char* p, const char*, char*&) { return p; }

#else

bool avx512Available() { return simdLevel() == SimdLevel::AVX512; }

// Call only when avx512Available() is true: on a processor without these instructions the code
// would fault.
__attribute__((target("avx512f,avx512bw,avx512vbmi2,popcnt"))) const char* dropCrBeforeLfAvx512(const char* p,
                                                                                                 const char* end,
                                                                                                 char*& out)
{
    const __m512i cr = _mm512_set1_epi8('\r');
    const __m512i lf = _mm512_set1_epi8('\n');
    // The load at p + 1 reaches p[64], so 64 bytes left are too few. Of 130 bytes, two blocks are
    // taken and 2 bytes are left for the caller.
    while (end - p >= 65) {
        const __m512i bytes = _mm512_loadu_si512(p);
        const __mmask64 crs = _mm512_cmpeq_epi8_mask(bytes, cr);
        if (crs == 0) {
            _mm512_storeu_si512(out, bytes);
            out += 64;
        } else {
            // Bit i stays set only when byte i is CR and byte i + 1 is LF.
            const __mmask64 dropped = crs & _mm512_cmpeq_epi8_mask(_mm512_loadu_si512(p + 1), lf);
            // Kept bytes move to the front and zeros fill the rest, which the next store
            // overwrites; with 3 CRs dropped, out advances by 61.
            _mm512_storeu_si512(out, _mm512_maskz_compress_epi8(~dropped, bytes));
            out += 64 - std::popcount(static_cast<std::uint64_t>(dropped));
        }
        p += 64;
    }
    return p;
}

#endif

}  // namespace line_end_blocks
