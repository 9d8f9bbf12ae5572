// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// The classes of a scan block of pairs at a time (32 with AVX2, 16 with
// SSE2), for the standard rules of code_rules.h: for the pairs (p[i],
// p[i + 1]), which are Shift JIS, EUC-JP and JIS pairs, as bit masks (bit i
// for pair i). It reads one byte more than a block. The scalar compilation
// has nothing here, and the classes come from the tables.
//
// Only for the passes, inside their instruction-set region (isa_region.h).

#include "decoder/byte_source.h"
#include "decoder/code_rules.h"

namespace class_blocks {
namespace {

struct Masks {
    unsigned sjis = 0;
    unsigned euc = 0;
    unsigned jis = 0;
};

#if defined(SORAFUMI_ISA_AVX2)

inline constexpr bool kAvailable = true;

namespace detail {

// Bytes of x within lo..hi: x - lo, wrapped, is at most hi - lo.
inline __m256i within(__m256i x, byte lo, byte hi)
{
    const __m256i offset = _mm256_sub_epi8(x, _mm256_set1_epi8(static_cast<char>(lo)));
    return _mm256_cmpeq_epi8(_mm256_min_epu8(offset, _mm256_set1_epi8(static_cast<char>(hi - lo))), offset);
}

inline __m256i equal(__m256i x, byte value)
{
    return _mm256_cmpeq_epi8(x, _mm256_set1_epi8(static_cast<char>(value)));
}

inline unsigned bits(__m256i mask) { return static_cast<unsigned>(_mm256_movemask_epi8(mask)); }

}  // namespace detail

// rules::isSJISPair, isEUCPair and isJISPair, lane by lane.
inline Masks classify(const byte* p)
{
    using namespace detail;
    const __m256i first = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    const __m256i second = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 1));
    const __m256i sjisLead = _mm256_or_si256(within(first, 0x81, 0x9F), within(first, 0xE0, 0xFC));
    const __m256i sjisTrail = _mm256_andnot_si256(equal(second, 0x7F), within(second, 0x40, 0xFC));
    const __m256i eucLead =
        _mm256_or_si256(_mm256_or_si256(equal(first, 0x8E), within(first, 0x90, 0x9F)), within(first, 0xA1, 0xFE));
    const __m256i eucTrail = within(second, 0xA0, 0xFE);
    Masks masks;
    masks.sjis = bits(_mm256_and_si256(sjisLead, sjisTrail));
    masks.euc = bits(_mm256_and_si256(eucLead, eucTrail));
    masks.jis = bits(within(first, 0x21, 0x7C));
    return masks;
}

#elif defined(SORAFUMI_ISA_SSE2)

inline constexpr bool kAvailable = true;

namespace detail {

// Bytes of x within lo..hi: x - lo, wrapped, is at most hi - lo.
inline __m128i within(__m128i x, byte lo, byte hi)
{
    const __m128i offset = _mm_sub_epi8(x, _mm_set1_epi8(static_cast<char>(lo)));
    return _mm_cmpeq_epi8(_mm_min_epu8(offset, _mm_set1_epi8(static_cast<char>(hi - lo))), offset);
}

inline __m128i equal(__m128i x, byte value) { return _mm_cmpeq_epi8(x, _mm_set1_epi8(static_cast<char>(value))); }

inline unsigned bits(__m128i mask) { return static_cast<unsigned>(_mm_movemask_epi8(mask)); }

}  // namespace detail

// rules::isSJISPair, isEUCPair and isJISPair, lane by lane.
inline Masks classify(const byte* p)
{
    using namespace detail;
    const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1));
    const __m128i sjisLead = _mm_or_si128(within(first, 0x81, 0x9F), within(first, 0xE0, 0xFC));
    const __m128i sjisTrail = _mm_andnot_si128(equal(second, 0x7F), within(second, 0x40, 0xFC));
    const __m128i eucLead =
        _mm_or_si128(_mm_or_si128(equal(first, 0x8E), within(first, 0x90, 0x9F)), within(first, 0xA1, 0xFE));
    const __m128i eucTrail = within(second, 0xA0, 0xFE);
    Masks masks;
    masks.sjis = bits(_mm_and_si128(sjisLead, sjisTrail));
    masks.euc = bits(_mm_and_si128(eucLead, eucTrail));
    masks.jis = bits(within(first, 0x21, 0x7C));
    return masks;
}

#else

inline constexpr bool kAvailable = false;
inline Masks classify(const byte*) { return {}; }

#endif

}  // namespace
}  // namespace class_blocks
