#include "decoder/mail_decoding.h"

#include <cstring>

namespace {

constexpr byte kEsc = 0x1B;

struct SegmentConversion {
    std::uint8_t accepts = 0;  // the PairClass bit of pairs that are converted
    const PairConversion* conversion = nullptr;
};

SegmentConversion conversionFor(const std::string& code, PairTables& tables)
{
    if (code == "JIS")
        return {kJISPair, &tables.jisToSJIS()};
    if (code == "EUC")
        return {kEUCPair, &tables.eucToSJIS()};
    return {};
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

void writePair(byte a, byte b, const SegmentConversion& rule, const PairTables& tables, OutputFile& out)
{
    if (tables.classOf(a, b) & rule.accepts)
        rule.conversion->writeTo(out, a, b);
    else
        out.put2(a, b);
}

const byte* decodeInsideSegment(const byte* p, const byte* end, const SegmentConversion& rule,
                                const PairTables& tables, OutputFile& out, bool& inSegment)
{
    while (end - p >= 3) {
        const byte w1 = p[0], w2 = p[1], w3 = p[2];
        if (w1 == kEsc && w2 == '(' && (w3 == 'B' || w3 == 'J')) {
            inSegment = false;
            return p + 3;
        }
        if (w1 == '=' && w2 == '\r' && w3 == '\n') {
            p += 3;
            continue;
        }
        writePair(w1, w2, rule, tables, out);
        p += 2;
    }
    return p;
}

}  // namespace

bool decodeMail(InputFile& in, OutputFile& out, const std::string& code, PairTables& tables)
{
    const SegmentConversion rule = conversionFor(code, tables);
    bool inSegment = false;
    for (;;) {
        const std::size_t available = in.ensure(3);
        const byte* p = in.position();
        const byte* end = in.limit();
        if (in.failed() || out.failed())
            return false;
        if (available < 3) {
            if (inSegment && available == 2)
                writePair(p[0], p[1], rule, tables, out);
            else
                out.write(p, available);
            in.moveTo(end);
            return !in.failed();
        }
        p = inSegment ? decodeInsideSegment(p, end, rule, tables, out, inSegment)
                      : copyOutsideSegment(p, end, out, inSegment);
        in.moveTo(p);
    }
}
