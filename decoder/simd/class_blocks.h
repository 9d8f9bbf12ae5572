// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// The classes of a scan block of pairs at a time (a vector, vector.h), for
// the standard rules of code_rules.h: for the pairs (p[i], p[i + 1]), which
// are Shift JIS, EUC-JP and JIS pairs, as bit masks (bit i for pair i). It
// reads one byte more than a block. The scalar compilation has nothing
// here, and the classes come from the tables.
//
// Only for the passes, inside their level's region (region.h).

#include "decoder/byte_source.h"
#include "decoder/simd/vector.h"

namespace class_blocks {
namespace {

struct Masks {
    unsigned sjis = 0;
    unsigned euc = 0;
    unsigned jis = 0;
};

inline constexpr bool kAvailable = simd::kVectors;

// rules::isSJISPair, isEUCPair and isJISPair, lane by lane.
inline Masks classify(const byte* p)
{
    using simd::Bytes;
    const Bytes first = Bytes::load(p);
    const Bytes second = Bytes::load(p + 1);
    const Bytes sjisLead = first.within(0x81, 0x9F) | first.within(0xE0, 0xFC);
    const Bytes sjisTrail = second.within(0x40, 0xFC).andNot(second == 0x7F);
    const Bytes eucLead = (first == 0x8E) | first.within(0x90, 0x9F) | first.within(0xA1, 0xFE);
    const Bytes eucTrail = second.within(0xA0, 0xFE);
    Masks masks;
    masks.sjis = (sjisLead & sjisTrail).topBits();
    masks.euc = (eucLead & eucTrail).topBits();
    masks.jis = first.within(0x21, 0x7C).topBits();
    return masks;
}

}  // namespace
}  // namespace class_blocks
