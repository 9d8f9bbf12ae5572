// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Decodes form data whose pairs are not converted (code SJIS) 64 bytes at a
// time without a branch per step. A window's soft line breaks ("=" CR LF)
// are squeezed out first, wherever they are, so that an escape with one
// between its digits has them beside it. Then each escape's byte is put in
// place of its percent sign from a lookup of both digits at once, "+"
// becomes a space, "=3D" an equals sign, and what the steps drop is
// squeezed out with a second compress, "&" widening to CR LF on the way.
//
// An equals sign looks at the two bytes after it as they are ("=3D", a
// soft line break), before anything is squeezed out.
//
// A window is decoded here only when no escape has a percent sign, equals
// sign, CR or LF among its digits once the soft line breaks are out (the
// steps pass over the last three there), and none is cut off by the
// window's end. Anything else leaves the window to the step-by-step
// decoding, which the caller runs over it.
//
// Only for the AVX-512 compilation of the passes (region.h); the others
// decode no window here.

#include "decoder/byte_source.h"
#include "decoder/simd/bit_tricks.h"

#include <array>
#include <cstdint>

namespace form_windows {
namespace {

// Bytes a window must have in view past its own 64, for the two bytes after
// each of its own.
inline constexpr std::ptrdiff_t kLookAhead = 2;
inline constexpr std::ptrdiff_t kWindowBytes = 64;

#if defined(SORAFUMI_ISA_AVX512)

// The value of each byte of `x` as a hex digit, from all 256 `values` in
// four registers.
inline __m512i hexValues(__m512i x, const __m512i values[4])
{
    const __m512i low = _mm512_permutex2var_epi8(values[0], x, values[1]);
    const __m512i high = _mm512_permutex2var_epi8(values[2], x, values[3]);
    return _mm512_mask_blend_epi8(_mm512_movepi8_mask(x), low, high);
}

// The 256 hex values of `hex` in four registers, for hexValues.
struct HexValueTable {
    __m512i values[4];
    explicit HexValueTable(const byte* hex)
    {
        for (int i = 0; i < 4; ++i)
            values[i] = _mm512_loadu_si512(hex + 64 * i);
    }
};

// The byte of an escape whose digits are the bytes of `high` and `low`:
// the high digit's value times 16 (the bits shifted over from the byte
// below masked off) plus the low one's.
inline __m512i escapedBytes(__m512i high, __m512i low, const HexValueTable& table)
{
    const __m512i sixteens = _mm512_and_si512(_mm512_slli_epi16(hexValues(high, table.values), 4),
                                              _mm512_set1_epi8(static_cast<char>(0xF0)));
    return _mm512_add_epi8(sixteens, hexValues(low, table.values));
}

inline std::uint64_t equal(__m512i v, char value) { return _mm512_cmpeq_epi8_mask(v, _mm512_set1_epi8(value)); }

// The bytes that cannot be an escape's digits here: what the steps pass
// over between digits (an equals sign, CR, LF) and a percent sign, which
// the masks would take for an escape of its own.
inline std::uint64_t notDigits(__m512i v)
{
    return equal(v, '%') | equal(v, '=') | equal(v, '\r') | equal(v, '\n');
}

// Stores the bytes of `lanes` (16-bit lanes: a byte, then CR LF's LF or
// nothing) that `keep` (two bits a lane) marks; returns the end.
inline byte* storeKept(__m512i lanes, std::uint64_t keep, byte* o)
{
    _mm512_storeu_si512(o, _mm512_maskz_compress_epi8(keep, lanes));
    return o + _mm_popcnt_u64(keep);
}

// Each byte of `v` moved `by` places down (the top bytes are of no meaning).
inline __m512i movedDown(__m512i v, int by)
{
    static constexpr auto kPlaces = [] {
        std::array<std::array<byte, 64>, 3> places{};
        for (int shift = 0; shift < 3; ++shift)
            for (int i = 0; i < 64; ++i)
                places[shift][i] = static_cast<byte>((i + shift) % 64);
        return places;
    }();
    // Masked, for the same reason as the extracts below.
    return _mm512_maskz_permutexvar_epi8(~0ull, _mm512_loadu_si512(kPlaces[by].data()), v);
}

// The last two set bits of `bits` (all of them when there are fewer).
inline std::uint64_t lastTwo(std::uint64_t bits)
{
    const auto count = static_cast<unsigned>(_mm_popcnt_u64(bits));
    return count < 2 ? bits : _pdep_u64(3ull << (count - 2), bits);
}

// A window with its soft line breaks squeezed out: the `count` bytes left,
// and where the escapes, plus signs, "=3D" and ampersands are among them.
struct Squeezed {
    __m512i bytes;
    unsigned count;
    std::uint64_t escapes, plusSigns, escapedEquals, ampersands;
};

// Writes the decoded bytes of a squeezed window at `o` and moves `o` past
// them.
inline void writeDecoded(const Squeezed& s, const HexValueTable& hexValueTable, byte*& o)
{
    // Each escape's byte where its percent sign is.
    const __m512i escaped = escapedBytes(movedDown(s.bytes, 1), movedDown(s.bytes, 2), hexValueTable);
    __m512i decoded = _mm512_mask_mov_epi8(s.bytes, s.escapes, escaped);
    decoded = _mm512_mask_mov_epi8(decoded, s.plusSigns, _mm512_set1_epi8(' '));
    const std::uint64_t threeByteSteps = s.escapes | s.escapedEquals;
    const std::uint64_t kept = _bzhi_u64(~0ull, s.count) & ~(threeByteSteps << 1 | threeByteSteps << 2);
    const std::uint64_t ampersands = s.ampersands & kept;

    // Two bytes a lane, so that "&" can become CR LF. (The halves are taken
    // with masked extracts: GCC 12 warns of the undefined register that the
    // unmasked forms start from.)
    const __m512i ampersandLane = _mm512_set1_epi16(0x0A0D);  // CR, then LF
    const __m512i lowLanes = _mm512_mask_mov_epi16(_mm512_cvtepu8_epi16(_mm512_maskz_extracti64x4_epi64(0xF, decoded, 0)),
                                                   static_cast<__mmask32>(ampersands), ampersandLane);
    const __m512i highLanes =
        _mm512_mask_mov_epi16(_mm512_cvtepu8_epi16(_mm512_maskz_extracti64x4_epi64(0xF, decoded, 1)),
                              static_cast<__mmask32>(ampersands >> 32), ampersandLane);
    auto laneKeep = [](std::uint64_t bytes, std::uint64_t widened) {
        return _pdep_u64(bytes, bits::kEvenBits) | _pdep_u64(widened, ~bits::kEvenBits);
    };
    o = storeKept(lowLanes, laneKeep(kept & 0xFFFFFFFF, ampersands & 0xFFFFFFFF), o);
    o = storeKept(highLanes, laneKeep(kept >> 32, ampersands >> 32), o);
}

// Decodes whole windows from `p` while kWindowBytes + kLookAhead bytes are
// in view, up to the first window that it leaves to the caller; returns
// where it stopped. `hex` is the value of each byte as a hex digit. `o`
// needs room for two bytes more a window byte (CR LF for each) than the
// bytes decoded could make.
inline const byte* decode(const byte* p, const byte* end, byte*& o, const byte* hex)
{
    const HexValueTable hexValueTable(hex);
    while (end - p >= kWindowBytes + kLookAhead) {
        const __m512i v = _mm512_loadu_si512(p);
        const __m512i next = _mm512_loadu_si512(p + 1);
        const __m512i afterNext = _mm512_loadu_si512(p + 2);
        const std::uint64_t percent = equal(v, '%'), equals = equal(v, '=');
        const std::uint64_t softBreaks = equals & equal(next, '\r') & equal(afterNext, '\n');
        const std::uint64_t plainEquals = equals & ~softBreaks;
        const std::uint64_t escapedEquals = plainEquals & equal(next, '3') & equal(afterNext, 'D');

        // The window ends before a soft line break or other equals sign in
        // its last two bytes, whose bytes after it are not all in view, and
        // before an escape with fewer than two bytes after it once the soft
        // line breaks are out.
        const std::uint64_t late = (softBreaks | plainEquals) & (~0ull << 62);
        const std::uint64_t softBytes = softBreaks << 1 | softBreaks << 2 | softBreaks;
        const std::uint64_t left = _bzhi_u64(~softBytes, static_cast<unsigned>(_tzcnt_u64(late)));
        const std::uint64_t lateEscapes = percent & lastTwo(left);
        const unsigned length = static_cast<unsigned>(_tzcnt_u64(late | lateEscapes));
        const std::uint64_t held = _bzhi_u64(~0ull, length);
        const std::uint64_t kept = left & held;
        if (length == 0)
            return p;

        const Squeezed squeezed{_mm512_maskz_compress_epi8(kept, v), static_cast<unsigned>(_mm_popcnt_u64(kept)),
                                _pext_u64(percent, kept), _pext_u64(equal(v, '+'), kept),
                                _pext_u64(escapedEquals, kept), _pext_u64(equal(v, '&'), kept)};
        // Escapes whose two digits are in the window.
        const std::uint64_t wholeEscapes = _bzhi_u64(~0ull, squeezed.count >= 2 ? squeezed.count - 2 : 0);
        const std::uint64_t digitsOfEscapes =
            notDigits(movedDown(squeezed.bytes, 1)) | notDigits(movedDown(squeezed.bytes, 2));
        if (squeezed.escapes & (digitsOfEscapes | ~wholeEscapes))
            return p;
        writeDecoded(squeezed, hexValueTable, o);
        p += length;
    }
    return p;
}

#else

inline const byte* decode(const byte* p, const byte*, byte*&, const byte*) { return p; }

#endif

}  // namespace
}  // namespace form_windows
