// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Shift JIS (code page 932) turned into UTF-8 as it is written. The mapping
// is the program's one code page 932 converter; its characters are laid out
// once, at first use, as a table of ready UTF-8 sequences, so that a pair
// costs one look-up. A byte that starts no character becomes U+FFFD and the
// next byte is read afresh; a character split between two writes is joined.
// With `lfLineEnds`, a CR that an LF follows is left out in the same pass
// (CR LF becomes LF; a CR or LF on its own stays).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

class FdWriter;

class Utf8Writer {
public:
    explicit Utf8Writer(FdWriter& out, bool lfLineEnds = false) : out_(out), lfLineEnds_(lfLineEnds) {}

    void write(const char* data, std::size_t size);
    // Converts a lead byte or writes a CR still held back at the very end.
    void finish();

private:
    template <bool kDropCr>
    void convert(const unsigned char* p, const unsigned char* end);
    // The characters that begin before `stop` (a pair may end one byte past
    // it), a look-up each; returns where the next begins.
    template <bool kDropCr>
    const unsigned char* convertCharacters(const unsigned char* p, const unsigned char* stop,
                                           const unsigned char* end, char*& out);
    void putHeldCr(bool beforeLf);

    FdWriter& out_;
    const bool lfLineEnds_;
    int heldLead_ = -1;
    bool heldCr_ = false;  // with lfLineEnds_: the last write ended in a CR
};

// `bytes` (a few) in UTF-8 as Utf8Writer writes them; nothing when they are
// not whole characters (a byte without a character, or a lead byte alone).
std::optional<std::string> utf8OfShiftJis(std::string_view bytes);
