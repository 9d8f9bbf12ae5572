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
            while (end - p >= 3) {
                const byte w1 = p[0], w2 = p[1], w3 = p[2];
                if (w1 == kEsc && w2 == '$' && w3 == 'B') {
                    p += 3;
                    continue;
                }
                if (w1 == '=' && w2 == '\r' && w3 == '\n') {
                    p += 3;
                    continue;
                }
                if (w1 == kEsc && w2 == '(' && (w3 == 'B' || w3 == 'J')) {
                    p += 3;
                    inSegment = false;
                    break;
                }
                count(tables, w1, w2, counts);
                p += 2;
            }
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
        const std::uint8_t c = tables.classOf(static_cast<byte>(held), b);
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
