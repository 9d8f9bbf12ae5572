// Compiled once per instruction set: see isa_region.h.

#include "decoder/mail_decoding.h"

#include "decoder/code_rules.h"
#include "decoder/parallel_stretches.h"

#include <algorithm>
#include <cstring>

#include "decoder/isa_region.h"

SORAFUMI_ISA_BEGIN

#include "decoder/byte_scan.h"
#include "decoder/jis_blocks.h"
#include "decoder/utf8_blocks.h"

namespace {

constexpr byte kEsc = 0x1B;
// The input is decoded a chunk at a time straight into the output buffer,
// which is given room for the most that a chunk can produce.
constexpr std::ptrdiff_t kChunkBytes = 8 * 1024;

PairClass pairsConvertedFor(const std::string& code)
{
    if (code == "JIS")
        return kJISPair;
    if (code == "EUC")
        return kEUCPair;
    return kNoPair;
}

// Copies plain text up to the next ESC $ B, which it consumes. Stops two
// bytes short of `end` so that an escape is always seen whole: one split by
// the end of the view is looked at again after the next refill.
const byte* copyOutsideSegment(const byte* p, const byte* end, byte*& o, bool& inSegment)
{
    const byte* stop = end - 2;
    while (p < stop) {
        p = byte_scan::copyUntil<kEsc>(p, stop, o);
        if (p == stop)
            break;
        if (p[1] == '$' && p[2] == 'B') {
            inSegment = true;
            return p + 3;
        }
        *o++ = kEsc;
        ++p;
    }
    return p;
}

// Converts whole blocks of eight pairs, up to the first pair that begins
// with ESC or "=" (which may close the segment or be a soft line break),
// while that pair would still have three bytes in view. Only for tables
// whose other entries are all inline. Blocks of plain JIS rows are
// converted by arithmetic where the table is the standard one, blocks of
// outputs of three bytes (UTF-8) with their places known in advance.
const byte* convertPlainPairs(const byte* p, const byte* end, const PairConversion& pairs, byte*& o)
{
    using byte_scan::Block;
    const std::uint32_t* entries = pairs.entries();
    const bool jisBlocks = pairs.convertsPlainRowsAsJIS();
    const bool threeByteBlocks = pairs.mostlyThreeBytes();
    while (end - p >= byte_scan::kBlockBytes + 1) {
        const Block block(p);
        const unsigned stops = (block.equal(kEsc) | block.equal('=')) & byte_scan::kPairFirsts;
        const int plainBytes = stops ? byte_scan::lowestBit(stops) : byte_scan::kBlockBytes;
        if (jisBlocks && jis_blocks::convert(p, plainBytes, o)) {
            p += plainBytes;
            o += plainBytes;
        } else if (threeByteBlocks && utf8_blocks::convert(p, plainBytes, entries, o)) {
            p += plainBytes;
            o += plainBytes / 2 * 3;
        } else {
            for (const byte* plainEnd = p + plainBytes; p < plainEnd; p += 2)
                o = PairConversion::putInline(o, entries[pairIndex(p)]);
        }
        if (stops)
            break;
    }
    return p;
}

// Steps through a segment two bytes at a time while three bytes are in view.
const byte* decodeInsideSegment(const byte* p, const byte* end, const PairConversion& pairs, byte*& o,
                                bool& inSegment)
{
    const bool plainPairsInline = pairs.allInline();
    while (end - p >= 3) {
        if (plainPairsInline)
            p = convertPlainPairs(p, end, pairs, o);
        if (end - p < 3)
            break;
        const std::uint32_t e = pairs.entry(pairIndex(p));
        if (!(e & PairConversion::kLookCloser)) {
            o = PairConversion::putInline(o, e);
            p += 2;
            continue;
        }
        if (p[0] == kEsc && p[1] == '(' && (p[2] == 'B' || p[2] == 'J')) {
            inSegment = false;
            return p + 3;
        }
        if (p[0] == '=' && p[1] == '\r' && p[2] == '\n') {
            p += 3;
            continue;
        }
        o = pairs.put(o, e);
        p += 2;
    }
    return p;
}

// Decodes [p, end) while three bytes are in view; returns where it stopped.
const byte* decodeChunk(const byte* p, const byte* end, const PairConversion& pairs, byte*& o, bool& inSegment)
{
    while (end - p >= 3)
        p = inSegment ? decodeInsideSegment(p, end, pairs, o, inSegment) : copyOutsideSegment(p, end, o, inSegment);
    return p;
}

// A mail's stretches begin at the start of a line, where a segment most
// often has been closed or is carried on after a soft line break; the state
// is whether a segment is open, guessed from the last escape before.
class MailStretches final : public StretchPass {
public:
    MailStretches(const PairConversion& pairs, bool sevenBitOnly) : pairs_(pairs), sevenBitOnly_(sevenBitOnly) {}

    std::size_t stretchStart(const byte* bytes, std::size_t from, std::size_t to) const override
    {
        if (from == 0 || to <= from)
            return from;
        const void* lineEnd = std::memchr(bytes + from - 1, '\n', to - from);
        return lineEnd ? static_cast<std::size_t>(static_cast<const byte*>(lineEnd) - bytes) + 1 : from;
    }

    State guessState(const byte* bytes, std::size_t at) const override
    {
        const std::size_t floor = at - std::min(at, kLookBack);
        std::size_t limit = at >= 2 ? at - 2 : 0;  // an escape's three bytes lie before `at`
        while (limit > floor) {
            const void* esc = memrchr(bytes + floor, kEsc, limit - floor);
            if (!esc)
                break;
            const auto* q = static_cast<const byte*>(esc);
            if (q[1] == '$' && q[2] == 'B')
                return 1;
            if (q[1] == '(' && (q[2] == 'B' || q[2] == 'J'))
                return 0;
            limit = static_cast<std::size_t>(q - bytes);
        }
        return 0;
    }

    std::size_t roomFor(std::size_t size) const override
    {
        return (size / 2 + 2) * pairs_.maxLength() + 2 * byte_scan::kBlockBytes;
    }

    const byte* decode(const byte* p, const byte* end, State& state, byte*& o) const override
    {
        bool inSegment = state != 0;
        // Two bytes past the end in view: every step that begins before it
        // sees its three bytes, and none begins after it.
        p = decodeChunk(p, end + 2, pairs_, o, inSegment);
        state = inSegment ? 1 : 0;
        return p;
    }

    bool accepts(const byte* bytes, std::size_t size) const override
    {
        return !sevenBitOnly_ || !byte_scan::anyTopBitSet(bytes, bytes + size);
    }

private:
    const PairConversion& pairs_;
    bool sevenBitOnly_;
};

}  // namespace

namespace SORAFUMI_ISA {

bool decodeMail(ByteSource& in, ByteSink& out, const std::string& code, PairTables& tables, bool* eightBit)
{
    const PairConversion& pairs =
        code == kJISToUTF8 ? tables.utf8Output() : tables.output(pairsConvertedFor(code));
    // A chunk holds at most kChunkBytes / 2 + 1 steps that write; copying
    // stores a whole scan block past what it copies.
    const std::size_t chunkRoom = (kChunkBytes / 2 + 1) * pairs.maxLength() + byte_scan::kBlockBytes;
    bool inSegment = false;
    bool stretchesTried = false;
    for (;;) {
        if (!stretchesTried) {  // a long input is decoded on two threads, but for its end
            stretchesTried = true;
            StretchPass::State state = inSegment;
            if (!decodeInStretches(in, out, MailStretches(pairs, eightBit != nullptr), state))
                return false;
            inSegment = state != 0;
        }
        const std::size_t available = in.ensure(3);
        const byte* p = in.position();
        const byte* end = in.limit();
        if (in.failed() || out.failed())
            return false;
        if (eightBit && byte_scan::anyTopBitSet(p, end)) {
            *eightBit = true;
            return true;
        }
        if (available < 3) {
            if (inSegment && available == 2)
                pairs.writeTo(out, p[0], p[1]);
            else
                out.write(p, available);
            in.moveTo(end);
            return !in.failed();
        }
        while (end - p >= 3) {
            byte* o = out.reserve(chunkRoom);
            p = decodeChunk(p, std::min(end, p + kChunkBytes), pairs, o, inSegment);
            out.commit(o);
        }
        in.moveTo(p);
    }
}

}  // namespace SORAFUMI_ISA

SORAFUMI_ISA_END
