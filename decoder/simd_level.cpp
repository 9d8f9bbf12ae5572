#include "decoder/simd_level.h"

#include <atomic>

namespace {

std::vector<SimdLevel> detectLevels()
{
    std::vector<SimdLevel> levels{SimdLevel::Scalar};
#if defined(SORAFUMI_HAVE_SSE2)
    levels.push_back(SimdLevel::SSE2);  // every x86-64 processor has it
#endif
#if defined(SORAFUMI_HAVE_AVX2)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2"))
        levels.push_back(SimdLevel::AVX2);
#endif
    return levels;
}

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
    case SimdLevel::AVX2: return "AVX2";
    case SimdLevel::SSE2: return "SSE2";
    case SimdLevel::Scalar: break;
    }
    return "Scalar";
}
