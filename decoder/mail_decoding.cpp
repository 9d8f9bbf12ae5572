#include "decoder/mail_decoding.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr byte kEsc = 0x1B;
constexpr std::size_t kPairsPerBlock = 4096;

PairClass pairsConvertedFor(const std::string& code)
{
    if (code == "JIS")
        return kJISPair;
    if (code == "EUC")
        return kEUCPair;
    return kNoPair;
}

// Copies plain text up to the next ESC $ B, which it consumes. Stops two
// bytes short of the buffer's end so that a split escape is seen whole after
// the next refill.
const byte* copyOutsideSegment(const byte* p, const byte* end, OutputFile& out, bool& inSegment)
{
    const byte* stop = end - 2;
    while (p < stop) {
        const auto* esc = static_cast<const byte*>(std::memchr(p, kEsc, static_cast<std::size_t>(stop - p)));
        if (!esc) {
            out.write(p, static_cast<std::size_t>(stop - p));
            return stop;
        }
        out.write(p, static_cast<std::size_t>(esc - p));
        if (esc[1] == '$' && esc[2] == 'B') {
            inSegment = true;
            return esc + 3;
        }
        out.put(kEsc);
        p = esc + 1;
    }
    return p;
}

// Steps through a segment two bytes at a time while three bytes are in view,
// writing straight into the output buffer a block of pairs at a time. A
// block is planned for two-byte steps; a soft line break (three bytes) ends
// it early and the next block is planned afresh.
const byte* decodeInsideSegment(const byte* p, const byte* end, const PairConversion& pairs, OutputFile& out,
                                bool& inSegment)
{
    while (end - p >= 3) {
        // Every step of the block starts at least three bytes before `end`.
        const std::size_t steps = std::min<std::size_t>(static_cast<std::size_t>(end - p - 1) / 2, kPairsPerBlock);
        const byte* blockEnd = p + 2 * steps;
        byte* o = out.reserve(steps * pairs.maxLength());
        while (p < blockEnd) {
            const std::uint32_t e = pairs.entry(pairIndex(p));
            if (!(e & PairConversion::kLookCloser)) {
                o = PairConversion::putInline(o, e);
                p += 2;
                continue;
            }
            if (p[0] == kEsc && p[1] == '(' && (p[2] == 'B' || p[2] == 'J')) {
                out.commit(o);
                inSegment = false;
                return p + 3;
            }
            if (p[0] == '=' && p[1] == '\r' && p[2] == '\n') {
                p += 3;  // an odd step: the block's steps no longer end where it was planned
                break;
            }
            o = pairs.put(o, e);
            p += 2;
        }
        out.commit(o);
    }
    return p;
}

}  // namespace

bool decodeMail(InputFile& in, OutputFile& out, const std::string& code, PairTables& tables)
{
    const PairConversion& pairs = tables.output(pairsConvertedFor(code));
    bool inSegment = false;
    for (;;) {
        const std::size_t available = in.ensure(3);
        const byte* p = in.position();
        const byte* end = in.limit();
        if (in.failed() || out.failed())
            return false;
        if (available < 3) {
            if (inSegment && available == 2)
                pairs.writeTo(out, p[0], p[1]);
            else
                out.write(p, available);
            in.moveTo(end);
            return !in.failed();
        }
        while (end - p >= 3)  // segments open and close within the buffer
            p = inSegment ? decodeInsideSegment(p, end, pairs, out, inSegment)
                          : copyOutsideSegment(p, end, out, inSegment);
        in.moveTo(p);
    }
}
