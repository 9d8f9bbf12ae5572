// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// UTF-8 as it is, each byte of an invalid sequence (overlong forms and
// surrogates included) replaced by U+FFFD. A byte-order mark at the start goes.

#include "mime/text_decoder.h"

namespace mime {

class Utf8Decoder : public TextDecoder {
public:
    void decode(std::string_view bytes, bool atEnd, std::string& utf8) override;

    // The length of the valid sequence at the start of `s`: 0 when invalid,
    // -1 when `s` ends inside a sequence that may still turn out valid.
    static int sequenceLength(std::string_view s);

private:
    std::string pending_;
    bool started_ = false;
};

// True when `s` is valid UTF-8, a sequence cut at its very end allowed.
bool validUtf8(std::string_view s);

// Control characters (below 0x20, and DEL) of `text` made blanks, so that a
// header value or a name stays on its line.
std::string oneLine(std::string text);

// Bytes taken from a header as they stood, which a damaged message can fill
// with anything, made fit to show: valid UTF-8 on one line.
std::string shownOnOneLine(std::string_view raw);

}  // namespace mime
