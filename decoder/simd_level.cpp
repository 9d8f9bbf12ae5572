// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "decoder/simd_level.h"

#include <atomic>

namespace {

// Finds which compilations of the passes can run here and holds the process-wide choice among
// them. The list starts with the scalar level and grows upwards; a level enters it only if the
// build defines its macro and, above SSE2, the processor reports the features it needs. The choice
// starts at the last entry, the highest, and a setter can replace it.
std::vector<SimdLevel> detectLevels()
{
    std::vector<SimdLevel> levels{SimdLevel::Scalar};
#if defined(SORAFUMI_HAVE_SSE2)
    levels.push_back(SimdLevel::SSE2);  // every x86-64 processor has it
#endif
#if defined(SORAFUMI_HAVE_AVX2) || defined(SORAFUMI_HAVE_AVX512)
    __builtin_cpu_init();
#endif
#if defined(SORAFUMI_HAVE_AVX2)
    if (__builtin_cpu_supports("avx2"))
        levels.push_back(SimdLevel::AVX2);
#endif
#if defined(SORAFUMI_HAVE_AVX512)
    // The checks of AVX-512 also ask whether the system saves its registers.
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("pclmul") &&
        __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl") &&
        __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512vbmi2"))
        levels.push_back(SimdLevel::AVX512);
#endif
    return levels;
}

// Calls the function instead of reading a namespace-scope list, so the list is built on first use
// whatever the order of static initialization; the scalar entry keeps back() valid.
std::atomic<SimdLevel> gLevel{availableSimdLevels().back()};

}  // namespace

const std::vector<SimdLevel>& availableSimdLevels()
{
    static const std::vector<SimdLevel> levels = detectLevels();
    return levels;
}

SimdLevel simdLevel() { return gLevel.load(std::memory_order_relaxed); }

void setSimdLevel(SimdLevel level) { gLevel.store(level, std::memory_order_relaxed); }

const char* simdLevelName(SimdLevel level)
{
    switch (level) {
    case SimdLevel::AVX512: return "AVX512";
    case SimdLevel::AVX2: return "AVX2";
    case SimdLevel::SSE2: return "SSE2";
    case SimdLevel::Scalar: break;
    }
    return "Scalar";
}
