// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Where TDecoder::Execute writes a decoding's text: a descriptor
// (DescriptorTarget), a string (MemoryTarget), or a caller's own target,
// such as the command-line decoder's conversion into UTF-8 or the window's
// text that is shown while it grows. A decoding may start on a guess
// (decoding_plan.h) only where the target can take back what it was given.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The code that a target's text ends up in.
enum class TextCode { ShiftJis, Utf8 };

class OutputTarget {
public:
    OutputTarget() = default;
    virtual ~OutputTarget() = default;
    OutputTarget(const OutputTarget&) = delete;
    OutputTarget& operator=(const OutputTarget&) = delete;

    // Takes the next `size` bytes of the decoded Shift JIS text; false when
    // they could not be written, which stops the decoding as a failed write
    // does. The text comes a buffer at a time: past the first few buffers
    // on a thread of the decoding's own, one buffer after another, and
    // never after Execute has returned.
    virtual bool write(const unsigned char* data, std::size_t size) = 0;

    // True when restart() can take back everything written since the
    // decoding began. Asked before the decoding writes anything.
    virtual bool canRestart() { return false; }
    // Takes it back: the text starts again from nothing. False when that
    // failed (the decoding then stops).
    virtual bool restart() { return false; }

    // The code of the text where it ends up. A target in UTF-8 converts what
    // write() hands it; a 7-bit mail that the decoding can write in UTF-8
    // itself, exactly as inCode() converts each of its pairs, comes through
    // writeInCode() instead.
    virtual TextCode code() const { return TextCode::ShiftJis; }
    // Text already in code(), under the same terms as write().
    virtual bool writeInCode(const unsigned char* data, std::size_t size) { return write(data, size); }
    // A short Shift JIS text in code(); nothing when it is not whole
    // characters there.
    virtual std::optional<std::string> inCode(std::string_view shiftJis) const { return std::string(shiftJis); }
};
