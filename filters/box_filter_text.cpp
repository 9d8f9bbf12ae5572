// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "filters/box_filter_text.h"

#include "platform/dbcs.h"

namespace filters {

// Half-width katakana ﾌｧｲﾙ is CC A7 B2 D9, ﾃｷｽﾄ C3 B7 BD C4; すべての is
// 82 B7 82 D7 82 C4 82 CC. Literals are split where a hex escape would
// otherwise swallow the character after it.
const std::string_view kDesignedBoxFilterText =
    "Mail\xcc\xa7\xb2\xd9"
    "|*.att;*.eml"
    "|Eml\xcc\xa7\xb2\xd9"
    "(*.eml)|*.eml"
    "|Att\xcc\xa7\xb2\xd9"
    "(*.att)|*.att"
    "|\xc3\xb7\xbd\xc4 \xcc\xa7\xb2\xd9"
    "(*.txt)|*.txt"
    "|\x82\xb7\x82\xd7\x82\xc4\x82\xcc\xcc\xa7\xb2\xd9"
    "(*.*)|*.*";

namespace {

// The position of the first "|" at or after `from` that is not the trail
// byte of a double-byte character, or npos.
std::size_t findBar(std::string_view text, std::size_t from)
{
    for (std::size_t i = from; i < text.size();) {
        if (text[i] == '|')
            return i;
        i += platform::isLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
    }
    return std::string_view::npos;
}

// Takes the part before the next "|" off the front of `rest` (the whole of
// `rest` when there is no "|"), with that "|".
std::string takePart(std::string_view& rest)
{
    const std::size_t bar = findBar(rest, 0);
    if (bar == std::string_view::npos) {
        std::string part(rest);
        rest = {};
        return part;
    }
    std::string part(rest.substr(0, bar));
    rest.remove_prefix(bar + 1);
    return part;
}

}  // namespace

std::vector<BoxFilter> parseBoxFilterText(std::string_view text)
{
    std::vector<BoxFilter> entries;
    std::string_view rest = text;
    while (!rest.empty()) {
        BoxFilter entry;
        entry.name = takePart(rest);
        entry.mask = takePart(rest);  // empty when the text ended after the name
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace filters
