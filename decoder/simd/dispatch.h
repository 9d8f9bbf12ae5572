// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// The one way to the compilation of a level (region.h): an entry point is
// declared in the namespace of every level, and the function that callers
// call runs the one that simdLevel() names. A build without SIMD holds only
// the scalar compilation.

#include "decoder/simd/simd_level.h"

// Declares an entry point in the namespace of each compilation.
#define SORAFUMI_DECLARE_FOR_EACH_ISA(declaration) \
    namespace scalar {                             \
    declaration;                                   \
    }                                              \
    namespace sse2 {                               \
    declaration;                                   \
    }                                              \
    namespace avx2 {                               \
    declaration;                                   \
    }                                              \
    namespace avx512 {                             \
    declaration;                                   \
    }

#if defined(SORAFUMI_HAVE_AVX512)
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

// The body of a function that returns `call` in the namespace of the level
// that simdLevel() names (relative to the function's own namespace).
#define SORAFUMI_DISPATCH(call)     \
    switch (simdLevel()) {          \
        SORAFUMI_CALL_AVX512(call)  \
        SORAFUMI_CALL_AVX2(call)    \
        SORAFUMI_CALL_SSE2(call)    \
    default: break;                 \
    }                               \
    return scalar::call;
