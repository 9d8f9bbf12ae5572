// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Double-byte characters of code page 932 (Shift JIS), as IsDBCSLeadByte
// knows them: a lead byte 0x81..0x9F or 0xE0..0xFC starts a two-byte
// character; the byte after it is its trail byte, whatever its value.

namespace platform {

inline bool isLeadByte(unsigned char c)
{
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

}  // namespace platform
