// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// Compiled once per instruction set: see isa_region.h.

#include "decoder/mail_decoding.h"

#include "decoder/code_rules.h"

#include <algorithm>
#include <cstring>

#include "decoder/isa_region.h"

SORAFUMI_ISA_BEGIN

#include "decoder/byte_scan.h"
#include "decoder/jis_blocks.h"
#include "decoder/mail_utf8_windows.h"
#include "decoder/utf8_blocks.h"

namespace {

constexpr byte kEsc = 0x1B;
// The input is decoded a chunk at a time straight into the output buffer,
// which is given room for the most that a chunk can produce. The last bytes
// of a chunk, too few for a window, go step by step.
constexpr std::ptrdiff_t kChunkBytes = 32 * 1024;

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

// Decodes [p, end) step by step while three bytes are in view; returns
// where it stopped.
const byte* decodeSteps(const byte* p, const byte* end, const PairConversion& pairs, byte*& o, bool& inSegment)
{
    while (end - p >= 3)
        p = inSegment ? decodeInsideSegment(p, end, pairs, o, inSegment) : copyOutsideSegment(p, end, o, inSegment);
    return p;
}

// Decodes [p, end) while three bytes are in view, in whole windows
// (mail_windows.h) written by `windows` and step by step over each window
// that they leave; returns where it stopped.
template <class Windows>
const byte* decodeInWindows(const byte* p, const byte* end, const PairConversion& pairs, Windows& windows, byte*& o,
                            bool& inSegment)
{
    constexpr std::ptrdiff_t kWindowInView = mail_windows::kWindowBytes + mail_windows::kLookAhead;
    while (end - p >= 3) {
        p = mail_windows::decode(p, end, o, inSegment, windows);
        p = decodeSteps(p, end - p > kWindowInView ? p + kWindowInView : end, pairs, o, inSegment);
    }
    return p;
}

// Decodes [p, end) while three bytes are in view, in the windows that the
// table allows: Shift JIS windows where it converts the rows as their
// arithmetic does, UTF-8 windows for a table of mostly three-byte outputs;
// returns where it stopped.
const byte* decodeChunk(const byte* p, const byte* end, const PairConversion& pairs, byte*& o, bool& inSegment)
{
    if (!mail_windows::kAvailable)
        return decodeSteps(p, end, pairs, o, inSegment);
    if (pairs.convertsPlainRowsAsJIS() && pairs.convertsEqualsRowAsJIS()) {
        mail_windows::ShiftJisPairs windows;
        return decodeInWindows(p, end, pairs, windows, o, inSegment);
    }
    if (pairs.mostlyThreeBytes() && pairs.allInline()) {
        mail_windows::Utf8Pairs windows(pairs);
        return decodeInWindows(p, end, pairs, windows, o, inSegment);
    }
    return decodeSteps(p, end, pairs, o, inSegment);
}

}  // namespace

namespace SORAFUMI_ISA {

bool decodeMail(ByteSource& in, ByteSink& out, const PairConversion& pairs, bool* eightBit)
{
    // A chunk holds at most kChunkBytes / 2 + 1 steps that write, and a
    // window writes no more than maxLength for each two bytes it reads, as
    // steps would; copying stores a whole scan block past what it copies, a
    // window a whole window past what it writes.
    const std::size_t chunkRoom = (kChunkBytes / 2 + 1) * pairs.maxLength() +
                                  std::max(byte_scan::kBlockBytes, mail_windows::kWindowBytes);
    bool inSegment = false;
    for (;;) {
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
