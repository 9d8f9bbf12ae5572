// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// A small, fast pseudo-random generator (xorshift64*) for generated inputs:
// the same seed gives the same bytes on every machine and every run.

#include <cstdint>

class SeededRandom {
public:
    explicit SeededRandom(std::uint64_t seed) : state_(mix(seed)) {}

    std::uint64_t next()
    {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return state_ * 0x2545F4914F6CDD1DULL;
    }

    // A number in 0..n-1 (n > 0), by multiplying instead of dividing.
    unsigned below(unsigned n)
    {
        return static_cast<unsigned>(((next() >> 32) * static_cast<std::uint64_t>(n)) >> 32);
    }

    // A number in lo..hi, both included.
    unsigned between(unsigned lo, unsigned hi) { return lo + below(hi - lo + 1); }

    bool percent(unsigned chance) { return below(100) < chance; }

private:
    // splitmix64 of the seed, so that small seeds still give a well-mixed,
    // never-zero state.
    static std::uint64_t mix(std::uint64_t x)
    {
        x += 0x9E3779B97F4A7C15ULL;
        x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
        x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
        x ^= x >> 31;
        return x ? x : 1;
    }

    std::uint64_t state_;
};
