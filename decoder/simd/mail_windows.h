// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Decodes a mail 64 bytes at a time without a branch per segment: each
// window's escapes, soft line breaks and pairs are found as bit masks, and
// an output writes the window from them (ShiftJisPairs here; the UTF-8
// output in mail_utf8_windows.h). To Shift JIS, the pairs are converted in
// place as jisPairToSJIS converts them (the lead byte looked up, the trail
// byte by its arithmetic), and the escapes and soft line breaks squeezed
// out with one compress.
//
// A window is decoded here only when it holds nothing but
//  - text outside a segment, copied as it is;
//  - ESC $ B outside a segment, ESC ( B or ESC ( J where a pair of a
//    segment would begin, and "=" CR LF there (a soft line break);
//  - pairs that the output takes: to Shift JIS, those whose first byte is
//    a plain JIS row (jis_blocks::plainRow) or "=" not followed by CR LF.
// Anything else (an escape where a pair is, a stray ESC, a pair that the
// output does not take, such as a marker or control byte where a pair
// begins) leaves the window to the step-by-step decoding, which the caller
// runs over it. The caller takes Shift JIS windows only with the table of
// the standard rules (PairConversion::standard), which converts these rows
// as the arithmetic does.
//
// Only for the AVX-512 compilation of the passes (region.h); the others
// decode no window here.

#include "decoder/byte_source.h"
#include "decoder/code_rules.h"
#include "decoder/simd/bit_tricks.h"

#include <array>
#include <cstdint>

namespace mail_windows {
namespace {

// Bytes a window must have in view past its own 64, to tell an escape or a
// soft line break that begins in its last two bytes.
inline constexpr std::ptrdiff_t kLookAhead = 2;
inline constexpr std::ptrdiff_t kWindowBytes = 64;

#if defined(SORAFUMI_ISA_AVX512)

inline constexpr bool kAvailable = true;

// Bit i set when an odd number of bits at or below i are set in x.
inline std::uint64_t prefixXor(std::uint64_t x)
{
    const __m128i product = _mm_clmulepi64_si128(_mm_set_epi64x(0, static_cast<long long>(x)), _mm_set1_epi8(-1), 0);
    return static_cast<std::uint64_t>(_mm_cvtsi128_si64(product));
}

// The bytes of `v` equal to those of `value`.
inline std::uint64_t equal(__m512i v, __m512i value) { return _mm512_cmpeq_epi8_mask(v, value); }

// A vector of one byte that the compiler keeps in a register for the whole
// loop: it counts a broadcast as free to build again, and with this many
// constants it would rather build several of them again in every window.
inline __m512i held(char value)
{
    __m512i bytes = _mm512_set1_epi8(value);
    asm("" : "+v"(bytes));
    return bytes;
}

inline __m512i held(const byte* table)
{
    __m512i bytes = _mm512_loadu_si512(table);
    asm("" : "+v"(bytes));
    return bytes;
}

// The byte tables of the conversion: the lead byte of each 7-bit first byte
// (the row halved, from 0x81 for rows 0x21-0x5E and from 0xE0 for the
// rest), looked up among 128 in one permute; and beside each byte the place
// of the one before it, v's own or for the first byte the last of the
// window before (index 64 + 63 picks from the second operand).
inline constexpr auto kLeads = [] {
    std::array<byte, 128> leads{};
    for (int c = 0; c < 128; ++c)
        leads[c] = static_cast<byte>(c < 0x5F ? ((c - 0x1F) & 0xFF) / 2 + 0x80 : ((c - 0x5F) & 0xFF) / 2 + 0xE0);
    return leads;
}();
static_assert([] {
    for (int row = 0x21; row <= 0x7E; ++row) {
        byte sjis[2]{};
        rules::jisPairToSJIS(static_cast<byte>(row), 0x21, sjis);
        if (sjis[0] != kLeads[row])
            return false;
    }
    return true;
}(), "the looked-up lead bytes are jisPairToSJIS's");
inline constexpr auto kPrevious = [] {
    std::array<byte, 64> places{};
    places[0] = 127;
    for (int i = 1; i < 64; ++i)
        places[i] = static_cast<byte>(i - 1);
    return places;
}();

// The constants that find a window's escapes and soft line breaks, made
// once before the loop. (The constructor is written out so that it is
// compiled with the region's instructions.)
struct Constants {
    Constants()
        : escape(held(0x1B)), dollar(held('$')), letterB(held('B')), parenthesis(held('(')), letterJ(held('J')),
          equals(held('=')), cr(held('\r')), lf(held('\n'))
    {
    }
    __m512i escape, dollar, letterB, parenthesis, letterJ, equals, cr, lf;
};

// The three bytes from each set bit on.
inline std::uint64_t threeFrom(std::uint64_t starts) { return starts | starts << 1 | starts << 2; }

// A window whose segments and pairs are found, as an output writes it.
struct Window {
    const byte* p;              // its first byte
    __m512i v;                  // its bytes
    __m512i next;               // the bytes one place on
    __m512i before;             // the window before (zero before the first)
    std::uint64_t pairFirsts;   // the first bytes of pairs, also of one cut by the window's end
    std::uint64_t seconds;      // the second bytes, also one of a pair begun in the window before (bit 0)
    std::uint64_t kept;         // the bytes written: pairs and text, not escapes and soft line breaks
};

// The Shift JIS output of the windows.
class ShiftJisPairs {
public:
    // The bytes written for the pair cut by the last window's end, which
    // are taken back when the step-by-step decoding takes over at its first
    // byte.
    static int cutPairBytes() { return 1; }

    ShiftJisPairs()
        : lowestRow_(held(0x21)), rowSpan_(held(0x7C - 0x21)), singleByteMarker_(held(rules::kSingleByteMarker)),
          kanaMarker_(held(rules::kKanaMarker)), one_(held(1)), lowTrailEnd_(held(0x60)), oddHighStep_(held(0x20)),
          oddLowStep_(held(0x1F)), evenStep_(held(0x7E)), leadsLow_(held(kLeads.data())),
          leadsHigh_(held(kLeads.data() + 64)), previous_(held(kPrevious.data()))
    {
    }

    // The bytes of `v` that may begin a pair converted here: those of the
    // plain rows.
    std::uint64_t firstsTaken(__m512i v) const
    {
        return _mm512_cmple_epu8_mask(_mm512_sub_epi8(v, lowestRow_), rowSpan_) & ~equal(v, singleByteMarker_) &
               ~equal(v, kanaMarker_);
    }
    // Whether the window's pairs convert here, once firstsTaken() allows
    // their first bytes: they always do.
    static bool takes(const Window&) { return true; }

    // Writes the window at `o` (and up to 64 bytes of no meaning after it);
    // returns the end of what it wrote.
    byte* put(const Window& w, byte* o) const
    {
        const __m512i decoded = convertPairs(w);
        _mm512_storeu_si512(o, _mm512_maskz_compress_epi8(w.kept, decoded));
        return o + _mm_popcnt_u64(w.kept);
    }

private:
    // The Shift JIS bytes of the window's pairs in place of their JIS bytes;
    // the other bytes as they are. The last byte of the window before is the
    // first byte of a pair whose second byte is v's first.
    __m512i convertPairs(const Window& w) const
    {
        const __m512i v = w.v;
        const __m512i lead = _mm512_permutex2var_epi8(leadsLow_, v, leadsHigh_);
        const __m512i first = _mm512_permutex2var_epi8(v, previous_, w.before);
        const __mmask64 oddRow = _mm512_test_epi8_mask(first, one_);
        const __mmask64 lowTrail = _mm512_cmplt_epu8_mask(v, lowTrailEnd_);
        const __m512i oddStep = _mm512_mask_blend_epi8(lowTrail, oddHighStep_, oddLowStep_);
        const __m512i step = _mm512_mask_blend_epi8(oddRow, evenStep_, oddStep);
        const __m512i trail = _mm512_add_epi8(v, step);

        const __m512i withLeads = _mm512_mask_mov_epi8(v, w.pairFirsts, lead);
        return _mm512_mask_mov_epi8(withLeads, w.seconds, trail);
    }

    __m512i lowestRow_, rowSpan_, singleByteMarker_, kanaMarker_;
    __m512i one_, lowTrailEnd_, oddHighStep_, oddLowStep_, evenStep_;
    __m512i leadsLow_, leadsHigh_, previous_;
};

// What one window leaves to the next: a window may end inside a pair or an
// escape (or soft line break), and a segment opened in its last bytes
// begins in the next window.
struct Carry {
    bool inSegment = false;     // inside a segment before the window's first byte
    bool secondFirst = false;   // the first byte is a pair's second byte
    std::uint64_t tail = 0;     // the first bytes end an escape or soft line break
    bool tailOfOpen = false;    // ... and it is an ESC $ B
    std::uint64_t toggles = 0;  // where segments open in the first bytes

    // How many bytes back the step-by-step decoding takes over, so that it
    // begins with a whole pair or escape: the first byte of a cut pair, or
    // the first byte of a cut escape or soft line break.
    int back() const { return secondFirst ? 1 : tail == 1 ? 2 : tail == 3 ? 1 : 0; }
    // Whether a segment is open there: inside it before a cut pair, a close
    // or a soft line break, outside it before an ESC $ B.
    bool segmentOpenAtBack() const
    {
        if (secondFirst)
            return true;
        if (tail)
            return !tailOfOpen;
        return inSegment != ((toggles & 1) != 0);
    }
};

// Decodes whole windows from `p` into `pairs`' output while kWindowBytes +
// kLookAhead bytes are in view, up to the first window that it leaves to
// the caller; returns where it stopped. `inSegment` says whether `p` is
// inside a segment (and then at the start of a pair) and is kept up to
// date. `o` needs room for kWindowBytes bytes more than the bytes written.
//
// Windows are taken at a fixed stride, each independent of the one before
// but for a few bits of Carry, so that the processor works on several at
// once. Where it stops, it goes back to the last place where neither a pair
// nor an escape is cut (a pair cut by a window's end has only the bytes at
// its first byte's places written, Pairs::cutPairBytes).
template <class Pairs>
inline const byte* decode(const byte* p, const byte* end, byte*& output, bool& inSegment, Pairs& pairs)
{
    // A local copy, which the stores of the windows cannot alias, so that it
    // stays in a register instead of going through memory each window.
    byte* o = output;
    const Constants c;
    Carry carry;
    carry.inSegment = inSegment;
    __m512i before = _mm512_setzero_si512();  // the window before
    while (end - p >= kWindowBytes + kLookAhead) {
        const __m512i v = _mm512_loadu_si512(p);
        const __m512i next = _mm512_loadu_si512(p + 1);
        const __m512i afterNext = _mm512_loadu_si512(p + 2);
        const std::uint64_t escape = equal(v, c.escape);
        const std::uint64_t opens = escape & equal(next, c.dollar) & equal(afterNext, c.letterB);
        const std::uint64_t closes =
            escape & equal(next, c.parenthesis) & (equal(afterNext, c.letterB) | equal(afterNext, c.letterJ));
        const std::uint64_t soft = equal(v, c.equals) & equal(next, c.cr) & equal(afterNext, c.lf);
        const std::uint64_t firstsTaken = pairs.firstsTaken(v);

        // Inside a segment: from after each ESC $ B up to the next ESC ( B.
        // (An empty segment's open and close toggle at the same byte.)
        const std::uint64_t toggles = carry.toggles ^ opens << 3 ^ closes;
        const std::uint64_t inside = prefixXor(toggles) ^ (carry.inSegment ? ~0ull : 0);
        const std::uint64_t insideBefore = inside ^ closes;  // at each close, before it
        const std::uint64_t softBreaks = soft & inside;
        const std::uint64_t pairBytes = inside & ~threeFrom(softBreaks) & ~carry.tail;
        // Where a pair may begin: at an even distance from the start of the
        // pairs before it, a close or a soft line break counted as a pair;
        // in the run at the first byte, at an odd one when that byte is the
        // second of a pair begun in the window before.
        const std::uint64_t firsts = bits::pairStarts(pairBytes | closes | softBreaks, carry.secondFirst);
        const std::uint64_t pairFirsts = firsts & pairBytes;

        const bool alternate = !(opens & inside) && !(closes & ~insideBefore);
        const bool pairsInStep = !((closes | softBreaks) & ~firsts);
        if (!alternate || !pairsInStep || (pairFirsts & ~firstsTaken))
            break;
        const std::uint64_t sequences = opens | closes | softBreaks;
        const Window window{p, v, next, before, pairFirsts, pairFirsts << 1 | (carry.secondFirst ? 1 : 0),
                            ~threeFrom(sequences) & ~carry.tail};
        if (!pairs.takes(window))
            break;
        o = pairs.put(window, o);
        before = v;
        p += kWindowBytes;

        const bool sequenceAt62 = (sequences >> 62) & 1, sequenceAt63 = sequences >> 63;
        carry.inSegment = inside >> 63;
        carry.secondFirst = pairFirsts >> 63;
        carry.tail = (sequenceAt62 ? 1 : 0) | (sequenceAt63 ? 3 : 0);
        carry.tailOfOpen = (opens >> 62) != 0;
        carry.toggles = opens >> 61;
    }
    o -= carry.secondFirst ? pairs.cutPairBytes() : 0;
    output = o;
    inSegment = carry.segmentOpenAtBack();
    return p - carry.back();
}

#else

inline constexpr bool kAvailable = false;

struct ShiftJisPairs {};

template <class Pairs>
inline const byte* decode(const byte* p, const byte*, byte*&, bool&, Pairs&)
{
    return p;
}

#endif

}  // namespace
}  // namespace mail_windows
