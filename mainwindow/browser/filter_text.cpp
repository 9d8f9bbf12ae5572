// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "filter_text.h"

#include "platform/dbcs.h"

namespace browser {
namespace {

unsigned char foldAscii(unsigned char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

}  // namespace

bool sameFilterText(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const unsigned char x = static_cast<unsigned char>(a[i]);
        const unsigned char y = static_cast<unsigned char>(b[i]);
        // The second byte of a double-byte character can have the value of an ASCII letter: 0x83
        // 0x41 and 0x83 0x61 are different characters, yet folding would make them equal. A lead
        // byte at the very end has no partner and is compared as a single byte.
        if (platform::isLeadByte(x) && i + 1 < a.size()) {
            if (x != y || a[i + 1] != b[i + 1])
                return false;
            ++i;
        } else if (foldAscii(x) != foldAscii(y)) {
            return false;
        }
    }
    return true;
}

}  // namespace browser
