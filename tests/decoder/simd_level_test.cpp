// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// The level that SORAFUMI_SIMD_LEVEL picks: the one it names where that
// runs, else the best that runs, with a line that says why; and every
// level either runs here or says why not.

#include "decoder/simd/simd_level.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Whether this build holds the AVX-512 kernels, which the messages tell
// from a processor without AVX-512.
#if defined(SORAFUMI_HAVE_AVX512)
constexpr const char* kAvx512Lacks = "processor";
#else
constexpr const char* kAvx512Lacks = "build";
#endif

TEST(SimdLevelOfTheEnvironment, IsTheOneNamedWhereItRunsElseTheBest)
{
    const std::vector<SimdLevel> upToAvx2 = {SimdLevel::Scalar, SimdLevel::SSE2, SimdLevel::AVX2};
    const struct {
        const char* asked;
        SimdLevel level;
        std::string complaint;
    } cases[] = {
        {"", SimdLevel::AVX2, ""},
        {"scalar", SimdLevel::Scalar, ""},
        {"sse2", SimdLevel::SSE2, ""},
        {"AVX2", SimdLevel::AVX2, ""},
        {"avx512", SimdLevel::AVX2,
         std::string("SORAFUMI_SIMD_LEVEL=avx512 is above what this ") + kAvx512Lacks + " runs; avx2 is used"},
        {"neon", SimdLevel::AVX2, "SORAFUMI_SIMD_LEVEL=neon names no level (scalar, sse2, avx2, avx512); avx2 is used"},
        {"avx", SimdLevel::AVX2, "SORAFUMI_SIMD_LEVEL=avx names no level (scalar, sse2, avx2, avx512); avx2 is used"},
    };
    for (const auto& c : cases) {
        std::string complaint = "left over";
        EXPECT_EQ(chooseSimdLevel(c.asked, upToAvx2, complaint), c.level) << c.asked;
        EXPECT_EQ(complaint, c.complaint) << c.asked;
    }
}

TEST(SimdLevelOfTheEnvironment, IsTheScalarOneWhereNothingElseRuns)
{
    std::string complaint;
    EXPECT_EQ(chooseSimdLevel("avx2", {SimdLevel::Scalar}, complaint), SimdLevel::Scalar);
    EXPECT_NE(complaint.find("; scalar is used"), std::string::npos) << complaint;
}

TEST(SimdLevels, EachRunsHereOrSaysWhyNot)
{
    const std::vector<SimdLevel>& available = availableSimdLevels();
    EXPECT_EQ(available.front(), SimdLevel::Scalar);
    for (const SimdLevel level : kEverySimdLevel) {
        const bool runs = std::find(available.begin(), available.end(), level) != available.end();
        EXPECT_EQ(simdLevelMissing(level).empty(), runs) << simdLevelName(level);
    }
    const std::string why = simdLevelMissing(SimdLevel::AVX512);
    const std::string lacking =
        kAvx512Lacks == std::string("build") ? "AVX-512 not in this build" : "AVX-512 not available on this processor";
    EXPECT_TRUE(why.empty() || why == lacking) << why;
}

}  // namespace
