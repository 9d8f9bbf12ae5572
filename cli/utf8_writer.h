#pragma once
// Shift JIS (code page 932) turned into UTF-8 as it is written. The mapping
// is the program's one code page 932 converter; its characters are laid out
// once, at first use, as a table of ready UTF-8 sequences, so that a pair
// costs one look-up. A byte that starts no character becomes U+FFFD and the
// next byte is read afresh; a character split between two writes is joined.

#include <cstddef>

class FdWriter;

class Utf8Writer {
public:
    explicit Utf8Writer(FdWriter& out) : out_(out) {}

    void write(const char* data, std::size_t size);
    // Converts a lead byte still held back at the very end.
    void finish();

private:
    void convert(const unsigned char* p, const unsigned char* end);

    FdWriter& out_;
    int heldLead_ = -1;
};
