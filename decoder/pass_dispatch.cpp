// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// Each pass runs the compilation that simdLevel() names; a build without
// SIMD holds only the scalar one.

#include "decoder/detection.h"
#include "decoder/form_decoding.h"
#include "decoder/mail_decoding.h"

#if defined(SORAFUMI_HAVE_AVX512)
// Label and return stand together in the macro, so that a build lacking this level drops both and
// names nothing in avx512.
#define SORAFUMI_CALL_AVX512(call) \
    case SimdLevel::AVX512: return avx512::call;
#else
#define SORAFUMI_CALL_AVX512(call)
#endif
#if defined(SORAFUMI_HAVE_AVX2)
#define SORAFUMI_CALL_AVX2(call) \
    case SimdLevel::AVX2: return avx2::call;
#else
#define SORAFUMI_CALL_AVX2(call)
#endif
#if defined(SORAFUMI_HAVE_SSE2)
#define SORAFUMI_CALL_SSE2(call) \
    case SimdLevel::SSE2: return sse2::call;
#else
#define SORAFUMI_CALL_SSE2(call)
#endif

// Every path returns, so this is a function's whole body. A level with no case here takes default
// and goes on to the scalar call: with SSE2 alone built in, AVX2 from simdLevel() runs scalar, not
// SSE2.
#define SORAFUMI_DISPATCH(call)     \
    switch (simdLevel()) {          \
        SORAFUMI_CALL_AVX512(call)  \
        SORAFUMI_CALL_AVX2(call)    \
        SORAFUMI_CALL_SSE2(call)    \
    default: break;                 \
    }                               \
    return scalar::call;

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

// The tables are not const here, unlike in the two counts, so the chosen compilation can change
// the caller's own.
bool decodeForm(ByteSource& in, ByteSink& out, PairClass converted, PairTables& tables)
{
    SORAFUMI_DISPATCH(decodeForm(in, out, converted, tables))
}
