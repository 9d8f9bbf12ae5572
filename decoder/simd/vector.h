// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// The vector of the level being compiled (region.h), on which the kernels
// are written once: 32 bytes with AVX2 (also in the AVX-512 compilation,
// whose 64-byte windows are kernels of their own), 16 with SSE2, and in the
// scalar compilation 16 bytes in two words (bit_tricks.h). `Bytes`
// reads a vector as 8-bit lanes, `Words` as 16-bit lanes, each word's low
// byte first; a comparison gives a lane of all ones where it holds and of
// zeros elsewhere, and the 16-bit comparisons are of signed lanes.
//
// Only inside a level's region: its code has internal linkage, one copy per
// compilation.

#include "decoder/byte_source.h"
#include "decoder/simd/bit_tricks.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace simd {
namespace {

// The primitives of the level, on its register.
namespace lanes {

#if defined(SORAFUMI_ISA_AVX2)

// False in the scalar compilation, whose kernels that would only repeat a
// table's lookup lane by lane leave the work to the table.
inline constexpr bool kVectors = true;
inline constexpr std::ptrdiff_t kBytes = 32;
using Register = __m256i;

inline Register load(const byte* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
inline void store(byte* o, Register v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(o), v); }
inline Register splat8(byte x) { return _mm256_set1_epi8(static_cast<char>(x)); }
inline Register splat16(std::uint16_t x) { return _mm256_set1_epi16(static_cast<short>(x)); }
inline Register bitAnd(Register a, Register b) { return _mm256_and_si256(a, b); }
inline Register bitOr(Register a, Register b) { return _mm256_or_si256(a, b); }
inline Register andNot(Register a, Register b) { return _mm256_andnot_si256(b, a); }
inline Register equal8(Register a, Register b) { return _mm256_cmpeq_epi8(a, b); }
inline Register sub8(Register a, Register b) { return _mm256_sub_epi8(a, b); }
inline Register minU8(Register a, Register b) { return _mm256_min_epu8(a, b); }
inline unsigned topBits8(Register v) { return static_cast<unsigned>(_mm256_movemask_epi8(v)); }
inline Register equal16(Register a, Register b) { return _mm256_cmpeq_epi16(a, b); }
inline Register greater16(Register a, Register b) { return _mm256_cmpgt_epi16(a, b); }
inline Register add16(Register a, Register b) { return _mm256_add_epi16(a, b); }
template <int N>
inline Register shiftLeft16(Register v)
{
    return _mm256_slli_epi16(v, N);
}
template <int N>
inline Register shiftRight16(Register v)
{
    return _mm256_srli_epi16(v, N);
}
inline Register select(Register mask, Register ifSet, Register ifClear) { return _mm256_blendv_epi8(ifClear, ifSet, mask); }

#elif defined(SORAFUMI_ISA_SSE2)

inline constexpr bool kVectors = true;
inline constexpr std::ptrdiff_t kBytes = 16;
using Register = __m128i;

inline Register load(const byte* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void store(byte* o, Register v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(o), v); }
inline Register splat8(byte x) { return _mm_set1_epi8(static_cast<char>(x)); }
inline Register splat16(std::uint16_t x) { return _mm_set1_epi16(static_cast<short>(x)); }
inline Register bitAnd(Register a, Register b) { return _mm_and_si128(a, b); }
inline Register bitOr(Register a, Register b) { return _mm_or_si128(a, b); }
inline Register andNot(Register a, Register b) { return _mm_andnot_si128(b, a); }
inline Register equal8(Register a, Register b) { return _mm_cmpeq_epi8(a, b); }
inline Register sub8(Register a, Register b) { return _mm_sub_epi8(a, b); }
inline Register minU8(Register a, Register b) { return _mm_min_epu8(a, b); }
inline unsigned topBits8(Register v) { return static_cast<unsigned>(_mm_movemask_epi8(v)); }
inline Register equal16(Register a, Register b) { return _mm_cmpeq_epi16(a, b); }
inline Register greater16(Register a, Register b) { return _mm_cmpgt_epi16(a, b); }
inline Register add16(Register a, Register b) { return _mm_add_epi16(a, b); }
template <int N>
inline Register shiftLeft16(Register v)
{
    return _mm_slli_epi16(v, N);
}
template <int N>
inline Register shiftRight16(Register v)
{
    return _mm_srli_epi16(v, N);
}
inline Register select(Register mask, Register ifSet, Register ifClear)
{
    return _mm_or_si128(_mm_and_si128(mask, ifSet), _mm_andnot_si128(mask, ifClear));
}

#else

inline constexpr bool kVectors = false;
inline constexpr std::ptrdiff_t kBytes = 16;
// Two words of eight lanes each, the first lanes in the first word; the
// scans' operations go a word at a time (bit_tricks.h), the others a lane at
// a time.
struct Register {
    std::uint64_t w[2];
};

// Each 8-bit or 16-bit lane of `a` and `b` through `f`.
template <class Lane, class F>
inline Register eachLane(Register a, Register b, F f)
{
    Lane x[kBytes / sizeof(Lane)], y[kBytes / sizeof(Lane)];
    std::memcpy(x, a.w, kBytes);
    std::memcpy(y, b.w, kBytes);
    for (std::size_t i = 0; i < kBytes / sizeof(Lane); ++i)
        x[i] = static_cast<Lane>(f(x[i], y[i]));
    Register r;
    std::memcpy(r.w, x, kBytes);
    return r;
}
inline constexpr std::uint64_t kWordOnes = 0x0001000100010001ull;
inline constexpr unsigned kAllOnes = 0xFFFF;

inline Register load(const byte* p)
{
    Register r;
    std::memcpy(r.w, p, kBytes);
    return r;
}
inline void store(byte* o, Register v) { std::memcpy(o, v.w, kBytes); }
inline Register splat8(byte x) { return {{x * bits::kByteOnes, x * bits::kByteOnes}}; }
inline Register splat16(std::uint16_t x) { return {{x * kWordOnes, x * kWordOnes}}; }
inline Register bitAnd(Register a, Register b) { return {{a.w[0] & b.w[0], a.w[1] & b.w[1]}}; }
inline Register bitOr(Register a, Register b) { return {{a.w[0] | b.w[0], a.w[1] | b.w[1]}}; }
inline Register andNot(Register a, Register b) { return {{a.w[0] & ~b.w[0], a.w[1] & ~b.w[1]}}; }
inline Register equal8(Register a, Register b)
{
    return {{bits::equalBytes(a.w[0], b.w[0]), bits::equalBytes(a.w[1], b.w[1])}};
}
inline Register sub8(Register a, Register b) { return eachLane<byte>(a, b, [](unsigned x, unsigned y) { return x - y; }); }
inline Register minU8(Register a, Register b)
{
    return eachLane<byte>(a, b, [](unsigned x, unsigned y) { return x < y ? x : y; });
}
inline unsigned topBits8(Register v) { return bits::topBitsOfBytes(v.w[0]) | bits::topBitsOfBytes(v.w[1]) << 8; }
inline Register equal16(Register a, Register b)
{
    return eachLane<std::uint16_t>(a, b, [](unsigned x, unsigned y) { return x == y ? kAllOnes : 0; });
}
inline Register greater16(Register a, Register b)
{
    return eachLane<std::uint16_t>(a, b, [](std::uint16_t x, std::uint16_t y) {
        return static_cast<std::int16_t>(x) > static_cast<std::int16_t>(y) ? kAllOnes : 0;
    });
}
inline Register add16(Register a, Register b)
{
    return eachLane<std::uint16_t>(a, b, [](unsigned x, unsigned y) { return x + y; });
}
// A shift of the whole word, less the bits that it moves into the next lane.
template <int N>
inline Register shiftLeft16(Register v)
{
    constexpr std::uint64_t kKept = static_cast<std::uint16_t>(kAllOnes << N) * kWordOnes;
    return {{v.w[0] << N & kKept, v.w[1] << N & kKept}};
}
template <int N>
inline Register shiftRight16(Register v)
{
    constexpr std::uint64_t kKept = (kAllOnes >> N) * kWordOnes;
    return {{v.w[0] >> N & kKept, v.w[1] >> N & kKept}};
}
inline Register select(Register mask, Register ifSet, Register ifClear)
{
    return bitOr(bitAnd(ifSet, mask), andNot(ifClear, mask));
}

#endif

}  // namespace lanes

using lanes::kVectors;
// The bytes of a vector, which is also the block of the scans (byte_scan.h).
inline constexpr std::ptrdiff_t kVectorBytes = lanes::kBytes;

class Words;

class Bytes {
public:
    explicit Bytes(lanes::Register v) : v_(v) {}
    static Bytes load(const byte* p) { return Bytes(lanes::load(p)); }
    static Bytes splat(byte x) { return Bytes(lanes::splat8(x)); }
    void store(byte* o) const { lanes::store(o, v_); }
    lanes::Register reg() const { return v_; }

    Bytes operator==(Bytes other) const { return Bytes(lanes::equal8(v_, other.v_)); }
    Bytes operator==(byte x) const { return *this == splat(x); }
    Bytes operator|(Bytes other) const { return Bytes(lanes::bitOr(v_, other.v_)); }
    Bytes operator&(Bytes other) const { return Bytes(lanes::bitAnd(v_, other.v_)); }
    // These lanes' bits without those of `other`.
    Bytes andNot(Bytes other) const { return Bytes(lanes::andNot(v_, other.v_)); }
    // The lanes within lo..hi: x - lo, wrapped, is at most hi - lo.
    Bytes within(byte lo, byte hi) const
    {
        const lanes::Register offset = lanes::sub8(v_, lanes::splat8(lo));
        return Bytes(lanes::equal8(lanes::minU8(offset, lanes::splat8(static_cast<byte>(hi - lo))), offset));
    }

    // Bit i for lane i: its top bit.
    unsigned topBits() const { return lanes::topBits8(v_); }
    // Bit i for lane i: its bit `Bit` (0..7).
    template <int Bit>
    unsigned bitSet() const
    {
        // Within a 16-bit lane, a shift left by less than eight brings each
        // byte's own bit Bit to that byte's top.
        return lanes::topBits8(lanes::shiftLeft16<7 - Bit>(v_));
    }

private:
    lanes::Register v_;
};

class Words {
public:
    explicit Words(lanes::Register v) : v_(v) {}
    static Words load(const byte* p) { return Words(lanes::load(p)); }
    static Words splat(std::uint16_t x) { return Words(lanes::splat16(x)); }
    void store(byte* o) const { lanes::store(o, v_); }
    Bytes bytes() const { return Bytes(v_); }

    Words operator==(Words other) const { return Words(lanes::equal16(v_, other.v_)); }
    Words operator==(std::uint16_t x) const { return *this == splat(x); }
    Words operator>(Words other) const { return Words(lanes::greater16(v_, other.v_)); }
    Words operator>(std::uint16_t x) const { return *this > splat(x); }
    Words operator<(Words other) const { return other > *this; }
    Words operator<(std::uint16_t x) const { return *this < splat(x); }
    Words operator+(Words other) const { return Words(lanes::add16(v_, other.v_)); }
    Words operator|(Words other) const { return Words(lanes::bitOr(v_, other.v_)); }
    Words operator&(Words other) const { return Words(lanes::bitAnd(v_, other.v_)); }
    Words operator&(std::uint16_t x) const { return *this & splat(x); }
    // These lanes' bits without those of `other`.
    Words andNot(Words other) const { return Words(lanes::andNot(v_, other.v_)); }
    template <int N>
    Words shiftLeft() const
    {
        return Words(lanes::shiftLeft16<N>(v_));
    }
    template <int N>
    Words shiftRight() const
    {
        return Words(lanes::shiftRight16<N>(v_));
    }
    // `ifSet` in the lanes of `mask`, `ifClear` in the others.
    static Words select(Words mask, Words ifSet, Words ifClear)
    {
        return Words(lanes::select(mask.v_, ifSet.v_, ifClear.v_));
    }
    static Words select(Words mask, std::uint16_t ifSet, std::uint16_t ifClear)
    {
        return select(mask, splat(ifSet), splat(ifClear));
    }

private:
    lanes::Register v_;
};

}  // namespace
}  // namespace simd
