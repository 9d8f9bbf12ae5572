// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "decoder/code_rules.h"

namespace rules {

// Encodes every byte, letters included, so three characters come out for each: 0x8A gives %8A.
std::string percentEncode(std::string_view s)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(s.size() * 3);
    for (const char c : s) {
        // Where char is signed, bytes above 0x7F would give negative indexes.
        const auto b = static_cast<byte>(c);
        encoded += '%';
        encoded += kDigits[b >> 4];
        encoded += kDigits[b & 0x0F];
    }
    return encoded;
}

}  // namespace rules
