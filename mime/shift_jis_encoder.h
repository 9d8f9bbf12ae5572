// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// UTF-8 to code page 932 as the rendering writes it: a character that code
// page 932 cannot hold, and each byte of an invalid sequence, becomes the
// geta mark 〓 (0x81 0xAC); an escape U+F780..U+F7FF (a byte that code page
// 932 leaves undefined) becomes its byte again.

#include <string>
#include <string_view>

namespace mime {

void appendShiftJis(std::string_view utf8, std::string& out);

}  // namespace mime
