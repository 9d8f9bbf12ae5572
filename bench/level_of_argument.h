// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// A benchmark that runs at the SIMD level named by its argument: the level
// is set for the benchmark's lifetime (and the run labelled with its name),
// and the default level is set again after it. Where this build or processor
// has no such level, the run is skipped.

#include "decoder/simd/simd_level.h"

#include <benchmark/benchmark.h>

#include <algorithm>

class LevelOfArgument {
public:
    explicit LevelOfArgument(benchmark::State& state)
    {
        const auto level = static_cast<SimdLevel>(state.range(0));
        const auto& levels = availableSimdLevels();
        available_ = std::find(levels.begin(), levels.end(), level) != levels.end();
        if (!available_) {
            state.SkipWithError("not available here");
            return;
        }
        state.SetLabel(simdLevelName(level));
        setSimdLevel(level);
    }
    ~LevelOfArgument()
    {
        if (available_)
            setSimdLevel(defaultSimdLevel());
    }
    LevelOfArgument(const LevelOfArgument&) = delete;
    LevelOfArgument& operator=(const LevelOfArgument&) = delete;

    bool available() const { return available_; }

private:
    bool available_ = false;
};
