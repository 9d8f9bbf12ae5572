// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Line ends found and changed a block at a time: the next CR or LF, a
// vector at a time (vector.h; in the scalar compilation eight bytes at a
// time in a word); whether every line end of a text is CR LF, a vector at a
// time without a branch for each line; and CR LF turned into LF 64 bytes at
// a time in the AVX-512 compilation, where the CRs that stand right before
// an LF are squeezed out of each window with one compress (the other levels
// leave that to their caller's look at one CR at a time). Bytes are looked
// at one by one, which holds for Shift JIS and UTF-8 alike: neither has a
// CR or LF byte inside a character.
//
// Only inside a level's region (region.h).

#include "decoder/simd/bit_tricks.h"
#include "decoder/simd/vector.h"

#include <cstdint>
#include <cstring>

namespace line_end_blocks {
namespace {

// The first CR or LF from `p` on, or `end`.
inline const char* lineEndAt(const char* p, const char* end)
{
    if constexpr (simd::kVectors) {
        for (; end - p >= simd::kVectorBytes; p += simd::kVectorBytes) {
            const simd::Bytes v = simd::Bytes::load(reinterpret_cast<const byte*>(p));
            if (const unsigned hits = ((v == '\r') | (v == '\n')).topBits())
                return p + __builtin_ctz(hits);
        }
    } else {
        for (std::uint64_t word; end - p >= 8; p += 8) {
            std::memcpy(&word, p, 8);
            if (bits::hasByte(word, '\r') || bits::hasByte(word, '\n'))
                break;
        }
    }
    while (p < end && *p != '\r' && *p != '\n')
        ++p;
    return p;
}

// True when every line end in [p, end) is CR LF (a CR at the very end is
// not: its LF may come next, or not). Stops at the first vector that fails:
// each vector's LFs must stand right after its CRs, the first one's after a
// CR that ended the vector before.
inline bool onlyCrLf(const char* p, const char* end)
{
    if constexpr (simd::kVectors) {
        constexpr std::uint64_t kLanes = (std::uint64_t{1} << simd::kVectorBytes) - 1;
        std::uint64_t carried = 0;  // 1 when the vector before ended in CR
        for (; end - p >= simd::kVectorBytes; p += simd::kVectorBytes) {
            const simd::Bytes v = simd::Bytes::load(reinterpret_cast<const byte*>(p));
            const std::uint64_t crs = (v == '\r').topBits();
            const std::uint64_t lfs = (v == '\n').topBits();
            // Bits of LFs without their CR, or CRs without their LF.
            if ((((crs << 1 | carried) & kLanes) ^ lfs) != 0)
                return false;
            carried = crs >> (simd::kVectorBytes - 1);
        }
        if (carried) {  // the last vector's CR wants its LF first
            if (p == end || *p != '\n')
                return false;
            ++p;
        }
    }
    for (p = lineEndAt(p, end); p < end; p = lineEndAt(p + 2, end)) {
        if (*p != '\r' || end - p < 2 || p[1] != '\n')
            return false;
    }
    return true;
}

#if defined(SORAFUMI_ISA_AVX512)

inline constexpr bool kWindows = true;

// The CRs of the 64 `bytes` at `p` that an LF follows (the byte after them
// is looked at too).
inline __mmask64 crsBeforeLf(__m512i bytes, const char* p)
{
    const __mmask64 crs = _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('\r'));
    if (crs == 0)
        return 0;
    return crs & _mm512_cmpeq_epi8_mask(_mm512_loadu_si512(p + 1), _mm512_set1_epi8('\n'));
}

// Copies the 64-byte windows from `p` on while 65 bytes are left (a
// window's last CR is looked at with the byte after it), leaving out each CR
// that an LF follows, into `out`, which is advanced; each window writes 64
// bytes (its last ones past what it keeps). Returns where it stopped.
inline const char* dropCrBeforeLf(const char* p, const char* end, char*& out)
{
    while (end - p >= 65) {
        const __m512i bytes = _mm512_loadu_si512(p);
        const __mmask64 dropped = crsBeforeLf(bytes, p);
        if (dropped == 0) {
            _mm512_storeu_si512(out, bytes);
            out += 64;
        } else {
            _mm512_storeu_si512(out, _mm512_maskz_compress_epi8(~dropped, bytes));
            out += 64 - _mm_popcnt_u64(dropped);
        }
        p += 64;
    }
    return p;
}

#else

inline constexpr bool kWindows = false;

inline const char* dropCrBeforeLf(const char* p, const char*, char*&) { return p; }

#endif

}  // namespace
}  // namespace line_end_blocks
