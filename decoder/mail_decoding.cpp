// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// Compiled once per SIMD level: see simd/region.h.

#include "decoder/mail_decoding.h"

#include "decoder/code_rules.h"

#include <algorithm>
#include <cstring>

#include "decoder/simd/region.h"

SORAFUMI_ISA_BEGIN

#include "decoder/simd/byte_scan.h"
#include "decoder/simd/jis_blocks.h"
#include "decoder/simd/mail_utf8_windows.h"
#include "decoder/simd/utf8_blocks.h"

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

// How a segment's pairs are converted: with the standard rules' Shift JIS
// of JIS pairs, blocks of plain JIS rows by arithmetic and windows of Shift
// JIS (mail_windows.h); with their UTF-8 of JIS pairs, blocks of three-byte
// outputs (utf8_blocks.h) and windows of UTF-8 (mail_utf8_windows.h); with
// any other table pair by pair.
enum class Route { Table, ShiftJis, Utf8 };

Route routeOf(const PairConversion& pairs)
{
    switch (pairs.standard()) {
    case PairConversion::Standard::ShiftJisOfJis: return Route::ShiftJis;
    case PairConversion::Standard::Utf8OfJis: return Route::Utf8;
    case PairConversion::Standard::None: break;
    }
    return Route::Table;
}

// Converts whole scan blocks of pairs, up to the first pair that begins
// with ESC or "=" (which may close the segment or be a soft line break),
// while that pair would still have three bytes in view. Only for tables
// whose other entries are all inline. Blocks of plain JIS rows are
// converted by arithmetic and blocks of outputs of three bytes (UTF-8)
// with their places known in advance, as the route says.
const byte* convertPlainPairs(const byte* p, const byte* end, const PairConversion& pairs, Route route, byte*& o)
{
    using byte_scan::Block;
    const std::uint32_t* entries = pairs.entries();
    const bool jisBlocks = route == Route::ShiftJis;
    const bool threeByteBlocks = route == Route::Utf8;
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
const byte* decodeInsideSegment(const byte* p, const byte* end, const PairConversion& pairs, Route route, byte*& o,
                                bool& inSegment)
{
    const bool plainPairsInline = pairs.allInline();
    while (end - p >= 3) {
        if (plainPairsInline)
            p = convertPlainPairs(p, end, pairs, route, o);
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
// where it stopped. Kept out of line: inlined into the loops of the windows,
// which call it for each window that they leave, it would crowd them.
[[gnu::noinline]] const byte* decodeSteps(const byte* p, const byte* end, const PairConversion& pairs, Route route,
                                          byte*& o, bool& inSegment)
{
    while (end - p >= 3)
        p = inSegment ? decodeInsideSegment(p, end, pairs, route, o, inSegment) : copyOutsideSegment(p, end, o, inSegment);
    return p;
}

// Decodes [p, end) while three bytes are in view, in whole windows
// (mail_windows.h) written by `windows` and step by step over each window
// that they leave; returns where it stopped.
template <class Windows>
const byte* decodeInWindows(const byte* p, const byte* end, const PairConversion& pairs, Route route, Windows& windows,
                            byte*& o, bool& inSegment)
{
    constexpr std::ptrdiff_t kWindowInView = mail_windows::kWindowBytes + mail_windows::kLookAhead;
    while (end - p >= 3) {
        p = mail_windows::decode(p, end, o, inSegment, windows);
        p = decodeSteps(p, end - p > kWindowInView ? p + kWindowInView : end, pairs, route, o, inSegment);
    }
    return p;
}

// Decodes [p, end) while three bytes are in view, in the windows of the
// route where the level has them; returns where it stopped.
const byte* decodeChunk(const byte* p, const byte* end, const PairConversion& pairs, Route route, byte*& o,
                        bool& inSegment)
{
    if (mail_windows::kAvailable && route == Route::ShiftJis) {
        mail_windows::ShiftJisPairs windows;
        return decodeInWindows(p, end, pairs, route, windows, o, inSegment);
    }
    if (mail_windows::kAvailable && route == Route::Utf8) {
        mail_windows::Utf8Pairs windows(pairs);
        return decodeInWindows(p, end, pairs, route, windows, o, inSegment);
    }
    return decodeSteps(p, end, pairs, route, o, inSegment);
}

}  // namespace

namespace SORAFUMI_ISA {

bool decodeMail(ByteSource& in, ByteSink& out, const PairConversion& pairs, bool* eightBit)
{
    const Route route = routeOf(pairs);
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
            p = decodeChunk(p, std::min(end, p + kChunkBytes), pairs, route, o, inSegment);
            out.commit(o);
        }
        in.moveTo(p);
    }
}

}  // namespace SORAFUMI_ISA

SORAFUMI_ISA_END
