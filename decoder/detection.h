// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// The two counting passes of content detection and the verdict drawn from
// them. Each pass is compiled once per SIMD level; the unqualified one
// runs the compilation that simdLevel() names.

#include "decoder/byte_source.h"
#include "decoder/decoding_plan.h"
#include "decoder/pair_tables.h"
#include "decoder/simd/dispatch.h"

#include <cstdint>
#include <string>

struct PairCounts {
    std::uint64_t sjis = 0;
    std::uint64_t euc = 0;
    std::uint64_t jis = 0;

    bool none() const { return sjis == 0 && euc == 0 && jis == 0; }
};

// With `kindOnly`, both passes stop counting at the first pair counted:
// the kind needs only to know whether there is any, not the code.
//
// Walks the JIS segments (ESC $ B ... ESC ( B or ESC ( J) two bytes at a
// time and counts the pairs each classifier accepts. Returns true when the
// input holds ESC $ B at all. The Shift JIS and EUC-JP counts are exact; the
// JIS count only as far as the verdict needs it (whether there is any).
bool countSegmentPairs(ByteSource& in, const PairTables& tables, PairCounts& counts, bool kindOnly = false);
SORAFUMI_DECLARE_FOR_EACH_ISA(bool countSegmentPairs(ByteSource& in, const PairTables& tables, PairCounts& counts, bool kindOnly))

// Counts the pairs of the percent-decoded byte stream: a pair that any
// classifier accepts is counted and consumed, otherwise the window moves on
// by one byte. The JIS count is exact only as far as whether there is any.
// Stops and returns false at the first ESC $ B anywhere in the input: the
// input is then mail, whose pairs countSegmentPairs counts instead.
//
// With `begun` as well as kindOnly, it stops at the first pair counted and
// sets *begun: the input is form data as far as it has looked, and only an
// ESC $ B further on, which the caller then looks for, could make it mail.
bool countEscapedPairs(ByteSource& in, const PairTables& tables, PairCounts& counts, bool kindOnly = false,
                       bool* begun = nullptr);
SORAFUMI_DECLARE_FOR_EACH_ISA(bool countEscapedPairs(ByteSource& in, const PairTables& tables, PairCounts& counts,
                                                     bool kindOnly, bool* begun))

// Shift JIS when S >= E and S > 0, EUC-JP when E > S, otherwise JIS.
inline Code codeVerdict(const PairCounts& counts)
{
    if (counts.sjis >= counts.euc && counts.sjis > 0)
        return Code::ShiftJis;
    if (counts.euc > counts.sjis)
        return Code::Euc;
    return Code::Jis;
}
