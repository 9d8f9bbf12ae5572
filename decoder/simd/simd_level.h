// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Which compilation of the SIMD kernels runs (region.h): the best one that
// this build holds and this processor can run (AVX-512, AVX2, SSE2, then
// the scalar one), or a lower one that the environment variable
// SORAFUMI_SIMD_LEVEL names (scalar, sse2, avx2 or avx512), for tests and
// for comparisons; a test or benchmark may pick another. All of them give
// the same bytes.

#include <string>
#include <string_view>
#include <vector>

enum class SimdLevel { Scalar, SSE2, AVX2, AVX512 };

// Every level there is, lowest first, whether this build holds it or not.
inline constexpr SimdLevel kEverySimdLevel[] = {SimdLevel::Scalar, SimdLevel::SSE2, SimdLevel::AVX2,
                                                SimdLevel::AVX512};

// The levels that this build holds and this processor runs, lowest first.
const std::vector<SimdLevel>& availableSimdLevels();
// The level that the process starts with: SORAFUMI_SIMD_LEVEL's, else the
// best of availableSimdLevels(). A value that names no level, or one that
// does not run here, is refused with a line on standard error the first
// time the level is asked for.
SimdLevel defaultSimdLevel();
// The level in use: defaultSimdLevel() until setSimdLevel() picks another.
SimdLevel simdLevel();
// Picks a level from availableSimdLevels() for every kernel of the process
// (of this copy of the library: a loaded module keeps its own).
void setSimdLevel(SimdLevel level);
// "Scalar", "SSE2", "AVX2", "AVX512" (names of tests and benchmarks).
const char* simdLevelName(SimdLevel level);
// Why `level` does not run here ("AVX-512 not available on this
// processor", "AVX2 not in this build"); empty where it runs.
std::string simdLevelMissing(SimdLevel level);

// The level that SORAFUMI_SIMD_LEVEL=`asked` gives where the `available`
// levels run: the one it names, the best available where it names a higher
// one or none at all (a `complaint` then says so), the best one too where
// it is empty.
SimdLevel chooseSimdLevel(std::string_view asked, const std::vector<SimdLevel>& available, std::string& complaint);
