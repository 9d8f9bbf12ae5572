// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// JIS pairs converted to Shift JIS a vector at a time (vector.h): each
// 16-bit lane does rules::jisPairToSJIS's arithmetic on its pair, first
// byte low. The mail decoding converts so the stretches of a segment where
// every first byte is a plain JIS row (convert below), the MIME path the
// rows where the arithmetic gives what code page 932 gives
// (iso2022jp_blocks.h). The scalar compilation converts nothing here; the
// pairs go one at a time.
//
// Only inside a level's region (region.h).

#include "decoder/byte_source.h"
#include "decoder/code_rules.h"
#include "decoder/simd/vector.h"

namespace jis_blocks {
namespace {

inline constexpr bool kAvailable = simd::kVectors;

// True for a first byte whose pairs the mail decoding converts here: a JIS
// row, 0x21..0x7C, but neither of the two markers (0x29, 0x2A) nor "="
// (which may begin a soft line break).
constexpr bool plainRow(byte c1)
{
    return rules::isJISPair(c1, 0) && c1 != rules::kSingleByteMarker && c1 != rules::kKanaMarker && c1 != '=';
}

// The Shift JIS pairs, lead byte low, of the JIS pairs whose first bytes
// are the lanes of `c1` and second bytes those of `c2`.
inline simd::Words sjisOfJis(simd::Words c1, simd::Words c2)
{
    using simd::Words;
    const Words lead = (c1 + Words::select(c1 < 0x5F, 0xE1, 0x161)).shiftRight<1>();
    const Words oddRow = (c1 & 1) == 1;
    const Words oddStep = Words::select(c2 < 0x60, 0x1F, 0x20);
    const Words trail = c2 + Words::select(oddRow, oddStep, Words::splat(0x7E));
    return (lead & 0x00FF) | trail.shiftLeft<8>();
}

// When the first `bytes` (an even count up to a vector) of the vector at
// `p` are pairs of plain rows, stores their Shift JIS bytes at `o`, followed
// by bytes of no meaning up to the vector's size, and returns true;
// otherwise writes nothing.
inline bool convert(const byte* p, int bytes, byte* o)
{
    if constexpr (!kAvailable) {
        return false;
    } else {
        using simd::Words;
        const Words v = Words::load(p);
        const Words c1 = v & 0x00FF;
        const Words c2 = v.shiftRight<8>();
        const Words excluded = (c1 == rules::kSingleByteMarker) | (c1 == rules::kKanaMarker) | (c1 == '=');
        const Words plain = ((c1 > 0x20) & (c1 < 0x7D)).andNot(excluded);
        const unsigned wanted = bytes >= 32 ? ~0u : (1u << bytes) - 1;
        if ((plain.bytes().topBits() & wanted) != wanted)
            return false;
        sjisOfJis(c1, c2).store(o);
        return true;
    }
}

}  // namespace
}  // namespace jis_blocks
