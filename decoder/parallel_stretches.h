#pragma once
// A long input decoded on two threads at once, a stretch of about half a
// MiB at a time, the outputs written in order.
//
// A stretch begins where the pass would best begin one (a mail: at a line's
// start) and is decoded from a guess of the pass's state there. When the
// stretch before it is done, its true state at that place is known: where
// the guess was wrong, the stretch is decoded once more from the true state
// before it is written, so the output is always the pass's own, exactly.
//
// What the stretches leave (the last MiB or so, or everything from the
// first stretch that could not be read whole, that holds a byte 0x1A, or
// that the pass refuses) is the pass's to decode as always: the input is
// moved on to the end of the stretches written, and their state is handed
// back.

#include "decoder/byte_sink.h"
#include "decoder/byte_source.h"

#include <cstddef>
#include <cstdint>

class StretchPass {
public:
    // A pass's state between two of its steps.
    using State = unsigned;

    virtual ~StretchPass() = default;

    // Where in [from, to) of `bytes` a stretch is best begun, or `from`.
    // Looks at those bytes and the one before `from` only, so that every
    // thread finds the same place.
    virtual std::size_t stretchStart(const byte* bytes, std::size_t from, std::size_t to) const = 0;
    // A guess at the state at `at`, from at most kLookBack bytes before it.
    virtual State guessState(const byte* bytes, std::size_t at) const = 0;
    // Output room for the steps that begin in `size` bytes.
    virtual std::size_t roomFor(std::size_t size) const = 0;
    // Decodes the steps that begin in [p, end) from `state`, with kLookPast
    // bytes after `end` in view, writing at `o`; returns where the last of
    // them ended (`end` or a little past it) and leaves the state after it
    // in `state`.
    virtual const byte* decode(const byte* p, const byte* end, State& state, byte*& o) const = 0;
    // False for bytes that the pass must see itself (8-bit bytes in a mail
    // read on the guess that it has none).
    virtual bool accepts(const byte* bytes, std::size_t size) const = 0;

    static constexpr std::size_t kLookBack = 4096;
    static constexpr std::size_t kLookPast = 64;
};

// The sizes used: a stretch, and the least input worth the threads (tests
// use small ones).
struct StretchSizes {
    std::size_t stretch = 512 * 1024;
    std::size_t leastInput = 4 * 1024 * 1024;
};
StretchSizes stretchSizes();
void setStretchSizes(StretchSizes sizes);

// Decodes `in` from its position on in stretches into `out`, starting from
// `state`, and moves `in` and `state` on past what it wrote (nothing for an
// input shorter than leastInput, or one that cannot be read at any place).
// False when reading or writing failed.
bool decodeInStretches(ByteSource& in, ByteSink& out, const StretchPass& pass, StretchPass::State& state);
