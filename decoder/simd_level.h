// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Which compilation of the passes runs: the best one that this build holds
// and this processor can run (AVX-512, AVX2, SSE2, then the scalar one), unless
// a test or benchmark picks another. All of them give the same bytes.

#include <vector>

enum class SimdLevel { Scalar, SSE2, AVX2, AVX512 };

// The levels that this build holds and this processor runs, lowest first.
const std::vector<SimdLevel>& availableSimdLevels();
SimdLevel simdLevel();
// Picks a level from availableSimdLevels() for every decoder of the process.
void setSimdLevel(SimdLevel level);
const char* simdLevelName(SimdLevel level);

// Declares a pass in the namespace of each compilation.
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
