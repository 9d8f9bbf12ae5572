#include "decoder/detection.h"

#include <cstring>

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

private:
    void flush()
    {
        counts_.sjis += packed_ & 0x1FFFFF;
        counts_.euc += (packed_ >> 21) & 0x1FFFFF;
        counts_.jis += packed_ >> 42;
        packed_ = 0;
        untilFlush_ = 1u << 20;
    }

    PairCounts& counts_;
    std::uint64_t packed_ = 0;
    std::uint32_t untilFlush_ = 1u << 20;
};

// Counts the pairs of decoded bytes: a pair that a classifier accepts is
// counted and consumed, otherwise the first byte is dropped. Returns how many
// bytes are left at the end (0 or 1) to pair with the next block.
std::size_t countPairs(const byte* d, std::size_t n, const PairTables& tables, PackedCounts& counts)
{
    std::size_t i = 0;
    while (i + 1 < n) {
        const std::uint8_t c = tables.classOf(pairIndex(d + i)) & (kSJISPair | kEUCPair | kJISPair);
        counts.add(c);
        i += c ? 2 : 1;
    }
    return n - i;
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

// Steps over pairs whose first byte is 7-bit but not ESC or "=", four pairs
// a word, while three bytes stay in view after the step. The first bytes of
// the four pairs are the low bytes of the word's 16-bit lanes.
const byte* skipPlainPairs(const byte* p, const byte* end)
{
    constexpr std::uint64_t kLanes = 0x0001000100010001ull;
    constexpr std::uint64_t kLowBytes = 0x00FF00FF00FF00FFull;
    constexpr std::uint64_t kLaneTops = 0x8000800080008000ull;
    auto laneIsZero = [](std::uint64_t x) { return (x - kLanes) & ~x & kLaneTops; };
    while (end - p >= 8 + 3) {
        std::uint64_t word;
        std::memcpy(&word, p, sizeof word);
        const std::uint64_t firsts = word & kLowBytes;
        const std::uint64_t stop = (firsts & (kLanes * 0x80)) << 8 | laneIsZero(firsts ^ (kLanes * 0x1B)) |
                                   laneIsZero(firsts ^ (kLanes * '='));
        if (stop)
            return p + 2 * (__builtin_ctzll(stop) / 16);
        p += 8;
    }
    return p;
}

// Counts the pairs of a segment while three bytes are in view; returns
// where it stopped, past the closing escape if it found one. Once any pair
// has been counted, the verdict only needs the Shift JIS and EUC-JP counts,
// so pairs that can only be JIS pairs are stepped over without counting.
const byte* countInsideSegment(const byte* p, const byte* end, const PairTables& tables, PairCounts& counts,
                               bool& inSegment)
{
    PackedCounts packed(counts);
    bool counted = !counts.none();
    const bool wordScan = tables.onlyJISBelow0x80();
    while (end - p >= 3) {
        if (counted && tables.onlyJISCanFollow(*p)) {
            p = wordScan ? skipPlainPairs(p, end) : p;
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

}  // namespace

bool countSegmentPairs(InputFile& in, const PairTables& tables, PairCounts& counts)
{
    bool sawSegment = false;
    bool inSegment = false;
    while (in.ensure(3) >= 3) {
        const byte* p = in.position();
        const byte* end = in.limit();
        while (end - p >= 3) {  // segments open and close within the buffer
            if (!inSegment) {
                p = findSegmentStart(p, end, inSegment);
                sawSegment |= inSegment;
            } else {
                p = countInsideSegment(p, end, tables, counts, inSegment);
            }
        }
        in.moveTo(p);
    }
    return sawSegment;
}


void countEscapedPairs(InputFile& in, const PairTables& tables, PairCounts& counts)
{
    constexpr std::size_t kBlock = 16 * 1024;
    byte decoded[kBlock];
    std::size_t n = 0;  // decoded bytes not yet paired
    PackedCounts packed(counts);
    for (;;) {
        const std::size_t available = in.ensure(3);
        const byte* p = in.position();
        const byte* end = in.limit();
        // The last bytes of the input: an escape without its two digits ends the pass.
        const byte* safe = available >= 3 ? end - 2 : end;
        while (p < safe && n < kBlock) {
            if (*p != '%') {
                decoded[n++] = *p++;
            } else if (end - p >= 3) {
                decoded[n++] = static_cast<byte>(tables.escape(pairIndex(p + 1)));
                p += 3;
            } else {
                p = end;
                break;
            }
        }
        const std::size_t left = countPairs(decoded, n, tables, packed);
        if (left)
            decoded[0] = decoded[n - 1];
        n = left;
        in.moveTo(p);
        if (available < 3 && p == end)
            return;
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
