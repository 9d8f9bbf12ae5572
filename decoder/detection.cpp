// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// Compiled once per SIMD level: see simd/region.h.

#include "decoder/detection.h"

#include "decoder/code_rules.h"

#include <algorithm>
#include <cstring>

#include "decoder/simd/region.h"

SORAFUMI_ISA_BEGIN

#include "decoder/simd/bit_tricks.h"
#include "decoder/simd/byte_scan.h"
#include "decoder/simd/class_blocks.h"
#include "decoder/simd/escape_windows.h"

namespace {

constexpr byte kEsc = 0x1B;

// The three counts of a pair, spread into one word (21 bits each) so that a
// pair costs one addition; PackedCounts flushes before a field overflows.
constexpr std::uint64_t kSpread[8] = {0, 1, 1ull << 21, 1 | 1ull << 21, 1ull << 42, 1 | 1ull << 42,
                                      1ull << 21 | 1ull << 42, 1 | 1ull << 21 | 1ull << 42};

class PackedCounts {
public:
    explicit PackedCounts(PairCounts& counts) : counts_(counts) {}
    ~PackedCounts() { flush(); }

    void add(std::uint8_t pairClass)
    {
        packed_ += kSpread[pairClass & 7];
        if (--untilFlush_ == 0)
            flush();
    }

    void addExact(std::uint64_t sjis, std::uint64_t euc, std::uint64_t jis)
    {
        counts_.sjis += sjis;
        counts_.euc += euc;
        counts_.jis += jis;
    }

private:
    void flush()
    {
        addExact(packed_ & 0x1FFFFF, (packed_ >> 21) & 0x1FFFFF, packed_ >> 42);
        packed_ = 0;
        untilFlush_ = 1u << 20;
    }

    PairCounts& counts_;
    std::uint64_t packed_ = 0;
    std::uint32_t untilFlush_ = 1u << 20;
};

// Which of up to 64 positions of decoded bytes begin a pair of each class:
// bit j for the pair (d[j], d[j + 1]).
struct ClassMasks {
    std::uint64_t sjis = 0;
    std::uint64_t euc = 0;
    std::uint64_t jis = 0;
};

constexpr std::size_t kWindow = 64;

// The class masks of a whole window by the standard rules, computed; reads
// d[0..64].
ClassMasks computedClassMasks(const byte* d)
{
    ClassMasks masks;
    for (std::size_t k = 0; k < kWindow; k += byte_scan::kBlockBytes) {
        const class_blocks::Masks block = class_blocks::classify(d + k);
        masks.sjis |= std::uint64_t{block.sjis} << k;
        masks.euc |= std::uint64_t{block.euc} << k;
        masks.jis |= std::uint64_t{block.jis} << k;
    }
    return masks;
}

// The class masks of `count` positions (up to a window) from the table.
ClassMasks tableClassMasks(const byte* d, std::size_t count, const std::uint8_t* classes)
{
    alignas(16) byte classOf[kWindow] = {};
    for (std::size_t j = 0; j < count; ++j)  // independent loads, no chain from one to the next
        classOf[j] = classes[pairIndex(d + j)];
    ClassMasks masks;
    for (std::size_t k = 0; k < kWindow; k += byte_scan::kBlockBytes) {
        const byte_scan::Block block(classOf + k);
        static_assert(kSJISPair == 1 << 0 && kEUCPair == 1 << 1 && kJISPair == 1 << 2);
        masks.sjis |= std::uint64_t{block.bitSet<0>()} << k;
        masks.euc |= std::uint64_t{block.bitSet<1>()} << k;
        masks.jis |= std::uint64_t{block.bitSet<2>()} << k;
    }
    return masks;
}

// Counts the pairs of decoded bytes: from the first byte on, a pair that a
// classifier accepts is counted and consumed, otherwise the first byte is
// dropped. Returns how many bytes are left at the end (0 or 1) to pair with
// the next block.
//
// Rather than stepping from pair to pair, which makes each step wait for
// the class of the one before, it classifies every position of a window of
// 64 and works out which of them the steps reach.
std::size_t countPairs(const byte* d, std::size_t n, const std::uint8_t* classes, bool standardClasses,
                       PackedCounts& counts)
{
    if (n < 2)
        return n;
    const std::size_t positions = n - 1;  // those whose pair lies in the block
    bool consumed = false;                // whether the position after the window is
    std::uint64_t sjis = 0, euc = 0, jis = 0;
    for (std::size_t base = 0; base < positions; base += kWindow) {
        const std::size_t count = std::min(kWindow, positions - base);
        const ClassMasks masks = standardClasses && count == kWindow ? computedClassMasks(d + base)
                                                                      : tableClassMasks(d + base, count, classes);
        // Within a run of pair positions the walk counts every other one from
        // the run's first, which a consumed first position of the window
        // moves on by one.
        const std::uint64_t counted = bits::pairStarts(masks.sjis | masks.euc | masks.jis, consumed);
        sjis += bits::bitCount(counted & masks.sjis);
        euc += bits::bitCount(counted & masks.euc);
        jis += bits::bitCount(counted & masks.jis);
        consumed = (counted >> (count - 1)) & 1;
    }
    counts.addExact(sjis, euc, jis);
    return consumed ? 0 : 1;
}

// Outside a segment only ESC $ B matters: finds it, or stops two bytes short
// of the buffer's end so that a split escape is seen after the next refill.
const byte* findSegmentStart(const byte* p, const byte* end, bool& found)
{
    const byte* stop = end - 2;
    while (p < stop) {
        p = byte_scan::find(p, stop, kEsc);
        if (p == stop)
            break;
        if (p[1] == '$' && p[2] == 'B') {
            found = true;
            return p + 3;
        }
        ++p;
    }
    return p;
}

// Steps over pairs whose first byte is 7-bit but not ESC or "=", a scan
// block of pairs at a time, while three bytes stay in view after the step.
const byte* skipPlainPairs(const byte* p, const byte* end)
{
    using byte_scan::Block;
    while (end - p >= byte_scan::kBlockBytes + 3) {
        const Block block(p);
        const unsigned stops = (block.topBitSet() | block.equal(kEsc) | block.equal('=')) & byte_scan::kPairFirsts;
        if (stops)
            return p + byte_scan::lowestBit(stops);
        p += byte_scan::kBlockBytes;
    }
    return p;
}

// Counts the pairs of a segment while three bytes are in view; returns
// where it stopped, past the closing escape if it found one. Once any pair
// has been counted, the verdict only needs the Shift JIS and EUC-JP counts,
// so pairs that can only be JIS pairs are stepped over without counting.
const byte* countInsideSegment(const byte* p, const byte* end, const PairTables& tables, PackedCounts& packed,
                               bool& counted, bool& inSegment)
{
    const bool blockScan = tables.standardRules();
    while (end - p >= 3) {
        if (counted && tables.onlyJISCanFollow(*p)) {
            p = blockScan ? skipPlainPairs(p, end) : p;
            while (end - p >= 3 && tables.onlyJISCanFollow(*p))
                p += 2;
            continue;
        }
        const std::uint8_t c = tables.classOf(pairIndex(p));
        if (c & kStepMark) {
            const byte w1 = p[0], w2 = p[1], w3 = p[2];
            if ((w1 == kEsc && w2 == '$' && w3 == 'B') || (w1 == '=' && w2 == '\r' && w3 == '\n')) {
                p += 3;
                continue;
            }
            if (w1 == kEsc && w2 == '(' && (w3 == 'B' || w3 == 'J')) {
                p += 3;
                inSegment = false;
                break;
            }
        }
        packed.add(c);
        counted |= (c & (kSJISPair | kEUCPair | kJISPair)) != 0;
        p += 2;
    }
    return p;
}

// The last ESC $ B that starts in [p, end - 2), or nullptr.
const byte* lastSegmentStart(const byte* p, const byte* end)
{
    for (const byte* stop = end - 2; stop > p;) {
        const auto* esc = static_cast<const byte*>(::memrchr(p, kEsc, static_cast<std::size_t>(stop - p)));
        if (!esc)
            return nullptr;
        if (esc[1] == '$' && esc[2] == 'B')
            return esc;
        stop = esc;
    }
    return nullptr;
}

// Whatever came before, the step after an ESC $ B is the one right after
// it, inside a segment: an ESC $ B outside a segment opens one; inside, one
// at a step is passed over, and one whose ESC ends a pair is followed by
// the pair "$B". So once the verdict needs only the Shift JIS and EUC-JP
// counts, a stretch of 7-bit bytes up to the last ESC $ B in view, where
// (with the standard rules) no such pair can begin, is skipped whole.
const byte* skipToLastSegmentStart(const byte* p, const byte* end, bool& inSegment)
{
    const byte* last = lastSegmentStart(p, end);
    if (!last || byte_scan::anyTopBitSet(p, last))
        return p;
    inSegment = true;
    return last + 3;
}

// Percent-decodes from `p` into `o` while steps begin before `stop`, every
// escape's digits in view; returns where it stopped.
const byte* stepEscapes(const byte* p, const byte* stop, const std::uint16_t* escapes, byte*& o)
{
    while (p < stop) {
        while (p < stop && *p == '%') {
            *o++ = static_cast<byte>(escapes[pairIndex(p + 1)]);
            p += 3;
        }
        p = byte_scan::copyUntil<'%'>(p, stop, o);
    }
    return p;
}

// Percent-decodes the input from `p` into decoded[n..] while steps begin
// before `safe` and `decoded` holds fewer than `capacity` bytes; returns
// where it stopped (`end` when an escape misses its digits there). Where
// `safe` is two bytes before `end`, every escape has its two digits in view.
// `hex` is the value of each byte as a hex digit, which the escapes' bytes
// are made of.
const byte* decodeEscapes(const byte* p, const byte* safe, const byte* end, const std::uint16_t* escapes,
                          const byte* hex, byte* decoded, std::size_t& n, std::size_t capacity)
{
    byte* o = decoded + n;
    // A step writes at most one byte for each byte it reads.
    const byte* stop = std::min(safe, p + (capacity - n));
    if (end - safe >= 2) {
        while (p < stop) {
            p = escape_windows::decode(p, stop, o, hex);
            // After a window left to the steps, the windows go on from the
            // next one.
            const byte* stepsEnd =
                escape_windows::kAvailable && stop - p > escape_windows::kWindowBytes ? p + escape_windows::kWindowBytes
                                                                                      : stop;
            p = stepEscapes(p, stepsEnd, escapes, o);
        }
    } else {
        while (p < stop) {
            if (*p != '%') {
                *o++ = *p++;
            } else if (end - p >= 3) {
                *o++ = static_cast<byte>(escapes[pairIndex(p + 1)]);
                p += 3;
            } else {
                p = end;
                break;
            }
        }
    }
    n = static_cast<std::size_t>(o - decoded);
    return p;
}

}  // namespace

namespace SORAFUMI_ISA {

bool countSegmentPairs(ByteSource& in, const PairTables& tables, PairCounts& counts, bool kindOnly)
{
    bool sawSegment = false;
    bool inSegment = false;
    bool counted = !counts.none();
    PackedCounts packed(counts);
    const bool skip7BitStretches = tables.standardRules();
    while (in.ensure(3) >= 3) {
        // A stretch of the view at a time, so that the skip starts to work
        // soon after the first pair is counted, however much is in view.
        constexpr std::ptrdiff_t kStretch = 256 * 1024;
        const byte* p = in.position();
        const byte* end = in.limit() - p > kStretch ? p + kStretch : in.limit();
        if (counted && skip7BitStretches) {
            p = skipToLastSegmentStart(p, end, inSegment);
            sawSegment |= inSegment;
        }
        while (end - p >= 3) {  // segments open and close within the stretch
            if (!inSegment) {
                p = findSegmentStart(p, end, inSegment);
                sawSegment |= inSegment;
            } else {
                p = countInsideSegment(p, end, tables, packed, counted, inSegment);
            }
        }
        in.moveTo(p);
        if (kindOnly && counted)
            return true;
    }
    return sawSegment;
}

bool countEscapedPairs(ByteSource& in, const PairTables& tables, PairCounts& counts, bool kindOnly, bool* begun)
{
    constexpr std::size_t kBlock = 16 * 1024;
    byte decoded[kBlock];
    std::size_t n = 0;      // decoded bytes not yet paired
    std::size_t clear = 0;  // bytes from the position on known to hold no ESC $ B
    PackedCounts packed(counts);
    const bool standard = tables.standardRules() && class_blocks::kAvailable;
    for (;;) {
        const std::size_t available = in.ensure(5);
        const byte* p = in.position();
        const byte* end = in.limit();
        if (available >= 3) {
            bool mail = false;
            const byte* checked = findSegmentStart(p + std::min(clear, available - 2), end, mail);
            if (mail)
                return false;
            clear = static_cast<std::size_t>(checked - p);
            if (kindOnly && !counts.none() && begun) {  // the rest is the caller's to look at
                *begun = true;
                return true;
            }
            if (kindOnly && !counts.none()) {  // from here on only ESC $ B matters
                in.moveTo(checked);
                clear = 0;
                continue;
            }
        } else if (kindOnly && !counts.none()) {
            return true;
        }
        // The last two bytes in view may begin an ESC $ B that the next view
        // completes: while more input follows, no escape takes them as its
        // digits. The last bytes of the input: an escape without its two
        // digits ends the pass.
        const byte* escapesEnd = !in.ended() && available >= 5 ? end - 2 : end;
        const byte* safe = available >= 3 ? escapesEnd - 2 : end;
        const byte* start = p;
        p = decodeEscapes(p, safe, escapesEnd, tables.escapes(), tables.hexValues(), decoded, n, kBlock);
        clear -= std::min(clear, static_cast<std::size_t>(p - start));
        const std::size_t left = countPairs(decoded, n, tables.classes(), standard, packed);
        if (left)
            decoded[0] = decoded[n - 1];
        n = left;
        in.moveTo(p);
        if (available < 3 && p == end)
            return true;
    }
}

}  // namespace SORAFUMI_ISA

SORAFUMI_ISA_END
