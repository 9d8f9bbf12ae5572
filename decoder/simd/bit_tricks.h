// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Tricks on the bits of a 64-bit word, for the kernels' masks (bit i for
// byte i of a block or window) and for eight bytes taken as a word
// (little-endian: the first byte lowest). Plain integer code that any
// compilation may include: internal linkage, one copy per file.

#include <cstdint>

namespace bits {
namespace {

// The bits at even places: the first bytes of the pairs of a window.
inline constexpr std::uint64_t kEvenBits = 0x5555555555555555ull;

// Where pairs begin in the runs of set bits of `runs`, when a pair begins at
// the first bit of each run and takes two: the bits at an even distance from
// the start of their run. With `firstTaken`, the word's first bit is the
// second of a pair begun before the word, and the run there begins one bit
// on.
//
// A pair begins at a run's even places where the run begins at an even
// place, at its odd places where it begins at an odd one. Adding its first
// bit to each run that begins at an odd place sends a carry through it and
// clears it, which leaves the runs that begin at even places to tell the
// two apart: a bit after a run's bit is the second of a pair where its
// parity and that run's agree.
inline constexpr std::uint64_t pairStarts(std::uint64_t runs, bool firstTaken = false)
{
    const std::uint64_t taken = firstTaken ? 1 : 0;
    const std::uint64_t bits = runs & ~taken;
    const std::uint64_t afterBit = bits << 1 | taken;
    const std::uint64_t oddRunStarts = bits & ~kEvenBits & ~afterBit;
    const std::uint64_t evenRuns = oddRunStarts + bits;
    const std::uint64_t seconds = (kEvenBits ^ evenRuns << 1) & afterBit;
    return bits & ~seconds;
}

// The number of bits set, in a few word operations: without a population
// count instruction in the baseline, the compiler's builtin is a call.
inline constexpr std::uint64_t bitCount(std::uint64_t x)
{
    x -= (x >> 1) & 0x5555555555555555ull;
    x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return (x * 0x0101010101010101ull) >> 56;
}

inline constexpr std::uint64_t kByteOnes = 0x0101010101010101ull;
inline constexpr std::uint64_t kByteTops = 0x8080808080808080ull;

// Whether a byte of the word is `value`. (A byte that becomes zero borrows
// from none below it, so the first zero byte is told exactly.)
inline constexpr bool hasByte(std::uint64_t word, unsigned char value)
{
    const std::uint64_t zeroAtValue = word ^ (value * kByteOnes);
    return ((zeroAtValue - kByteOnes) & ~zeroAtValue & kByteTops) != 0;
}

// Each byte of the word that equals the one of `other` at its place as
// 0xFF, the others as 0: of each byte of their difference, the seven low
// bits added to 0x7F carry into the top bit unless they are all clear, and
// no byte carries into the next.
inline constexpr std::uint64_t equalBytes(std::uint64_t word, std::uint64_t other)
{
    const std::uint64_t difference = word ^ other;
    const std::uint64_t nonZero = ((difference & ~kByteTops) + ~kByteTops) | difference;
    return ((~nonZero & kByteTops) >> 7) * 0xFF;
}

// The top bits of the word's eight bytes, byte i's as bit i: the multiplier
// puts each byte's bit at its own place of the top byte, and no two of its
// products meet.
inline constexpr unsigned topBitsOfBytes(std::uint64_t word)
{
    return static_cast<unsigned>((((word & kByteTops) >> 7) * 0x0102040810204080ull) >> 56);
}

// Whether a byte of the word is below `limit` (at most 0x80) or has its top
// bit set: no borrow comes out of a byte that is neither.
inline constexpr bool hasByteBelowOrTop(std::uint64_t word, unsigned char limit)
{
    return (((word - limit * kByteOnes) | word) & kByteTops) != 0;
}

}  // namespace
}  // namespace bits
