#pragma once
// The passes (detection, mail and form decoding) are compiled once for each
// instruction set that the build holds, from the same source: the file is
// compiled with exactly one of SORAFUMI_ISA_SCALAR, SORAFUMI_ISA_SSE2 and
// SORAFUMI_ISA_AVX2 defined. SORAFUMI_ISA names the namespace of that
// compilation's entry points, and the code between SORAFUMI_ISA_BEGIN and
// SORAFUMI_ISA_END is compiled for that instruction set. Everything it
// defines must be in that namespace or have internal linkage, and every
// header with code of external linkage must be included before the region:
// the same inline function compiled for two instruction sets would leave
// the linker free to pick the AVX2 one for a processor without AVX2.

#if defined(SORAFUMI_ISA_AVX2)
#define SORAFUMI_ISA avx2
#if defined(__clang__)
#define SORAFUMI_ISA_BEGIN _Pragma("clang attribute push(__attribute__((target(\"avx2\"))), apply_to = function)")
#define SORAFUMI_ISA_END _Pragma("clang attribute pop")
#else
#define SORAFUMI_ISA_BEGIN _Pragma("GCC push_options") _Pragma("GCC target(\"avx2\")")
#define SORAFUMI_ISA_END _Pragma("GCC pop_options")
#endif
#elif defined(SORAFUMI_ISA_SSE2)
#define SORAFUMI_ISA sse2
#define SORAFUMI_ISA_BEGIN
#define SORAFUMI_ISA_END
#elif defined(SORAFUMI_ISA_SCALAR)
#define SORAFUMI_ISA scalar
#define SORAFUMI_ISA_BEGIN
#define SORAFUMI_ISA_END
#else
#error "compile the passes with SORAFUMI_ISA_SCALAR, SORAFUMI_ISA_SSE2 or SORAFUMI_ISA_AVX2"
#endif

#if defined(SORAFUMI_ISA_SSE2) || defined(SORAFUMI_ISA_AVX2)
#include <immintrin.h>
#endif
