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

}  // namespace mime
