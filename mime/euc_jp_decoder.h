// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// EUC-JP to UTF-8: code set 1 (JIS X 0208) by the decoder's arithmetic and
// code page 932, so rows 13 and 89..92 read as they do in Shift JIS; code
// set 2 (single shift 2, 0x8E) half-width katakana; code set 3 (single
// shift 3, 0x8F) JIS X 0212. A byte that starts no character becomes U+FFFD.

#include "mime/text_decoder.h"

namespace mime {

class EucJpDecoder : public TextDecoder {
public:
    void decode(std::string_view bytes, bool atEnd, std::string& utf8) override;

private:
    std::size_t run(std::string_view s, bool atEnd, std::string& utf8);
    std::string pending_;
};

}  // namespace mime
