// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// Each entry point runs the compilation that simdLevel() names.

#include "decoder/detection.h"
#include "decoder/form_decoding.h"
#include "decoder/mail_decoding.h"
#include "decoder/simd/text_kernels.h"

// The level's namespace before the name keeps the function from calling itself.
bool countSegmentPairs(ByteSource& in, const PairTables& tables, PairCounts& counts, bool kindOnly)
{
    SORAFUMI_DISPATCH(countSegmentPairs(in, tables, counts, kindOnly))
}

bool countEscapedPairs(ByteSource& in, const PairTables& tables, PairCounts& counts, bool kindOnly, bool* begun)
{
    SORAFUMI_DISPATCH(countEscapedPairs(in, tables, counts, kindOnly, begun))
}

bool decodeMail(ByteSource& in, ByteSink& out, const PairConversion& pairs, bool* eightBit)
{
    SORAFUMI_DISPATCH(decodeMail(in, out, pairs, eightBit))
}

bool decodeForm(ByteSource& in, ByteSink& out, PairClass converted, PairTables& tables)
{
    SORAFUMI_DISPATCH(decodeForm(in, out, converted, tables))
}

namespace simd {

// From here on a level's namespace is looked up within simd first, so a function moved out of simd
// could reach other compilations or none.
bool windowsRun() { SORAFUMI_DISPATCH(windowsRun()) }

// The chosen compilation works on the caller's own `out`, but on a copy of `p`, so a place in the
// input can come back only as the result. In this body dropCrBeforeLf is the bool parameter, which
// hides the function of that name.
const unsigned char* shiftJisToUtf8(const unsigned char* p, const unsigned char* end, char*& out,
                                    const std::uint32_t* sequences, bool dropCrBeforeLf)
{
    SORAFUMI_DISPATCH(shiftJisToUtf8(p, end, out, sequences, dropCrBeforeLf))
}

const char* dropCrBeforeLf(const char* p, const char* end, char*& out)
{
    SORAFUMI_DISPATCH(dropCrBeforeLf(p, end, out))
}

const char* lineEndAt(const char* p, const char* end) { SORAFUMI_DISPATCH(lineEndAt(p, end)) }

bool onlyCrLf(const char* p, const char* end) { SORAFUMI_DISPATCH(onlyCrLf(p, end)) }

}  // namespace simd
