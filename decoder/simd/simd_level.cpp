// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "decoder/simd/simd_level.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

// Works out which SIMD levels can run and holds the one in use for the process. Detection runs
// once and gives an ascending list, from which chooseSimdLevel() picks according to the
// environment variable. That outcome is kept in a function-local static, apart from the level in
// use, an atomic that starts unchosen. The first simdLevel() call fills the atomic unless
// setSimdLevel() has already stored a level there.
struct LevelNames {
    const char* test;      // simdLevelName
    const char* variable;  // SORAFUMI_SIMD_LEVEL's
    const char* title;     // in a sentence
};

const LevelNames& namesOf(SimdLevel level)
{
    static constexpr LevelNames kNames[] = {
        {"Scalar", "scalar", "scalar"}, {"SSE2", "sse2", "SSE2"}, {"AVX2", "avx2", "AVX2"}, {"AVX512", "avx512", "AVX-512"}};
    // The enum value is the index, so the rows must stay in the order of SimdLevel; nothing checks
    // the range.
    return kNames[static_cast<int>(level)];
}

// Answers from the build's macros alone, which lets messages tell a level that was not compiled
// from one that the processor lacks.
bool builtIn(SimdLevel level)
{
    switch (level) {
    case SimdLevel::Scalar: return true;
#if defined(SORAFUMI_HAVE_SSE2)
    case SimdLevel::SSE2: return true;
#endif
#if defined(SORAFUMI_HAVE_AVX2)
    case SimdLevel::AVX2: return true;
#endif
#if defined(SORAFUMI_HAVE_AVX512)
    case SimdLevel::AVX512: return true;
#endif
    default: return false;
    }
}

std::vector<SimdLevel> detectLevels()
{
    // Scalar goes in unconditionally, so the list is never empty, and the pushes below go upwards:
    // chooseSimdLevel() relies on both when it takes back() as the best.
    std::vector<SimdLevel> levels{SimdLevel::Scalar};
#if defined(SORAFUMI_HAVE_SSE2)
    levels.push_back(SimdLevel::SSE2);  // every x86-64 processor has it
#endif
#if defined(SORAFUMI_HAVE_AVX2) || defined(SORAFUMI_HAVE_AVX512)
    // Fills the data that __builtin_cpu_supports reads, in case a static constructor asks for the
    // level before the runtime has done so.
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

bool sameName(std::string_view a, std::string_view b)
{
    // The sizes are compared first because std::equal reads as many characters of b as a has. Only
    // ASCII letters are folded, whatever the locale.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return (x >= 'A' && x <= 'Z' ? x - 'A' + 'a' : x) == (y >= 'A' && y <= 'Z' ? y - 'A' + 'a' : y);
           });
}

// SORAFUMI_SIMD_LEVEL's level, with its complaint on standard error.
SimdLevel levelOfEnvironment()
{
    const char* asked = std::getenv("SORAFUMI_SIMD_LEVEL");
    std::string complaint;
    const SimdLevel level = chooseSimdLevel(asked ? asked : "", availableSimdLevels(), complaint);
    if (!complaint.empty())
        std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, complaint.c_str());
    return level;
}

// The level in use; none chosen until the first call of simdLevel() or
// setSimdLevel(), so that a level that is set first leaves the environment
// unread.
constexpr int kUnchosen = -1;
std::atomic<int> gLevel{kUnchosen};

}  // namespace

const std::vector<SimdLevel>& availableSimdLevels()
{
    static const std::vector<SimdLevel> levels = detectLevels();
    return levels;
}

SimdLevel defaultSimdLevel()
{
    static const SimdLevel level = levelOfEnvironment();
    return level;
}

SimdLevel simdLevel()
{
    const int level = gLevel.load(std::memory_order_relaxed);
    if (level != kUnchosen)
        return static_cast<SimdLevel>(level);
    int unchosen = kUnchosen;
    // Stores only while the level is still unchosen, so a setSimdLevel() from another thread in
    // the meantime is not overwritten; the load after it returns whichever level won.
    gLevel.compare_exchange_strong(unchosen, static_cast<int>(defaultSimdLevel()), std::memory_order_relaxed);
    return static_cast<SimdLevel>(gLevel.load(std::memory_order_relaxed));
}

void setSimdLevel(SimdLevel level) { gLevel.store(static_cast<int>(level), std::memory_order_relaxed); }

const char* simdLevelName(SimdLevel level) { return namesOf(level).test; }

std::string simdLevelMissing(SimdLevel level)
{
    const auto& levels = availableSimdLevels();
    if (std::find(levels.begin(), levels.end(), level) != levels.end())
        return {};
    return std::string(namesOf(level).title) + (builtIn(level) ? " not available on this processor" : " not in this build");
}

SimdLevel chooseSimdLevel(std::string_view asked, const std::vector<SimdLevel>& available, std::string& complaint)
{
    complaint.clear();
    // Needs a list that is not empty and is sorted lowest first.
    const SimdLevel best = available.back();
    if (asked.empty())
        return best;
    const auto named = std::find_if(std::begin(kEverySimdLevel), std::end(kEverySimdLevel),
                                    [&](SimdLevel level) { return sameName(asked, namesOf(level).variable); });
    const std::string variable = "SORAFUMI_SIMD_LEVEL=" + std::string(asked);
    if (named == std::end(kEverySimdLevel)) {
        complaint = variable + " names no level (scalar, sse2, avx2, avx512); " + namesOf(best).variable + " is used";
        return best;
    }
    if (std::find(available.begin(), available.end(), *named) == available.end()) {
        // With "avx512" asked, compiled in, but a list ending at AVX2, this reads
        // "SORAFUMI_SIMD_LEVEL=avx512 is above what this processor runs; avx2 is used".
        complaint = variable + " is above what this " + (builtIn(*named) ? "processor" : "build") + " runs; " +
                    namesOf(best).variable + " is used";
        return best;
    }
    return *named;
}
