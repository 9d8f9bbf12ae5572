// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Writes a block of pairs at a time where every pair's output is three
// bytes long, as a pair's UTF-8 mostly is. Pair by pair, each output's place
// waits on the length in the previous pair's table entry, so the lookups
// follow one another; here the places are known in advance, and the
// lookups and stores of a block go on side by side (with AVX2, in two
// gathers of eight).
//
// A block stores up to three bytes for each of its pairs and four more,
// whatever the count of pairs it converts: the room that the mail decoding
// keeps for each step it may take (four bytes) and its scan block of slack
// cover that, since a block is only taken while a scan block and one byte
// more (room for sixteen steps at least) are in view.
//
// Only for the passes, inside their level's region (region.h),
// after byte_scan.h.

#include "decoder/byte_source.h"
#include "decoder/pair_tables.h"

#include <cstdint>
#include <cstring>

namespace utf8_blocks {
namespace {

// When every one of the first `bytes` (an even count) of the scan block at
// `p` is a pair whose entry in `entries` is three inline bytes without
// kLookCloser, stores their outputs at `o`, followed by bytes of no meaning
// up to three bytes a pair of the whole block and one more, and returns
// true. Otherwise it returns false, and what it stored there counts for
// nothing. The whole block is always done, so that no branch depends on
// where the pairs end.
#if defined(SORAFUMI_ISA_AVX2)

// The sixteen entries gathered eight at a time; each 128-bit half of a
// gather holds four entries, whose output bytes are packed into twelve.
inline bool convert(const byte* p, int bytes, const std::uint32_t* entries, byte* o)
{
    const __m256i words = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    const auto* table = reinterpret_cast<const int*>(entries);
    const __m256i first = _mm256_i32gather_epi32(table, _mm256_cvtepu16_epi32(_mm256_castsi256_si128(words)), 4);
    const __m256i second = _mm256_i32gather_epi32(table, _mm256_cvtepu16_epi32(_mm256_extracti128_si256(words, 1)), 4);
    const __m256i countBits = _mm256_set1_epi32(0xFF);
    const __m256i three = _mm256_set1_epi32(3);
    const unsigned threes =
        static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(_mm256_and_si256(first, countBits), three)))) |
        static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(_mm256_and_si256(second, countBits), three)))) << 8;
    const unsigned wanted = (1u << (bytes / 2)) - 1;
    if ((threes & wanted) != wanted)
        return false;
    const __m256i pack = _mm256_setr_epi8(1, 2, 3, 5, 6, 7, 9, 10, 11, 13, 14, 15, -1, -1, -1, -1,
                                          1, 2, 3, 5, 6, 7, 9, 10, 11, 13, 14, 15, -1, -1, -1, -1);
    const __m256i a = _mm256_shuffle_epi8(first, pack);
    const __m256i b = _mm256_shuffle_epi8(second, pack);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(o), _mm256_castsi256_si128(a));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(o + 12), _mm256_extracti128_si256(a, 1));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(o + 24), _mm256_castsi256_si128(b));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(o + 36), _mm256_extracti128_si256(b, 1));
    return true;
}

#else

inline bool convert(const byte* p, int bytes, const std::uint32_t* entries, byte* o)
{
    std::uint32_t other = 0;
    for (int i = 0; i < byte_scan::kBlockBytes; i += 2, o += 3) {
        const std::uint32_t e = entries[pairIndex(p + i)];
        const std::uint32_t counted = i < bytes ? ~0u : 0u;
        other |= ((e & 0xFF) ^ 3) & counted;
        const std::uint32_t inlineBytes = e >> 8;
        std::memcpy(o, &inlineBytes, sizeof inlineBytes);
    }
    return other == 0;
}

#endif

}  // namespace
}  // namespace utf8_blocks
