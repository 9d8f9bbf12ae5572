// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Shift JIS in all its labels (shift_jis, cp932, windows-31j, x-sjis, sjis)
// as code page 932. Bytes it does not define are kept as escapes, so that a
// carrier's pictographs outside the user-defined area come back as the same
// bytes in Shift JIS output.

#include "mime/text_decoder.h"

namespace mime {

class Cp932Decoder : public TextDecoder {
public:
    void decode(std::string_view bytes, bool atEnd, std::string& utf8) override;

private:
    std::string pending_;
};

}  // namespace mime
