// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Bulk scans for the few bytes that matter to the file passes: a block of
// bytes at a time (a vector of the level, vector.h), each block reduced to a
// bit mask (bit i for byte i) that tells which bytes are a given value or
// have their top bit set.
//
// Only for the passes: include it inside their level's region (region.h).
// Its code has internal linkage, one copy per compilation.

#include "decoder/byte_source.h"
#include "decoder/simd/vector.h"

#include <cstddef>
#include <cstring>

namespace byte_scan {
namespace {

inline constexpr std::ptrdiff_t kBlockBytes = simd::kVectorBytes;

class Block {
public:
    explicit Block(const byte* p) : v_(simd::Bytes::load(p)) {}

    unsigned equal(byte value) const { return (v_ == value).topBits(); }
    unsigned topBitSet() const { return v_.topBits(); }
    // The bytes whose bit `Bit` (0..7) is set.
    template <int Bit>
    unsigned bitSet() const
    {
        return v_.bitSet<Bit>();
    }
    void storeTo(byte* o) const { v_.store(o); }

private:
    simd::Bytes v_;
};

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
