// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Bulk scans for the few bytes that matter to the file passes: a block of
// bytes at a time, each block reduced to a bit mask (bit i for byte i) that
// tells which bytes are a given value or have their top bit set. Blocks are
// 32 bytes with AVX2, 16 with SSE2; the scalar compilation builds the masks
// of 16 bytes a byte at a time.
//
// Only for the passes: include it inside their instruction-set region
// (isa_region.h). Its code has internal linkage, one copy per compilation.

#include "decoder/byte_source.h"

#include <cstddef>
#include <cstring>

namespace byte_scan {
namespace {

#if defined(SORAFUMI_ISA_AVX2)

inline constexpr std::ptrdiff_t kBlockBytes = 32;

class Block {
public:
    explicit Block(const byte* p) : v_(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p))) {}

    unsigned equal(byte value) const
    {
        return static_cast<unsigned>(
            _mm256_movemask_epi8(_mm256_cmpeq_epi8(v_, _mm256_set1_epi8(static_cast<char>(value)))));
    }
    unsigned topBitSet() const { return static_cast<unsigned>(_mm256_movemask_epi8(v_)); }
    // The bytes whose bit `Bit` (0..7) is set.
    template <int Bit>
    unsigned bitSet() const
    {
        // Within a 16-bit lane, a shift left by less than eight brings each
        // byte's own bit Bit to that byte's top.
        return static_cast<unsigned>(_mm256_movemask_epi8(_mm256_slli_epi16(v_, 7 - Bit)));
    }
    void storeTo(byte* o) const { _mm256_storeu_si256(reinterpret_cast<__m256i*>(o), v_); }

private:
    __m256i v_;
};

#elif defined(SORAFUMI_ISA_SSE2)

inline constexpr std::ptrdiff_t kBlockBytes = 16;

class Block {
public:
    explicit Block(const byte* p) : v_(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))) {}

    unsigned equal(byte value) const
    {
        return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v_, _mm_set1_epi8(static_cast<char>(value)))));
    }
    unsigned topBitSet() const { return static_cast<unsigned>(_mm_movemask_epi8(v_)); }
    // The bytes whose bit `Bit` (0..7) is set.
    template <int Bit>
    unsigned bitSet() const
    {
        // Within a 16-bit lane, a shift left by less than eight brings each
        // byte's own bit Bit to that byte's top.
        return static_cast<unsigned>(_mm_movemask_epi8(_mm_slli_epi16(v_, 7 - Bit)));
    }
    void storeTo(byte* o) const { _mm_storeu_si128(reinterpret_cast<__m128i*>(o), v_); }

private:
    __m128i v_;
};

#else

inline constexpr std::ptrdiff_t kBlockBytes = 16;

class Block {
public:
    explicit Block(const byte* p) { std::memcpy(bytes_, p, sizeof bytes_); }

    unsigned equal(byte value) const
    {
        unsigned mask = 0;
        for (int i = 0; i < kBlockBytes; ++i)
            mask |= static_cast<unsigned>(bytes_[i] == value) << i;
        return mask;
    }
    unsigned topBitSet() const
    {
        unsigned mask = 0;
        for (int i = 0; i < kBlockBytes; ++i)
            mask |= static_cast<unsigned>(bytes_[i] >> 7) << i;
        return mask;
    }
    template <int Bit>
    unsigned bitSet() const
    {
        unsigned mask = 0;
        for (int i = 0; i < kBlockBytes; ++i)
            mask |= static_cast<unsigned>((bytes_[i] >> Bit) & 1) << i;
        return mask;
    }
    void storeTo(byte* o) const { std::memcpy(o, bytes_, sizeof bytes_); }

private:
    byte bytes_[kBlockBytes];
};

#endif

// The bits of the bytes at even offsets of a block: the first bytes of the
// block's pairs.
inline constexpr unsigned kPairFirsts = 0x55555555u >> (32 - kBlockBytes);

// The offset of the lowest set bit of a non-zero mask.
inline int lowestBit(unsigned mask) { return __builtin_ctz(mask); }

// The first byte equal to `value` in [p, end), or `end`. Looks at the first
// block itself, which is where a near byte is found without a call; the C
// library's memchr, with wider steps, takes a longer distance.
inline const byte* find(const byte* p, const byte* end, byte value)
{
    if (end - p >= kBlockBytes) {
        if (const unsigned hits = Block(p).equal(value))
            return p + lowestBit(hits);
        p += kBlockBytes;
    }
    const void* hit = std::memchr(p, value, static_cast<std::size_t>(end - p));
    return hit ? static_cast<const byte*>(hit) : end;
}

// The first byte in [p, end) that is one of `Values`, or `end`.
template <byte... Values>
inline const byte* findAny(const byte* p, const byte* end)
{
    for (; end - p >= kBlockBytes; p += kBlockBytes) {
        const Block block(p);
        if (const unsigned hits = (block.equal(Values) | ...))
            return p + lowestBit(hits);
    }
    while (p < end && !((*p == Values) || ...))
        ++p;
    return p;
}

// Whether any byte in [p, end) has its top bit set.
inline bool anyTopBitSet(const byte* p, const byte* end)
{
    for (; end - p >= 4 * kBlockBytes; p += 4 * kBlockBytes)
        if (Block(p).topBitSet() | Block(p + kBlockBytes).topBitSet() | Block(p + 2 * kBlockBytes).topBitSet() |
            Block(p + 3 * kBlockBytes).topBitSet())
            return true;
    for (; p < end; ++p)
        if (*p & 0x80)
            return true;
    return false;
}

// Copies [p, end) to `o` up to the first byte that is one of `Values`;
// returns where that byte is, or `end`, and advances `o` past what was
// copied. Stores a whole block at a time, so `o` needs room for kBlockBytes
// more bytes than are copied.
template <byte... Values>
inline const byte* copyUntilAny(const byte* p, const byte* end, byte*& o)
{
    for (; end - p >= kBlockBytes; p += kBlockBytes, o += kBlockBytes) {
        const Block block(p);
        block.storeTo(o);
        if (const unsigned hits = (block.equal(Values) | ...)) {
            const int n = lowestBit(hits);
            o += n;
            return p + n;
        }
    }
    while (p < end && !((*p == Values) || ...))
        *o++ = *p++;
    return p;
}

// copyUntilAny for one value.
template <byte Value>
inline const byte* copyUntil(const byte* p, const byte* end, byte*& o)
{
    return copyUntilAny<Value>(p, end, o);
}

}  // namespace
}  // namespace byte_scan
