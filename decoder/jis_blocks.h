// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Converts a block of JIS pairs at a time to Shift JIS (sixteen with AVX2,
// eight with SSE2), for the stretches
// of a mail segment where every first byte is a plain JIS row: 0x21..0x7C,
// but neither of the two markers (0x29, 0x2A) nor "=" (which may begin a
// soft line break). Each 16-bit lane does jisPairToSJIS's arithmetic:
//   trail = c2 + 0x1F (odd row, c2 < 0x60), c2 + 0x20 (odd row, c2 >= 0x60), c2 + 0x7E (even row);
//   lead  = (c1 + 0xE1) / 2 for c1 < 0x5F, else (c1 + 0x161) / 2.
// The scalar compilation converts nothing here; the pairs go one at a time.
//
// Only for the passes, inside their instruction-set region (isa_region.h);
// elsewhere only plainRow is of use.

#include "decoder/byte_source.h"
#include "decoder/code_rules.h"

namespace jis_blocks {
namespace {

// True for a first byte whose pairs convert here.
constexpr bool plainRow(byte c1)
{
    return rules::isJISPair(c1, 0) && c1 != rules::kSingleByteMarker && c1 != rules::kKanaMarker && c1 != '=';
}

// When the first `bytes` (an even count up to a scan block) of the block at
// `p` are pairs of plain rows, stores their Shift JIS bytes at `o`, followed
// by bytes of no meaning up to the block's size, and returns true;
// otherwise writes nothing.
#if defined(SORAFUMI_ISA_AVX2)

// Lanes of x below `limit` (AVX2 compares only for greater).
inline __m256i below(__m256i x, short limit) { return _mm256_cmpgt_epi16(_mm256_set1_epi16(limit), x); }

inline bool convert(const byte* p, int bytes, byte* o)
{
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    const __m256i c1 = _mm256_and_si256(v, _mm256_set1_epi16(0x00FF));
    const __m256i c2 = _mm256_srli_epi16(v, 8);
    const __m256i inRange = _mm256_and_si256(_mm256_cmpgt_epi16(c1, _mm256_set1_epi16(0x20)), below(c1, 0x7D));
    const __m256i excluded =
        _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi16(c1, _mm256_set1_epi16(rules::kSingleByteMarker)),
                                        _mm256_cmpeq_epi16(c1, _mm256_set1_epi16(rules::kKanaMarker))),
                        _mm256_cmpeq_epi16(c1, _mm256_set1_epi16('=')));
    const unsigned wanted = bytes >= 32 ? ~0u : (1u << bytes) - 1;
    if ((static_cast<unsigned>(_mm256_movemask_epi8(_mm256_andnot_si256(excluded, inRange))) & wanted) != wanted)
        return false;

    const __m256i lowRow = below(c1, 0x5F);
    const __m256i lead = _mm256_srli_epi16(
        _mm256_add_epi16(c1, _mm256_blendv_epi8(_mm256_set1_epi16(0x161), _mm256_set1_epi16(0xE1), lowRow)), 1);
    const __m256i oddRow = _mm256_cmpeq_epi16(_mm256_and_si256(c1, _mm256_set1_epi16(1)), _mm256_set1_epi16(1));
    const __m256i oddStep = _mm256_blendv_epi8(_mm256_set1_epi16(0x20), _mm256_set1_epi16(0x1F), below(c2, 0x60));
    const __m256i trail = _mm256_add_epi16(c2, _mm256_blendv_epi8(_mm256_set1_epi16(0x7E), oddStep, oddRow));
    const __m256i sjis =
        _mm256_or_si256(_mm256_and_si256(lead, _mm256_set1_epi16(0x00FF)), _mm256_slli_epi16(trail, 8));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(o), sjis);
    return true;
}

#elif defined(SORAFUMI_ISA_SSE2)

inline bool convert(const byte* p, int bytes, byte* o)
{
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i c1 = _mm_and_si128(v, _mm_set1_epi16(0x00FF));
    const __m128i c2 = _mm_srli_epi16(v, 8);
    const __m128i inRange = _mm_and_si128(_mm_cmpgt_epi16(c1, _mm_set1_epi16(0x20)),
                                          _mm_cmplt_epi16(c1, _mm_set1_epi16(0x7D)));
    const __m128i excluded = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(c1, _mm_set1_epi16(rules::kSingleByteMarker)),
                                                       _mm_cmpeq_epi16(c1, _mm_set1_epi16(rules::kKanaMarker))),
                                          _mm_cmpeq_epi16(c1, _mm_set1_epi16('=')));
    const unsigned wanted = (1u << bytes) - 1;
    if ((static_cast<unsigned>(_mm_movemask_epi8(_mm_andnot_si128(excluded, inRange))) & wanted) != wanted)
        return false;

    auto select = [](__m128i mask, __m128i ifSet, __m128i ifClear) {
        return _mm_or_si128(_mm_and_si128(mask, ifSet), _mm_andnot_si128(mask, ifClear));
    };
    const __m128i lowRow = _mm_cmplt_epi16(c1, _mm_set1_epi16(0x5F));
    const __m128i lead = _mm_srli_epi16(
        _mm_add_epi16(c1, select(lowRow, _mm_set1_epi16(0xE1), _mm_set1_epi16(0x161))), 1);
    const __m128i oddRow = _mm_cmpeq_epi16(_mm_and_si128(c1, _mm_set1_epi16(1)), _mm_set1_epi16(1));
    const __m128i oddStep = select(_mm_cmplt_epi16(c2, _mm_set1_epi16(0x60)), _mm_set1_epi16(0x1F),
                                   _mm_set1_epi16(0x20));
    const __m128i trail = _mm_add_epi16(c2, select(oddRow, oddStep, _mm_set1_epi16(0x7E)));
    const __m128i sjis = _mm_or_si128(_mm_and_si128(lead, _mm_set1_epi16(0x00FF)), _mm_slli_epi16(trail, 8));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(o), sjis);
    return true;
}

#else

inline bool convert(const byte*, int, byte*) { return false; }

#endif

}  // namespace
}  // namespace jis_blocks
