// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "cli/utf8_blocks_avx512.h"

#include "decoder/simd_level.h"

#if defined(SORAFUMI_UTF8_AVX512)
#include <bit>
#include <immintrin.h>
#endif

namespace utf8_blocks {

#if !defined(SORAFUMI_UTF8_AVX512)

bool avx512Available() { return false; }

const unsigned char* convertAvx512(const unsigned char* p, const unsigned char*, char*&, const std::uint32_t*, bool)
{
    return p;
}

#else

bool avx512Available() { return simdLevel() == SimdLevel::AVX512; }

namespace {

#define SORAFUMI_UTF8_TARGET __attribute__((target("avx512f,avx512bw,avx512vbmi2,bmi,bmi2,popcnt")))
// GCC 12 takes the undefined vectors inside the intrinsics, inlined into a
// function of another instruction set, for uninitialised variables.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

constexpr std::uint64_t kEvenBits = 0x5555555555555555ULL;

// The bytes of a block that are lead bytes of a character: a run of
// lead-range bytes begins with a lead byte (whatever came before it was a
// whole character) and alternates from there. `leadRange` has a bit for
// each byte in 0x81-0x9F or 0xE0-0xFC.
SORAFUMI_UTF8_TARGET std::uint64_t leadsOf(std::uint64_t leadRange)
{
    const std::uint64_t runStarts = leadRange & ~(leadRange << 1);
    // Adding a run's first bit carries through the run: the runs that begin
    // on an even byte lose their bits.
    const std::uint64_t evenRuns = leadRange & ~(leadRange + (runStarts & kEvenBits));
    const std::uint64_t oddRuns = leadRange & ~evenRuns;
    return (evenRuns & kEvenBits) | (oddRuns & ~kEvenBits);
}

SORAFUMI_UTF8_TARGET __mmask64 leadRangeOf(__m512i bytes)
{
    const __mmask64 low = _mm512_cmple_epu8_mask(_mm512_sub_epi8(bytes, _mm512_set1_epi8(char(0x81))),
                                                 _mm512_set1_epi8(0x9F - 0x81));
    const __mmask64 high = _mm512_cmple_epu8_mask(_mm512_sub_epi8(bytes, _mm512_set1_epi8(char(0xE0))),
                                                  _mm512_set1_epi8(0xFC - 0xE0));
    return low | high;
}

// Sixteen characters' sequences (lanes past `count` none; those of
// `pairLanes` of two bytes), packed together at `out`: false, with nothing
// counted, when one has no character.
SORAFUMI_UTF8_TARGET bool putSixteen(__m128i firsts, __m128i seconds, unsigned count, __mmask16 pairLanes,
                                     char*& out, const std::uint32_t* sequences)
{
    const __mmask16 lanes = static_cast<__mmask16>((1U << count) - 1);
    const __m512i first = _mm512_cvtepu8_epi32(firsts);
    const __m512i pairIndex = _mm512_or_si512(_mm512_slli_epi32(first, 8), _mm512_cvtepu8_epi32(seconds));
    const __m512i singleIndex = _mm512_or_si512(first, _mm512_set1_epi32(256 * 256));
    const __m512i index = _mm512_mask_blend_epi32(pairLanes, singleIndex, pairIndex);
    const __m512i packed = _mm512_mask_i32gather_epi32(_mm512_setzero_si512(), lanes, index, sequences, 4);
    if (_mm512_test_epi32_mask(packed, packed) != lanes)
        return false;
    // Each lane keeps as many of its bytes as its fourth says.
    const __m512i lengths = _mm512_shuffle_epi8(
        packed, _mm512_set4_epi32(0x0F0F0F0F, 0x0B0B0B0B, 0x07070707, 0x03030303));
    const __mmask64 keep = _mm512_cmplt_epu8_mask(_mm512_set1_epi32(0x03020100), lengths);
    _mm512_storeu_si512(out, _mm512_maskz_compress_epi8(keep, packed));
    out += std::popcount(keep);
    return true;
}

SORAFUMI_UTF8_TARGET __m128i quarter(__m512i v, unsigned i)
{
    switch (i) {
    case 0: return _mm512_castsi512_si128(v);
    case 1: return _mm512_maskz_extracti32x4_epi32(0xF, v, 1);
    case 2: return _mm512_maskz_extracti32x4_epi32(0xF, v, 2);
    default: return _mm512_maskz_extracti32x4_epi32(0xF, v, 3);
    }
}

// The CRs of a block that an LF follows (the byte after the block is
// looked at too).
SORAFUMI_UTF8_TARGET __mmask64 crsBeforeLf(__m512i bytes, const unsigned char* p)
{
    const __mmask64 crs = _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('\r'));
    if (crs == 0)
        return 0;
    return crs & _mm512_cmpeq_epi8_mask(_mm512_loadu_si512(p + 1), _mm512_set1_epi8('\n'));
}

template <bool kDropCr>
SORAFUMI_UTF8_TARGET const unsigned char* convertBlocks(const unsigned char* p, const unsigned char* end, char*& out,
                                                        const std::uint32_t* sequences)
{
    while (end - p >= 65) {
        const __m512i bytes = _mm512_loadu_si512(p);
        // A CR left out is no character's first byte (nor any pair's
        // second: such a pair has no character, and the block is left).
        const __mmask64 dropped = kDropCr ? crsBeforeLf(bytes, p) : 0;
        if (_mm512_movepi8_mask(bytes) == 0) {  // all ASCII
            if (kDropCr && dropped) {
                _mm512_storeu_si512(out, _mm512_maskz_compress_epi8(~dropped, bytes));
                out += 64 - std::popcount(static_cast<std::uint64_t>(dropped));
            } else {
                _mm512_storeu_si512(out, bytes);
                out += 64;
            }
            p += 64;
            continue;
        }
        const std::uint64_t leads = leadsOf(leadRangeOf(bytes));
        const std::uint64_t starts = ~(leads << 1) & ~static_cast<std::uint64_t>(dropped);
        // Each character's first byte and the byte after it, side by side.
        const __m512i firsts = _mm512_maskz_compress_epi8(starts, bytes);
        const __m512i seconds = _mm512_maskz_compress_epi8(starts, _mm512_loadu_si512(p + 1));
        const unsigned characters = static_cast<unsigned>(std::popcount(starts));
        const std::uint64_t pairs = _pext_u64(leads, starts);  // which characters are pairs, in order
        char* const blockOut = out;
        for (unsigned i = 0; i * 16 < characters; ++i) {
            const unsigned count = characters - i * 16 < 16 ? characters - i * 16 : 16;
            const auto pairLanes = static_cast<__mmask16>(pairs >> (16 * i));
            if (!putSixteen(quarter(firsts, i), quarter(seconds, i), count, pairLanes, out, sequences)) {
                out = blockOut;
                return p;
            }
        }
        p += 64 + (leads >> 63);  // a lead byte last took the next block's first byte
    }
    return p;
}

}  // namespace

SORAFUMI_UTF8_TARGET const unsigned char* convertAvx512(const unsigned char* p, const unsigned char* end, char*& out,
                                                        const std::uint32_t* sequences, bool dropCrBeforeLf)
{
    return dropCrBeforeLf ? convertBlocks<true>(p, end, out, sequences) : convertBlocks<false>(p, end, out, sequences);
}

#endif

}  // namespace utf8_blocks
