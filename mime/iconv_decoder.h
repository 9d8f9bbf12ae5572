// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Any charset the C library knows, through iconv, under the name GMime
// gives its label. open() fails for a label that iconv does not know.
// What iconv writes is checked before it is handed on: the C library's
// UTF-8 is the old form of up to six bytes, so labels that it reads as
// UTF-8 pass lead bytes F5..FD through, and UCS-4 gives code points above
// U+10FFFF. Each character so written that is not valid UTF-8 (a
// surrogate, an overlong form, a code point above U+10FFFF) becomes U+FFFD;
// replaced() counts them.

#include "mime/text_decoder.h"

#include <iconv.h>

namespace mime {

class IconvDecoder : public TextDecoder {
public:
    ~IconvDecoder() override;
    bool open(const std::string& label);
    void decode(std::string_view bytes, bool atEnd, std::string& utf8) override;
    unsigned long long replaced() const { return replaced_; }

private:
    void appendChecked(std::string_view converted, std::string& utf8);

    iconv_t cd_ = reinterpret_cast<iconv_t>(-1);
    std::string pending_;
    unsigned long long replaced_ = 0;
};

}  // namespace mime
