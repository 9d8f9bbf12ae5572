// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// Compiled once per SIMD level: see simd/region.h.

#include "decoder/form_decoding.h"

#include "decoder/code_rules.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "decoder/simd/region.h"

SORAFUMI_ISA_BEGIN

#include "decoder/simd/byte_scan.h"
#include "decoder/simd/form_windows.h"

namespace {

constexpr std::array<bool, 256> kSpecialBytes = [] {
    std::array<bool, 256> special{};
    special['%'] = special['&'] = special['+'] = special['='] = true;
    return special;
}();

// Input is decoded in chunks of this many bytes (the last bytes of each,
// too few for a window, step by step); a step that begins in a chunk
// writes at most two bytes (CR LF for "&").
constexpr std::ptrdiff_t kChunkBytes = 32 * 1024;
constexpr std::size_t kMostPerStep = 2;

// The first special byte in [p, end), or `end`.
const byte* findSpecial(const byte* p, const byte* end) { return byte_scan::findAny<'%', '&', '+', '='>(p, end); }

// Each stretch of decoding first reserves output room for the most that its
// steps can write, writes straight into it, and commits it.
//
// With code SJIS (or a code that converts nothing) every decision writes the
// bytes it looks at unchanged, so the output is the decoded stream itself.
class DirectOutput {
public:
    explicit DirectOutput(ByteSink& out) : out_(out) {}
    // Room for `steps` steps (and a block more, for the whole-block stores
    // of a copy; a window's stores stay within the room of its steps).
    void reserve(std::size_t steps) { o_ = out_.reserve(kMostPerStep * steps + byte_scan::kBlockBytes); }
    // Decodes whole windows (form_windows.h) from `p`, within [p, end).
    const byte* decodeWindows(const byte* p, const byte* end, const PairTables& tables)
    {
        return form_windows::decode(p, end, o_, tables.hexValues());
    }
    void commit() { out_.commit(o_); }
    // Copies the plain bytes from `p` up to the next special byte or `stop`;
    // returns where it stopped.
    const byte* copyRun(const byte* p, const byte* stop)
    {
        return byte_scan::copyUntilAny<'%', '&', '+', '='>(p, stop, o_);
    }
    void push(byte b) { *o_++ = b; }
    void decide() {}
    void finish() {}

private:
    ByteSink& out_;
    byte* o_ = nullptr;
};

// The pending-output queue with its one decision per step. It never holds
// more than five bytes (four before a decision, one more when an escape is
// cut off by the end of the input), kept in a 64-bit word, oldest lowest.
class PairingOutput {
public:
    PairingOutput(ByteSink& out, const PairTables& tables, std::uint8_t accepts, const PairConversion& conversion)
        : out_(out), tables_(tables), accepts_(accepts), conversion_(conversion)
    {
    }

    // A decision writes at most one pair's output, and CR LF fits in that.
    void reserve(std::size_t steps) { o_ = out_.reserve(conversion_.maxLength() * (steps + 1)); }
    void commit() { out_.commit(o_); }
    const byte* copyRun(const byte* p, const byte* stop)
    {
        const byte* end = findSpecial(p, stop);
        for (; p < end; ++p) {
            push(*p);
            decide();
        }
        return end;
    }

    // Pairs are decided a step at a time: no windows.
    const byte* decodeWindows(const byte* p, const byte*, const PairTables&) { return p; }

    void push(byte b)
    {
        queue_ |= static_cast<std::uint64_t>(b) << (8 * count_);
        ++count_;
    }

    void decide()
    {
        if (count_ < 2)
            return;
        const byte q1 = static_cast<byte>(queue_), q2 = static_cast<byte>(queue_ >> 8);
        if (q1 == '\r' && q2 == '\n') {
            o_[0] = q1;
            o_[1] = q2;
            o_ += 2;
        } else if (tables_.classOf(q1, q2) & accepts_) {
            o_ = conversion_.put(o_, conversion_.entry(pairIndex(q1, q2)));
        } else {
            *o_++ = q1;
            queue_ >>= 8;
            --count_;
            return;
        }
        queue_ >>= 16;
        count_ -= 2;
    }

    void finish()
    {
        for (; count_ > 0; --count_, queue_ >>= 8)
            *o_++ = static_cast<byte>(queue_);
    }

private:
    ByteSink& out_;
    const PairTables& tables_;
    std::uint8_t accepts_;
    const PairConversion& conversion_;
    byte* o_ = nullptr;
    std::uint64_t queue_ = 0;
    int count_ = 0;
};

// Decodes a percent escape whose percent sign has been consumed. Returns
// false when the input ends before both digits, after pushing what there was.
template <class Output>
bool decodeEscape(ByteSource& in, const PairTables& tables, Output& output)
{
    byte digits[2];
    int found = 0;
    while (found < 2) {
        if (in.ensure(1) == 0) {
            output.push('%');
            if (found == 1)
                output.push(digits[0]);
            return false;
        }
        const byte* p = in.position();
        const byte b = *p;
        in.moveTo(p + 1);
        if (b != '=' && b != '\r' && b != '\n')
            digits[found++] = b;
    }
    output.push(static_cast<byte>(tables.hexValue(digits[0]) * 16 + tables.hexValue(digits[1])));
    return true;
}

// Decodes the step at the front of the input, a special byte; the input
// holds at least three bytes there unless it is ending.
template <class Output>
void decodeSpecial(ByteSource& in, std::size_t available, const PairTables& tables, Output& output)
{
    const byte* p = in.position();
    switch (*p) {
    case '%':
        in.moveTo(p + 1);
        decodeEscape(in, tables, output);
        return;
    case '&':
        output.push('\r');
        output.push('\n');
        break;
    case '+':
        output.push(' ');
        break;
    default:  // '='
        if (available >= 3 && p[1] == '\r' && p[2] == '\n') {
            in.moveTo(p + 3);
            return;
        }
        output.push('=');
        if (available >= 3 && p[1] == '3' && p[2] == 'D') {
            in.moveTo(p + 3);
            return;
        }
        break;
    }
    in.moveTo(p + 1);
}

constexpr bool passedOverInEscape(byte b) { return b == '=' || b == '\r' || b == '\n'; }

// An escape whose digits have equals signs or line ends between them (a
// soft line break inside it): found in view, its byte is pushed and the end
// of the escape returned; nullptr when its digits run past `end`.
template <class Output>
const byte* decodeSplitEscape(const byte* p, const byte* end, const PairTables& tables, Output& output)
{
    byte digits[2];
    int found = 0;
    const byte* q = p + 1;
    for (; q < end && found < 2; ++q)
        if (!passedOverInEscape(*q))
            digits[found++] = *q;
    if (found < 2)
        return nullptr;
    output.push(static_cast<byte>(tables.hexValue(digits[0]) * 16 + tables.hexValue(digits[1])));
    return q;
}

// Decodes the steps that begin before `safe`, where three bytes are always
// in view. Stops early at a percent escape whose digits run past the view,
// which the careful path takes.
template <class Output>
const byte* decodeInView(const byte* p, const byte* safe, const byte* end, const PairTables& tables, Output& output)
{
    const std::uint16_t* escapes = tables.escapes();  // a local: output bytes may alias anything
    const byte* windowsFrom = p;  // after a window left to the steps, the steps take it
    while (p < safe) {
        if (p >= windowsFrom) {
            p = output.decodeWindows(p, safe + 2, tables);
            windowsFrom = p + form_windows::kWindowBytes;
            if (p >= safe)
                break;
        }
        const byte b = *p;
        if (!kSpecialBytes[b]) {
            p = output.copyRun(p, safe);
            continue;
        }
        if (b == '%') {
            std::uint16_t escape = escapes[pairIndex(p + 1)];
            if (!(escape & PairTables::kEscapeSplit)) {
                // Escapes come in runs (the bytes of a field's text): each
                // is a step with its decision, in a loop of their own.
                do {
                    output.push(static_cast<byte>(escape));
                    output.decide();
                    p += 3;
                } while (p < safe && *p == '%' && !((escape = escapes[pairIndex(p + 1)]) & PairTables::kEscapeSplit));
                continue;
            }
            const byte* after = decodeSplitEscape(p, end, tables, output);
            if (!after)
                return p;
            p = after;
        } else if (b == '&') {
            output.push('\r');
            output.push('\n');
            ++p;
        } else if (b == '+') {
            output.push(' ');
            ++p;
        } else if (p[1] == '\r' && p[2] == '\n') {  // '=': a soft line break
            p += 3;
        } else {
            output.push('=');
            p += p[1] == '3' && p[2] == 'D' ? 3 : 1;
        }
        output.decide();
    }
    return p;
}

// decodeInView a chunk of input at a time, each with output room reserved
// for the most that its steps can write.
template <class Output>
const byte* decodeInViewByChunks(const ByteSource& in, const byte* p, const byte* safe, const PairTables& tables,
                                 Output& output)
{
    while (p < safe) {
        const byte* chunkSafe = safe - p > kChunkBytes ? p + kChunkBytes : safe;
        output.reserve(static_cast<std::size_t>(chunkSafe - p));
        p = decodeInView(p, chunkSafe, in.limit(), tables, output);
        output.commit();
        if (p < chunkSafe)  // an escape that runs past the view
            break;
    }
    return p;
}

// One step through the input itself: a plain run or one special byte. For
// the end of the input and escapes that run over the view. False when
// reading failed during it.
template <class Output>
bool decodeCarefully(ByteSource& in, std::size_t available, const PairTables& tables, Output& output)
{
    const byte* p = in.position();
    if (!kSpecialBytes[*p]) {
        const byte* stop = in.limit() - p > kChunkBytes ? p + kChunkBytes : in.limit();
        output.reserve(static_cast<std::size_t>(stop - p));
        in.moveTo(output.copyRun(p, stop));
    } else {
        output.reserve(1);
        decodeSpecial(in, available, tables, output);
        output.decide();
    }
    if (in.failed())
        return false;
    output.commit();
    return true;
}

template <class Output>
bool decodeSteps(ByteSource& in, const PairTables& tables, Output& output, ByteSink& out)
{
    for (;;) {
        const std::size_t available = in.ensure(3);
        if (in.failed() || out.failed())
            return false;
        if (available == 0)
            break;
        if (available >= 3) {
            const byte* safe = in.limit() - 2;
            const byte* p = decodeInViewByChunks(in, in.position(), safe, tables, output);
            in.moveTo(p);
            if (p >= safe)  // a step that began just before `safe` may end past it
                continue;
        }
        if (!decodeCarefully(in, in.ensure(3), tables, output))
            return false;
    }
    output.reserve(5);
    output.finish();
    output.commit();
    return !in.failed();
}

}  // namespace

namespace SORAFUMI_ISA {

bool decodeForm(ByteSource& in, ByteSink& out, PairClass converted, PairTables& tables)
{
    if (converted == kEUCPair || converted == kJISPair) {
        PairingOutput output(out, tables, converted, tables.output(converted));
        return decodeSteps(in, tables, output, out);
    }
    DirectOutput output(out);
    return decodeSteps(in, tables, output, out);
}

}  // namespace SORAFUMI_ISA

SORAFUMI_ISA_END
