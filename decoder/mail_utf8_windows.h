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
// Japanese text, are U+3041.. and U+30A1.. and worked out in place where the
// table says so (PairConversion::convertsKanaAsUnicode). The entries of the
// others are gathered, sixteen at a time (a second gather only for a window
// with more than sixteen), and their bytes expanded into their places in
// order. The pair cut by a window's end is looked up on its own for the
// window after, whose first place is its third byte.
//
// A window is taken only when each of its pairs has an entry of one to
// three inline bytes; anything else leaves it to the step-by-step decoding.
//
// Only for the AVX-512 compilation of the passes, inside its instruction
// set region (isa_region.h).

#include "decoder/byte_source.h"
#include "decoder/mail_windows.h"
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

// The index of each of sixteen pairs from `first` on in a 32-bit lane: its
// first byte (from the first vector), then its second (from the other),
// then two bytes that kIndexBytes zeroes.
inline constexpr auto indexesFrom(int first)
{
    std::array<byte, 64> places{};
    for (int i = 0; i < 16; ++i) {
        places[4 * i] = static_cast<byte>(first + i);
        places[4 * i + 1] = static_cast<byte>(64 + first + i);
    }
    return places;
}
inline constexpr std::array<byte, 64> kFirstSixteen = indexesFrom(0), kSecondSixteen = indexesFrom(16);
inline constexpr std::uint64_t kIndexBytes = 0x3333333333333333ull;

// The low byte (the count) of each entry of both gathers.
inline constexpr auto kCounts = [] {
    std::array<byte, 64> places{};
    for (int i = 0; i < 32; ++i)
        places[i] = static_cast<byte>(i < 16 ? 4 * i : 64 + 4 * (i - 16));
    return places;
}();

// The output bytes of the gathered entries in a line, three an entry: the
// first 64 from the entries of both gathers, the next 32 from the second.
inline constexpr auto kFirstOutputs = [] {
    std::array<byte, 64> places{};
    for (int i = 0; i < 64; ++i) {
        const int entry = i / 3;
        places[i] = static_cast<byte>((entry < 16 ? 4 * entry : 64 + 4 * (entry - 16)) + 1 + i % 3);
    }
    return places;
}();
inline constexpr auto kLastOutputs = [] {
    std::array<byte, 64> places{};
    for (int i = 0; i < 32; ++i)
        places[i] = static_cast<byte>(4 * ((64 + i) / 3 - 16) + 1 + (64 + i) % 3);
    return places;
}();

// Each byte's own place, and the place of the byte before each byte.
inline constexpr auto kOwn = [] {
    std::array<byte, 64> places{};
    for (int i = 0; i < 64; ++i)
        places[i] = static_cast<byte>(i);
    return places;
}();

inline constexpr auto kBefore = [] {
    std::array<byte, 64> places{};
    for (int i = 1; i < 64; ++i)
        places[i] = static_cast<byte>(i - 1);
    return places;
}();

}  // namespace utf8_places

// The 32 low bits of `even` at the even places of 64, those of `odd` at the
// odd places.
inline std::uint64_t interleave(std::uint64_t even, std::uint64_t odd)
{
    return _pdep_u64(even, 0x5555555555555555ull) | _pdep_u64(odd, 0xAAAAAAAAAAAAAAAAull);
}

inline __m512i loaded(const byte* table) { return _mm512_loadu_si512(table); }

class Utf8Pairs {
public:
    explicit Utf8Pairs(const PairConversion& table)
        : table_(reinterpret_cast<const int*>(table.entries())), kanaRows_(table.convertsKanaAsUnicode())
    {
    }

    // The bytes written for the pair cut by the last window's end, which
    // are taken back when the step-by-step decoding takes over at its first
    // byte.
    int cutPairBytes() const { return (cutEntry_ & kCountBits) >= 2 ? 2 : 1; }

    // Whether every pair of the window has an output of one to three inline
    // bytes; also finds the kana and gathers the others for put().
    bool takes(const Window& w)
    {
        using namespace utf8_places;
        const __m512i v = w.v, next = w.next;
        const std::uint64_t hiragana =
            _mm512_cmpeq_epi8_mask(v, _mm512_set1_epi8(0x24)) &
            _mm512_cmple_epu8_mask(_mm512_sub_epi8(next, _mm512_set1_epi8(0x21)), _mm512_set1_epi8(0x73 - 0x21));
        const std::uint64_t katakana =
            _mm512_cmpeq_epi8_mask(v, _mm512_set1_epi8(0x25)) &
            _mm512_cmple_epu8_mask(_mm512_sub_epi8(next, _mm512_set1_epi8(0x21)), _mm512_set1_epi8(0x76 - 0x21));
        hiragana_ = hiragana;
        kana_ = (hiragana | katakana) & w.pairFirsts & (kanaRows_ ? ~0ull : 0);
        looked_ = w.pairFirsts & ~kana_;

        // The looked-up pairs' first and second bytes in order, and the
        // entries of the first sixteen and of the others.
        const __m512i firsts = _mm512_maskz_compress_epi8(looked_, v);
        const __m512i seconds = _mm512_maskz_compress_epi8(looked_, next);
        const int count = static_cast<int>(_mm_popcnt_u64(looked_));
        first_ = gather(firsts, seconds, loaded(kFirstSixteen.data()), count);
        second_ = count > 16 ? gather(firsts, seconds, loaded(kSecondSixteen.data()), count - 16) : _mm512_setzero_si512();

        // The counts of the entries' bytes, which must be one to three.
        const __m512i counts = _mm512_maskz_permutex2var_epi8(lanesUpTo(count), first_, loaded(kCounts.data()), second_);
        const __m512i countBits = _mm512_set1_epi8(static_cast<char>(kCountBits));
        const __m512i lengths = _mm512_and_si512(counts, countBits);
        const std::uint64_t pairs = lanesUpTo(count);
        const std::uint64_t other = _mm512_mask_cmpgt_epu8_mask(pairs, _mm512_sub_epi8(lengths, _mm512_set1_epi8(1)),
                                                                _mm512_set1_epi8(2));
        const std::uint64_t shortLanes = _mm512_mask_cmplt_epu8_mask(pairs, lengths, _mm512_set1_epi8(3));
        const std::uint64_t singleLanes = _mm512_mask_cmpeq_epu8_mask(pairs, lengths, _mm512_set1_epi8(1));
        short_ = _pdep_u64(shortLanes, looked_);
        single_ = _pdep_u64(singleLanes, looked_);
        return !other;
    }

    // Writes the window at `o` (and up to 64 bytes of no meaning after it);
    // returns the end of what it wrote.
    byte* put(const Window& w, byte* o)
    {
        using namespace utf8_places;
        // The kana's bytes: E3, then 80 + (cell + 0x20 or 0x80) / 64 at the
        // first byte, and 80 + its low six bits at the second.
        const __m512i low = _mm512_add_epi8(w.next, _mm512_mask_blend_epi8(hiragana_, _mm512_set1_epi8(char(0x80)), _mm512_set1_epi8(0x20)));
        const __m512i second = _mm512_ternarylogic_epi32(_mm512_srli_epi16(low, 6), _mm512_set1_epi8(3), _mm512_set1_epi8(char(0x80)), 0xEA);
        const __m512i third = _mm512_ternarylogic_epi32(low, _mm512_set1_epi8(0x3F), _mm512_set1_epi8(char(0x80)), 0xEA);
        __m512i evens = _mm512_mask_mov_epi8(w.v, kana_, _mm512_set1_epi8(char(0xE3)));
        evens = _mm512_mask_permutexvar_epi8(evens, kana_ << 1, loaded(kBefore.data()), third);

        // The looked-up bytes, in the order of their places.
        const __m512i firstOutputs = _mm512_permutex2var_epi8(first_, loaded(kFirstOutputs.data()), second_);
        const __m512i lastOutputs = _mm512_maskz_permutexvar_epi8(0xFFFFFFFFull, loaded(kLastOutputs.data()), second_);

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
        const __m512i highOutputs = _mm512_permutex2var_epi8(
            firstOutputs, _mm512_add_epi8(loaded(kOwn.data()), _mm512_set1_epi8(static_cast<char>(lowUsed))), lastOutputs);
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

    // The entries of up to sixteen pairs (`count` of them), those that
    // `places` picks from the first bytes `firsts` and the second bytes
    // `seconds`.
    __m512i gather(__m512i firsts, __m512i seconds, __m512i places, int count) const
    {
        const __m512i indexes = _mm512_maskz_permutex2var_epi8(utf8_places::kIndexBytes, firsts, places, seconds);
        return _mm512_mask_i32gather_epi32(_mm512_setzero_si512(), static_cast<__mmask16>(lanesUpTo(count)), indexes,
                                           table_, 4);
    }

    const int* table_;
    const bool kanaRows_;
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
