// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// CR LF turned into LF as text is written: a CR that an LF follows is left
// out; any other CR, and every LF, stays. Bytes are looked at one by one,
// which holds for Shift JIS and UTF-8 alike (neither has a CR or LF byte
// inside a character). A CR that ends one piece waits for the next.

#include <cstddef>

class FdWriter;

class CrLfToLf {
public:
    // Converts [p, end) into `out`, which has room for end - p + 64 bytes
    // (what a vector store may write past the bytes kept); returns the end
    // of what was written.
    char* convert(const char* p, const char* end, char* out);
    // Writes the CR held back, if any; `out` has room for one byte.
    char* finish(char* out);

private:
    bool heldCr_ = false;
};

// Text written to an FdWriter with its CR LF turned into LF.
class LfWriter {
public:
    explicit LfWriter(FdWriter& out) : out_(out) {}

    void write(const char* data, std::size_t size);
    // Writes a CR held back at the very end.
    void finish();

private:
    FdWriter& out_;
    CrLfToLf lineEnds_;
};
