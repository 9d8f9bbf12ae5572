// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// ISO-2022-JP a vector at a time (vector.h), for the MIME path: the end of
// a run of ASCII, and JIS X 0208 pairs to Shift JIS.
//
// The pairs go so for the stretches where the decoder's arithmetic
// (rules::jisPairToSJIS, jis_blocks.h) gives what the way through code page
// 932 and back gives: pairs of rows 0x21..0x78 but 0x2D. The NEC row 13
// (0x2D) holds characters that code page 932 writes with the codes of row
// 2, the IBM rows (0x79..0x7C) are written with the IBM codes, and
// 0x7D..0x7E are left to the table. In the scalar compilation the ASCII
// goes eight bytes at a time in a word and no pairs convert here; they go
// one at a time.
//
// Only inside a level's region (region.h).

#include "decoder/simd/bit_tricks.h"
#include "decoder/simd/jis_blocks.h"
#include "decoder/simd/vector.h"

#include <cstdint>
#include <cstring>

namespace iso2022jp_blocks {
namespace {

// The bytes of a vector that a run of ASCII stops at: ESC (0x1B), SO
// (0x0E), SI (0x0F) and those with the high bit, as bits.
inline unsigned asciiStops(simd::Bytes v)
{
    return ((v == 0x0E) | (v == 0x0F) | (v == 0x1B) | v).topBits();
}

// Where the run of bytes from `p` (before `end`) that pass unchanged in
// ASCII state ends: at ESC, SO, SI or a byte with the high bit.
inline const unsigned char* asciiRunEnd(const unsigned char* p, const unsigned char* end)
{
    if constexpr (simd::kVectors) {
        for (; end - p >= simd::kVectorBytes; p += simd::kVectorBytes)
            if (const unsigned stops = asciiStops(simd::Bytes::load(p)))
                return p + __builtin_ctz(stops);
    } else {
        // A byte below 0x20 (ESC, SO and SI among them) or with the high bit
        // ends the words.
        for (std::uint64_t word; end - p >= 8; p += 8) {
            std::memcpy(&word, p, 8);
            if (bits::hasByteBelowOrTop(word, 0x20))
                break;
        }
    }
    while (p < end && *p != 0x1B && *p != 0x0E && *p != 0x0F && *p < 0x80)
        ++p;
    return p;
}

// Copies the run that asciiRunEnd finds from `from` (before `end`) to `o`,
// which has room for (end - from) + a vector's bytes; moves `from` past it
// and returns the end of what it wrote. Each vector is stored as it is
// looked at, the last one whole (the bytes past the run are of no meaning).
inline char* putAsciiRun(const unsigned char*& from, const unsigned char* end, char* o)
{
    const unsigned char* p = from;  // a local: stores through `o` may alias `from`
    if constexpr (simd::kVectors) {
        for (; end - p >= simd::kVectorBytes; p += simd::kVectorBytes, o += simd::kVectorBytes) {
            const simd::Bytes v = simd::Bytes::load(p);
            v.store(reinterpret_cast<byte*>(o));
            if (const unsigned stops = asciiStops(v)) {
                const int length = __builtin_ctz(stops);
                from = p + length;
                return o + length;
            }
        }
    }
    const unsigned char* stop = asciiRunEnd(p, end);
    std::memcpy(o, p, static_cast<std::size_t>(stop - p));
    from = stop;
    return o + (stop - p);
}

// Converts the leading pairs of the vector at `p` that are such pairs:
// stores a vector's bytes at `o`, of which the Shift JIS of those pairs
// comes first, and returns how many bytes of `p` they are (an even count,
// kVectorBytes when all are).
inline unsigned convertJis0208Block([[maybe_unused]] const unsigned char* p, [[maybe_unused]] char* o)
{
    if constexpr (!jis_blocks::kAvailable) {
        return 0;
    } else {
        using simd::Words;
        const simd::Bytes graphic = simd::Bytes::load(p).within(0x21, 0x7E);
        const Words v = Words::load(p);
        const Words c1 = v & 0x00FF;
        const Words c2 = v.shiftRight<8>();
        const Words arithmeticRow = (c1 < 0x79).andNot(c1 == 0x2D);
        const std::uint64_t converted = (graphic & arithmeticRow.bytes()).topBits();
        // The bit past the vector is clear.
        const auto length = static_cast<unsigned>(__builtin_ctzll(~converted)) & ~1u;
        if (length == 0)
            return 0;
        jis_blocks::sjisOfJis(c1, c2).store(reinterpret_cast<byte*>(o));
        return length;
    }
}

}  // namespace
}  // namespace iso2022jp_blocks
