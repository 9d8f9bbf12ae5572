// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// The UTF-8 output of the mail windows (mail_windows.h): a window's pairs
// written as the table of a 7-bit mail's UTF-8 (PairTables::utf8Output)
// gives them, its text as it is.
//
// Every byte of a window has two places in a line of 128 (two vectors): a
// pair's first byte the first two bytes of its output, its second byte the
// third, a byte of text itself; the places that an output of fewer bytes
// leaves, the odd places of text and those of escapes and soft line breaks
// are squeezed out with one compress a vector.
//
// The pairs of hiragana and katakana (rows 0x24 and 0x25), most of a
// Japanese text, are U+3041.. and U+30A1.. and worked out in place: the
// caller takes these windows only with a standard table
// (PairConversion::standard), which holds them so. The entries of the
// others are gathered, sixteen at a time (a second gather only for a window
// with more than sixteen), and their bytes expanded into their places in
// order. The pair cut by a window's end is looked up on its own for the
// window after, whose first place is its third byte.
//
// A window is taken only when each of its pairs has an entry of one to
// three inline bytes; anything else leaves it to the step-by-step decoding.
//
// Only for the AVX-512 compilation of the passes, inside its region
// (region.h).

#include "decoder/byte_source.h"
#include "decoder/simd/mail_windows.h"
#include "decoder/pair_tables.h"

#include <array>
#include <cstdint>

namespace mail_windows {
namespace {

#if defined(SORAFUMI_ISA_AVX512)

// Indexes of the permutes, each the places of the bytes (or 16-bit lanes)
// that they take.
namespace utf8_places {

// Each byte of a half of one vector beside the byte of the other at the
// same place: the words that index the table (from the window and the
// window one byte on), and the places of a half in the line of places (an
// even place from the first vector, an odd one from the second).
inline constexpr auto interleaved(int half)
{
    std::array<byte, 64> places{};
    for (int i = 0; i < 32; ++i) {
        places[2 * i] = static_cast<byte>(32 * half + i);
        places[2 * i + 1] = static_cast<byte>(64 + 32 * half + i);
    }
    return places;
}
inline constexpr std::array<byte, 64> kLowHalf = interleaved(0), kHighHalf = interleaved(1);

// Sixteen 16-bit lanes from `first` on, each at an even lane (a 32-bit
// lane once the odd ones are zeroed).
inline constexpr auto widened(int first)
{
    std::array<std::uint16_t, 32> places{};
    for (int i = 0; i < 32; ++i)
        places[i] = static_cast<std::uint16_t>(first + i / 2);
    return places;
}
inline constexpr std::array<std::uint16_t, 32> kFirstSixteen = widened(0), kSecondSixteen = widened(16);
inline constexpr __mmask32 kEvenLanes = 0x55555555u;

// The output bytes of the gathered entries (both gathers' from the first's
// on) in a line, three an entry, from each place of the line on: an
// unaligned load from its place gives a permute's indexes.
inline constexpr auto kOutputs = [] {
    std::array<byte, 160> places{};
    for (int i = 0; i < 96; ++i) {
        const int entry = i / 3;
        places[i] = static_cast<byte>((entry < 16 ? 4 * entry : 64 + 4 * (entry - 16)) + 1 + i % 3);
    }
    return places;
}();

}  // namespace utf8_places

// The 32 low bits of `even` at the even places of 64, those of `odd` at the
// odd places.
inline std::uint64_t interleave(std::uint64_t even, std::uint64_t odd)
{
    return _pdep_u64(even, bits::kEvenBits) | _pdep_u64(odd, ~bits::kEvenBits);
}

inline __m512i loaded(const byte* table) { return _mm512_loadu_si512(table); }
inline __m512i loaded(const std::uint16_t* table) { return _mm512_loadu_si512(table); }

class Utf8Pairs {
public:
    explicit Utf8Pairs(const PairConversion& table)
        : table_(reinterpret_cast<const int*>(table.entries())),
          lowestCell_(held(0x21)), hiraganaRow_(held(0x24)), katakanaRow_(held(0x25)),
          hiraganaCells_(held(0x73 - 0x21)), katakanaCells_(held(0x76 - 0x21)), hiraganaStep_(held(0x20)),
          katakanaStep_(held(char(0x80))), lowTwoBits_(held(3)), lowSixBits_(held(0x3F)), kanaLead_(held(char(0xE3)))
    {
    }

    // The bytes written for the pair cut by the last window's end, which
    // are taken back when the step-by-step decoding takes over at its first
    // byte.
    int cutPairBytes() const { return (cutEntry_ & kCountBits) >= 2 ? 2 : 1; }

    // The bytes that may begin a pair written here: any, as far as they go.
    static std::uint64_t firstsTaken(__m512i) { return ~0ull; }

    // Whether every pair of the window has an output of one to three inline
    // bytes; also finds the kana and gathers the others for put().
    bool takes(const Window& w)
    {
        using namespace utf8_places;
        const __m512i v = w.v, next = w.next;
        const __m512i cells = _mm512_sub_epi8(next, lowestCell_);
        const std::uint64_t hiragana =
            _mm512_cmpeq_epi8_mask(v, hiraganaRow_) & _mm512_cmple_epu8_mask(cells, hiraganaCells_);
        const std::uint64_t katakana =
            _mm512_cmpeq_epi8_mask(v, katakanaRow_) & _mm512_cmple_epu8_mask(cells, katakanaCells_);
        hiragana_ = hiragana;
        kana_ = (hiragana | katakana) & w.pairFirsts;
        looked_ = w.pairFirsts & ~kana_;

        // The words of the looked-up pairs in order (the second byte of one
        // cut by the window's end put in from beyond it), and their entries:
        // those of the first sixteen, then those of the others.
        const int count = static_cast<int>(_mm_popcnt_u64(looked_));
        __m512i words = _mm512_maskz_compress_epi8(looked_ | looked_ << 1, v);
        words = _mm512_mask_set1_epi8(words, looked_ >> 63 ? 1ull << (2 * count - 1) : 0, static_cast<char>(w.p[64]));
        std::uint32_t other = 0, shortLanes = 0, singleLanes = 0;
        first_ = gather(words, loaded(kFirstSixteen.data()), count, other, shortLanes, singleLanes);
        if (count > 16) {
            std::uint32_t secondOther = 0, secondShort = 0, secondSingle = 0;
            second_ = gather(words, loaded(kSecondSixteen.data()), count - 16, secondOther, secondShort, secondSingle);
            other |= secondOther << 16;
            shortLanes |= secondShort << 16;
            singleLanes |= secondSingle << 16;
        } else {
            second_ = _mm512_setzero_si512();
        }
        short_ = _pdep_u64(shortLanes, looked_);
        single_ = _pdep_u64(singleLanes, looked_);
        return !other;
    }

    // Writes the window at `o` (and up to 64 bytes of no meaning after it);
    // returns the end of what it wrote.
    byte* put(const Window& w, byte* o)
    {
        using namespace utf8_places;
        // The kana's bytes: E3 and 80 + (cell + 0x20 or 0x80) / 64 at the
        // first byte, 80 + the low six bits of (cell + 0x20 or 0x80) at the
        // second, whose own byte is the cell.
        const __m512i hiraganaStep = hiraganaStep_, katakanaStep = katakanaStep_;
        const __m512i firstLow = _mm512_add_epi8(w.next, _mm512_mask_blend_epi8(hiragana_, katakanaStep, hiraganaStep));
        const __m512i secondLow = _mm512_add_epi8(w.v, _mm512_mask_blend_epi8(hiragana_ << 1, katakanaStep, hiraganaStep));
        const __m512i second = _mm512_ternarylogic_epi32(_mm512_srli_epi16(firstLow, 6), lowTwoBits_, katakanaStep, 0xEA);
        const __m512i third = _mm512_ternarylogic_epi32(secondLow, lowSixBits_, katakanaStep, 0xEA);
        __m512i evens = _mm512_mask_mov_epi8(w.v, kana_, kanaLead_);
        evens = _mm512_mask_mov_epi8(evens, kana_ << 1, third);

        // The looked-up bytes, in the order of their places.
        const __m512i firstOutputs = _mm512_permutex2var_epi8(first_, loaded(kOutputs.data()), second_);

        // The places in each half: those of the looked-up bytes, and those
        // written (the shorter outputs leave their last places).
        const std::uint64_t lookedEven = looked_ | looked_ << 1;
        const bool secondFirst = w.seconds & 1;
        const std::uint64_t cutShort = secondFirst && (cutEntry_ & kCountBits) < 3 ? 1 : 0;
        const std::uint64_t keptEven = w.kept & ~(short_ << 1) & ~cutShort, keptOdd = w.pairFirsts & ~single_;
        const std::uint64_t lowLooked = interleave(lookedEven, looked_);
        const std::uint64_t highLooked = interleave(lookedEven >> 32, looked_ >> 32);
        const std::uint64_t lowKept = interleave(keptEven, keptOdd);
        const std::uint64_t highKept = interleave(keptEven >> 32, keptOdd >> 32);

        __m512i lowPlaces = _mm512_permutex2var_epi8(evens, loaded(kLowHalf.data()), second);
        lowPlaces = _mm512_mask_expand_epi8(lowPlaces, lowLooked, firstOutputs);
        lowPlaces = _mm512_mask_set1_epi8(lowPlaces, secondFirst ? 1 : 0, static_cast<char>(cutEntry_ >> 24));
        const int lowUsed = static_cast<int>(_mm_popcnt_u64(lowLooked));
        const __m512i highOutputs = _mm512_permutex2var_epi8(first_, loaded(kOutputs.data() + lowUsed), second_);
        __m512i highPlaces = _mm512_permutex2var_epi8(evens, loaded(kHighHalf.data()), second);
        highPlaces = _mm512_mask_expand_epi8(highPlaces, highLooked, highOutputs);

        _mm512_storeu_si512(o, _mm512_maskz_compress_epi8(lowKept, lowPlaces));
        o += _mm_popcnt_u64(lowKept);
        _mm512_storeu_si512(o, _mm512_maskz_compress_epi8(highKept, highPlaces));
        o += _mm_popcnt_u64(highKept);
        cutEntry_ = static_cast<std::uint32_t>(table_[pairIndex(w.p + 63)]);
        return o;
    }

private:
    static constexpr std::uint32_t kCountBits = 0x7F;

    static std::uint64_t lanesUpTo(int count) { return count >= 64 ? ~0ull : (1ull << count) - 1; }

    // The entries of up to sixteen of `words` (`count` of them), those
    // that `places` picks; and the lanes whose entries are not one to three
    // inline bytes (`other`), shorter than three bytes and of one byte.
    __m512i gather(__m512i words, __m512i places, int count, std::uint32_t& other, std::uint32_t& shortLanes,
                   std::uint32_t& singleLanes) const
    {
        const __mmask16 lanes = static_cast<__mmask16>(lanesUpTo(count));
        const __m512i indexes = _mm512_maskz_permutexvar_epi16(utf8_places::kEvenLanes, places, words);
        const __m512i entries = _mm512_mask_i32gather_epi32(_mm512_setzero_si512(), lanes, indexes, table_, 4);
        const __m512i lengths = _mm512_and_si512(entries, _mm512_set1_epi32(kCountBits));
        const __m512i one = _mm512_set1_epi32(1);
        other = _mm512_mask_cmpgt_epu32_mask(lanes, _mm512_sub_epi32(lengths, one), _mm512_set1_epi32(2));
        shortLanes = _mm512_mask_cmplt_epu32_mask(lanes, lengths, _mm512_set1_epi32(3));
        singleLanes = _mm512_mask_cmpeq_epu32_mask(lanes, lengths, one);
        return entries;
    }

    const int* table_;
    // The constants of the kana, made once before the loop.
    const __m512i lowestCell_, hiraganaRow_, katakanaRow_, hiraganaCells_, katakanaCells_;
    const __m512i hiraganaStep_, katakanaStep_, lowTwoBits_, lowSixBits_, kanaLead_;
    std::uint32_t cutEntry_ = 0;  // of the pair cut by the last window's end
    // Of the window that takes() looked at: its kana pairs' first bytes
    // (and the hiragana among them), the other pairs' first bytes, those
    // whose output is shorter than three bytes and those of one byte; the
    // gathered entries.
    std::uint64_t hiragana_ = 0, kana_ = 0, looked_ = 0, short_ = 0, single_ = 0;
    __m512i first_ = _mm512_setzero_si512(), second_ = _mm512_setzero_si512();
};

#else

struct Utf8Pairs {
    explicit Utf8Pairs(const PairConversion&) {}
};

#endif

}  // namespace
}  // namespace mail_windows
