#include "decoder/detection.h"

#include <cstring>

namespace {

constexpr byte kEsc = 0x1B;

void count(const PairTables& tables, byte a, byte b, PairCounts& counts)
{
    const std::uint8_t c = tables.classOf(a, b);
    counts.sjis += c & kSJISPair;
    counts.euc += (c & kEUCPair) >> 1;
    counts.jis += (c & kJISPair) >> 2;
}

// Outside a segment only ESC $ B matters: finds it, or stops two bytes short
// of the buffer's end so that a split escape is seen after the next refill.
const byte* findSegmentStart(const byte* p, const byte* end, bool& found)
{
    const byte* stop = end - 2;
    while (p < stop) {
        const auto* esc = static_cast<const byte*>(std::memchr(p, kEsc, static_cast<std::size_t>(stop - p)));
        if (!esc)
            return stop;
        if (esc[1] == '$' && esc[2] == 'B') {
            found = true;
            return esc + 3;
        }
        p = esc + 1;
    }
    return p;
}

}  // namespace

// Counts the pairs of a segment while three bytes are in view; returns
// where it stopped, past the closing escape if it found one.
const byte* countInsideSegment(const byte* p, const byte* end, const PairTables& tables, PairCounts& counts,
                               bool& inSegment)
{
    // The three counts of a pair, spread into one word (21 bits each) so that
    // a pair costs one addition; flushed before any field could overflow.
    static constexpr std::uint64_t kSpread[8] = {0, 1, 1ull << 21, 1 | 1ull << 21, 1ull << 42, 1 | 1ull << 42,
                                                 1ull << 21 | 1ull << 42, 1 | 1ull << 21 | 1ull << 42};
    std::uint64_t packed = 0;
    std::uint32_t untilFlush = 1u << 20;
    auto flush = [&] {
        counts.sjis += packed & 0x1FFFFF;
        counts.euc += (packed >> 21) & 0x1FFFFF;
        counts.jis += packed >> 42;
        packed = 0;
        untilFlush = 1u << 20;
    };
    while (end - p >= 3) {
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
        packed += kSpread[c & 7];
        p += 2;
        if (--untilFlush == 0)
            flush();
    }
    flush();
    return p;
}

bool countSegmentPairs(InputFile& in, const PairTables& tables, PairCounts& counts)
{
    bool sawSegment = false;
    bool inSegment = false;
    while (in.ensure(3) >= 3) {
        const byte* p = in.position();
        const byte* end = in.limit();
        if (!inSegment) {
            p = findSegmentStart(p, end, inSegment);
            sawSegment |= inSegment;
        } else {
            p = countInsideSegment(p, end, tables, counts, inSegment);
        }
        in.moveTo(p);
    }
    return sawSegment;
}

void countEscapedPairs(InputFile& in, const PairTables& tables, PairCounts& counts)
{
    int held = -1;
    auto feed = [&](byte b) {
        if (held < 0) {
            held = b;
            return;
        }
        const std::uint8_t c = tables.classOf(static_cast<byte>(held), b) & (kSJISPair | kEUCPair | kJISPair);
        if (c) {
            count(tables, static_cast<byte>(held), b, counts);
            held = -1;
        } else {
            held = b;
        }
    };
    for (;;) {
        const std::size_t available = in.ensure(3);
        const byte* p = in.position();
        const byte* end = in.limit();
        if (available < 3) {
            // The last bytes: an escape without its two digits ends the pass.
            for (; p < end && *p != '%'; ++p)
                feed(*p);
            return;
        }
        const byte* safe = end - 2;
        while (p < safe) {
            if (*p == '%') {
                feed(static_cast<byte>(tables.hexValue(p[1]) * 16 + tables.hexValue(p[2])));
                p += 3;
            } else {
                feed(*p++);
            }
        }
        in.moveTo(p);
    }
}

std::string codeVerdict(const PairCounts& counts)
{
    if (counts.sjis >= counts.euc && counts.sjis > 0)
        return "SJIS";
    if (counts.euc > counts.sjis)
        return "EUC";
    return "JIS";
}
