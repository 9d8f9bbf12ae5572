// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Shift JIS turned into UTF-8 64 bytes at a time in the AVX-512
// compilation: the bytes that begin characters are found from the lead
// bytes as a whole (each run of lead-range bytes alternates lead, trail,
// lead, ... from its first byte), the sequences of sixteen characters are
// fetched at once, and their bytes are packed together. Gives the same bytes
// as a look-up of one character at a time in the same table; the other
// levels convert nothing here.
//
// Only inside a level's region (region.h), after line_end_blocks.h.

#include "decoder/simd/bit_tricks.h"
#include "decoder/simd/line_end_blocks.h"

#include <cstdint>

namespace sjis_utf8_windows {
namespace {

#if defined(SORAFUMI_ISA_AVX512)

// GCC 12 takes the undefined vectors that some intrinsics start from for
// uninitialised variables.
#if !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

// The bytes of a window in 0x81-0x9F or 0xE0-0xFC.
inline __mmask64 leadRangeOf(__m512i bytes)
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
inline bool putSixteen(__m128i firsts, __m128i seconds, unsigned count, __mmask16 pairLanes, char*& out,
                       const std::uint32_t* sequences)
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
    out += _mm_popcnt_u64(keep);
    return true;
}

// The quarter `i` of `v`.
inline __m128i quarter(__m512i v, unsigned i)
{
    switch (i) {
    case 0: return _mm512_castsi512_si128(v);
    case 1: return _mm512_maskz_extracti32x4_epi32(0xF, v, 1);
    case 2: return _mm512_maskz_extracti32x4_epi32(0xF, v, 2);
    default: return _mm512_maskz_extracti32x4_epi32(0xF, v, 3);
    }
}

template <bool kDropCr>
inline const unsigned char* convertWindows(const unsigned char* p, const unsigned char* end, char*& out,
                                           const std::uint32_t* sequences)
{
    while (end - p >= 65) {
        const __m512i bytes = _mm512_loadu_si512(p);
        // A CR left out is no character's first byte (nor any pair's
        // second: such a pair has no character, and the window is left).
        const __mmask64 dropped = kDropCr ? line_end_blocks::crsBeforeLf(bytes, reinterpret_cast<const char*>(p)) : 0;
        if (_mm512_movepi8_mask(bytes) == 0) {  // all ASCII
            if (kDropCr && dropped) {
                _mm512_storeu_si512(out, _mm512_maskz_compress_epi8(~dropped, bytes));
                out += 64 - _mm_popcnt_u64(dropped);
            } else {
                _mm512_storeu_si512(out, bytes);
                out += 64;
            }
            p += 64;
            continue;
        }
        // A run of lead-range bytes begins with a lead byte (whatever came
        // before it was a whole character) and alternates from there.
        const std::uint64_t leads = bits::pairStarts(leadRangeOf(bytes));
        const std::uint64_t starts = ~(leads << 1) & ~static_cast<std::uint64_t>(dropped);
        // Each character's first byte and the byte after it, side by side.
        const __m512i firsts = _mm512_maskz_compress_epi8(starts, bytes);
        const __m512i seconds = _mm512_maskz_compress_epi8(starts, _mm512_loadu_si512(p + 1));
        const auto characters = static_cast<unsigned>(_mm_popcnt_u64(starts));
        const std::uint64_t pairs = _pext_u64(leads, starts);  // which characters are pairs, in order
        char* const windowOut = out;
        for (unsigned i = 0; i * 16 < characters; ++i) {
            const unsigned count = characters - i * 16 < 16 ? characters - i * 16 : 16;
            const auto pairLanes = static_cast<__mmask16>(pairs >> (16 * i));
            if (!putSixteen(quarter(firsts, i), quarter(seconds, i), count, pairLanes, out, sequences)) {
                out = windowOut;
                return p;
            }
        }
        p += 64 + (leads >> 63);  // a lead byte last took the next window's first byte
    }
    return p;
}

// Converts the 64-byte windows from `p` on while 65 bytes are left (a
// window's last lead byte may take its trail from the byte after it), into
// `out`, which is advanced; each window writes at most 64 bytes past three
// times its length. `sequences` holds packed sequences (three bytes in
// memory order, then the length): at lead * 256 + trail that pair's
// character, or 0 when it has none; at 256 * 256 + byte the character of a
// byte of its own (what is at a lead byte's place there is never read).
// With `dropCrBeforeLf`, a CR that an LF follows is left out. Stops before a
// window with a pair that has no character, for a look-up a character at a
// time. Returns where it stopped: always where a character begins.
inline const unsigned char* convert(const unsigned char* p, const unsigned char* end, char*& out,
                                    const std::uint32_t* sequences, bool dropCrBeforeLf)
{
    return dropCrBeforeLf ? convertWindows<true>(p, end, out, sequences) : convertWindows<false>(p, end, out, sequences);
}

#if !defined(__clang__)
#pragma GCC diagnostic pop
#endif

#else

inline const unsigned char* convert(const unsigned char* p, const unsigned char*, char*&, const std::uint32_t*, bool)
{
    return p;
}

#endif

}  // namespace
}  // namespace sjis_utf8_windows
