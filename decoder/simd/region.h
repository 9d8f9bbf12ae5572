// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// A file compiled once for each SIMD level that the build holds
// (sorafumi_sources_per_simd_level in cmake/SimdLevels.cmake) is compiled
// with exactly one of SORAFUMI_ISA_SCALAR, SORAFUMI_ISA_SSE2,
// SORAFUMI_ISA_AVX2 and SORAFUMI_ISA_AVX512 defined. The AVX-512
// compilation is the AVX2 one (SORAFUMI_ISA_AVX2 is defined for it too)
// with the kernels of 64-byte windows added, and it runs where the
// processor has the byte instructions of AVX-512 (BW, VBMI, VBMI2).
// SORAFUMI_ISA names the namespace of that compilation's entry points, and
// the code between SORAFUMI_ISA_BEGIN and SORAFUMI_ISA_END is compiled for
// that level. Everything it defines must be in that namespace or have
// internal linkage (the kernels' headers, included inside the region, keep
// theirs in unnamed namespaces), and every header with code of external
// linkage must be included before the region: the same inline function
// compiled for two levels would leave the linker free to pick the AVX2 one
// for a processor without AVX2. The entry points are declared for every
// level with SORAFUMI_DECLARE_FOR_EACH_ISA and called through
// SORAFUMI_DISPATCH (dispatch.h).

// Pragmas take one literal each, so the target list goes in through a
// macro that quotes it after it is expanded.
#define SORAFUMI_PRAGMA(text) _Pragma(#text)
#if defined(__clang__)
#define SORAFUMI_TARGET_BEGIN(list) SORAFUMI_PRAGMA(clang attribute push(__attribute__((target(list))), apply_to = function))
#define SORAFUMI_TARGET_END _Pragma("clang attribute pop")
#else
#define SORAFUMI_TARGET_BEGIN(list) _Pragma("GCC push_options") SORAFUMI_PRAGMA(GCC target(list))
#define SORAFUMI_TARGET_END _Pragma("GCC pop_options")
#endif

#if defined(SORAFUMI_ISA_AVX512)
#define SORAFUMI_ISA_AVX2
#define SORAFUMI_ISA avx512
#define SORAFUMI_ISA_BEGIN \
    SORAFUMI_TARGET_BEGIN("avx2,bmi,bmi2,popcnt,pclmul,avx512f,avx512bw,avx512vl,avx512vbmi,avx512vbmi2")
#define SORAFUMI_ISA_END SORAFUMI_TARGET_END
#elif defined(SORAFUMI_ISA_AVX2)
#define SORAFUMI_ISA avx2
#define SORAFUMI_ISA_BEGIN SORAFUMI_TARGET_BEGIN("avx2")
#define SORAFUMI_ISA_END SORAFUMI_TARGET_END
#elif defined(SORAFUMI_ISA_SSE2)
#define SORAFUMI_ISA sse2
#define SORAFUMI_ISA_BEGIN
#define SORAFUMI_ISA_END
#elif defined(SORAFUMI_ISA_SCALAR)
#define SORAFUMI_ISA scalar
#define SORAFUMI_ISA_BEGIN
#define SORAFUMI_ISA_END
#else
#error "compile this file with SORAFUMI_ISA_SCALAR, SORAFUMI_ISA_SSE2, SORAFUMI_ISA_AVX2 or SORAFUMI_ISA_AVX512"
#endif

#if defined(SORAFUMI_ISA_SSE2) || defined(SORAFUMI_ISA_AVX2)
#include <immintrin.h>
#endif
