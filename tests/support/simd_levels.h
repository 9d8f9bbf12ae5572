// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Suites parameterised by SIMD level: every level is instantiated, and a
// level that this build or processor lacks is skipped with its reason
// ("AVX-512 not available on this processor"), so that no level goes
// untested without a word. Each test runs at its level and leaves the
// process at its default level again.

#include "decoder/simd/simd_level.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

inline void PrintTo(SimdLevel level, std::ostream* out) { *out << simdLevelName(level); }

// In SetUp (or the test itself): skips the test when `level` does not run
// here, else runs what follows at `level`.
#define SORAFUMI_RUN_AT_SIMD_LEVEL(level)                         \
    do {                                                          \
        const std::string missingLevel = simdLevelMissing(level); \
        if (!missingLevel.empty())                                \
            GTEST_SKIP() << missingLevel;                         \
        setSimdLevel(level);                                      \
    } while (false)

inline auto everySimdLevel() { return ::testing::ValuesIn(kEverySimdLevel); }

// The name of a suite's case: its level.
inline std::string simdLevelCaseName(const ::testing::TestParamInfo<SimdLevel>& info)
{
    return simdLevelName(info.param);
}

// A test at each level.
class AtSimdLevel : public ::testing::TestWithParam<SimdLevel> {
protected:
    void SetUp() override { SORAFUMI_RUN_AT_SIMD_LEVEL(GetParam()); }
    void TearDown() override { setSimdLevel(defaultSimdLevel()); }
};
