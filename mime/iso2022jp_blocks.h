// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// ISO-2022-JP sixteen bytes at a time with SSE2 (SORAFUMI_MIME_SSE2): the
// end of a run of ASCII, and eight JIS X 0208 pairs to Shift JIS.
//
// The pairs go so for the stretches where the decoder's arithmetic
// (rules::jisPairToSJIS) gives what the way through code page 932 and back
// gives: pairs of rows 0x21..0x78 but 0x2D. The NEC row 13 (0x2D) holds
// characters that code page 932 writes with the codes of row 2, the IBM
// rows (0x79..0x7C) are written with the IBM codes, and 0x7D..0x7E are left
// to the table. Each 16-bit lane computes
//   lead  = (c1 + 0xE1) / 2 for c1 < 0x5F, else (c1 + 0x161) / 2;
//   trail = c2 + 0x1F (odd row, c2 < 0x60), c2 + 0x20 (odd row, c2 >= 0x60), c2 + 0x7E (even row).
// Without SSE2 the ASCII goes eight bytes at a time in a word and no pairs
// convert here; they go one at a time.

#include <cstdint>
#include <cstring>

#if defined(SORAFUMI_MIME_SSE2)
#include <emmintrin.h>
#endif

namespace mime {

// Where the run of bytes from `p` (before `end`) that pass unchanged in
// ASCII state ends: at ESC (0x1B), SO (0x0E), SI (0x0F) or a byte with the
// high bit.
inline const unsigned char* asciiRunEnd(const unsigned char* p, const unsigned char* end)
{
#if defined(SORAFUMI_MIME_SSE2)
    for (; end - p >= 16; p += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i shifts = _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(0x0E)), _mm_cmpeq_epi8(v, _mm_set1_epi8(0x0F)));
        const __m128i escape = _mm_cmpeq_epi8(v, _mm_set1_epi8(0x1B));
        // The high bit of each byte of v itself marks the 8-bit bytes.
        if (const int stops = _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(shifts, escape), v)))
            return p + __builtin_ctz(static_cast<unsigned>(stops));
    }
#else
    constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
    for (std::uint64_t word; end - p >= 8; p += 8) {
        std::memcpy(&word, p, 8);
        // A byte below 0x20 (ESC, SO and SI among them) or with the high bit.
        if (((word - 0x20 * kOnes) | word) & kHigh)
            break;
    }
#endif
    while (p < end && *p != 0x1B && *p != 0x0E && *p != 0x0F && *p < 0x80)
        ++p;
    return p;
}

// Copies the run that asciiRunEnd finds from `from` (before `end`) to `o`,
// which has room for (end - from) + 16 bytes; moves `from` past it and
// returns the end of what it wrote. With SSE2 each block of sixteen is
// stored as it is looked at, the last one whole (the bytes past the run are
// of no meaning).
inline char* putAsciiRun(const unsigned char*& from, const unsigned char* end, char* o)
{
    const unsigned char* p = from;  // a local: stores through `o` may alias `from`
#if defined(SORAFUMI_MIME_SSE2)
    for (; end - p >= 16; p += 16, o += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(o), v);
        const __m128i shifts = _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(0x0E)), _mm_cmpeq_epi8(v, _mm_set1_epi8(0x0F)));
        const __m128i escape = _mm_cmpeq_epi8(v, _mm_set1_epi8(0x1B));
        if (const int stops = _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(shifts, escape), v))) {
            const int length = __builtin_ctz(static_cast<unsigned>(stops));
            from = p + length;
            return o + length;
        }
    }
#endif
    const unsigned char* stop = asciiRunEnd(p, end);
    std::memcpy(o, p, static_cast<std::size_t>(stop - p));
    from = stop;
    return o + (stop - p);
}

// Converts the leading pairs of the 16 bytes at `p` that are such pairs:
// stores 16 bytes at `o`, of which the Shift JIS of those pairs comes
// first, and returns how many bytes of `p` they are (an even count, 16
// when all eight are).
inline unsigned convertJis0208Block([[maybe_unused]] const unsigned char* p, [[maybe_unused]] char* o)
{
#if defined(SORAFUMI_MIME_SSE2)
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    // Signed compares: a byte with the high bit is below 0x21.
    const __m128i graphic =
        _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8(0x20)), _mm_cmplt_epi8(v, _mm_set1_epi8(0x7F)));
    const __m128i c1 = _mm_and_si128(v, _mm_set1_epi16(0x00FF));
    const __m128i c2 = _mm_srli_epi16(v, 8);
    const __m128i arithmeticRow =
        _mm_andnot_si128(_mm_cmpeq_epi16(c1, _mm_set1_epi16(0x2D)), _mm_cmplt_epi16(c1, _mm_set1_epi16(0x79)));
    const auto converted = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(graphic, arithmeticRow)));
    const unsigned length = static_cast<unsigned>(__builtin_ctz(~converted)) & ~1u;  // bit 16 is clear
    if (length == 0)
        return 0;

    auto select = [](__m128i mask, __m128i ifSet, __m128i ifClear) {
        return _mm_or_si128(_mm_and_si128(mask, ifSet), _mm_andnot_si128(mask, ifClear));
    };
    const __m128i lowRow = _mm_cmplt_epi16(c1, _mm_set1_epi16(0x5F));
    const __m128i lead =
        _mm_srli_epi16(_mm_add_epi16(c1, select(lowRow, _mm_set1_epi16(0xE1), _mm_set1_epi16(0x161))), 1);
    const __m128i oddRow = _mm_cmpeq_epi16(_mm_and_si128(c1, _mm_set1_epi16(1)), _mm_set1_epi16(1));
    const __m128i oddStep =
        select(_mm_cmplt_epi16(c2, _mm_set1_epi16(0x60)), _mm_set1_epi16(0x1F), _mm_set1_epi16(0x20));
    const __m128i trail = _mm_add_epi16(c2, select(oddRow, oddStep, _mm_set1_epi16(0x7E)));
    const __m128i sjis = _mm_or_si128(_mm_and_si128(lead, _mm_set1_epi16(0x00FF)), _mm_slli_epi16(trail, 8));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(o), sjis);
    return length;
#else
    return 0;
#endif
}

}  // namespace mime
