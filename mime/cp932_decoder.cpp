// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "mime/cp932_decoder.h"

#include "platform/code_page_932.h"

namespace mime {

// Converts through code page 932: decodeJoined gets pending_, which lives across calls, and a
// callback that appends to utf8 and returns appendUtf8's result.
void Cp932Decoder::decode(std::string_view bytes, bool atEnd, std::string& utf8)
{
    decodeJoined(pending_, bytes, atEnd, [&](std::string_view s, bool last) {
        return platform::cp932::appendUtf8(s, last, platform::cp932::Invalid::Escape, utf8);
    });
}

}  // namespace mime
