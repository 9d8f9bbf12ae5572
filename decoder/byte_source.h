// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Where the file passes read their bytes: a view of the input that the
// passes step through, refilled on demand. The input is a file (InputFile)
// or bytes in memory (MemorySource); the passes see no difference.

#include <cstddef>
#include <cstdint>
#include <string_view>

using byte = unsigned char;

class ByteSource {
public:
    ByteSource() = default;
    virtual ~ByteSource() = default;
    ByteSource(const ByteSource&) = delete;
    ByteSource& operator=(const ByteSource&) = delete;

    // Makes at least `want` bytes (at most kLookAhead) available from the
    // current position unless the input ends first; returns how many bytes
    // are available, which is usually many more.
    std::size_t ensure(std::size_t want)
    {
        const auto available = static_cast<std::size_t>(end_ - pos_);
        if (available >= want || ended_)
            return available;
        return refill(want);
    }
    const byte* position() const { return pos_; }
    const byte* limit() const { return end_; }
    void moveTo(const byte* p) { pos_ = p; }

    // True once reading has failed (the input then ends there). The passes
    // ask after each stretch of work and keep nothing of a stretch that
    // ends with a failure.
    virtual bool failed() const { return failed_; }
    // True once the input is known to have no bytes beyond limit().
    bool ended() const { return ended_; }

    // Back to the first byte, for another pass over the same input; false
    // when that is not possible (the input then yields nothing).
    virtual bool rewind() = 0;

    static constexpr std::size_t kLookAhead = 16;

protected:
    // Called by ensure() when fewer than `want` bytes are in view and the
    // input has not ended; returns the bytes available after it.
    virtual std::size_t refill(std::size_t want) = 0;

    const byte* pos_ = nullptr;
    const byte* end_ = nullptr;
    bool ended_ = true;
    bool failed_ = false;
};

// Bytes in memory, which must outlive the source. With `ctrlZEndsInput`, a
// byte 0x1A ends the input as if the bytes ended there. `piece` limits how
// many bytes are in view at once, as a file read in pieces of that size
// would hand them out; by default everything is in view from the start.
class MemorySource final : public ByteSource {
public:
    explicit MemorySource(std::string_view bytes, bool ctrlZEndsInput = false, std::size_t piece = SIZE_MAX);

    bool rewind() override;

private:
    std::size_t refill(std::size_t want) override;

    const byte* begin_;
    const byte* stop_;  // the end of the input
    std::size_t piece_;
};
