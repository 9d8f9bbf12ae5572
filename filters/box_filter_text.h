// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// The filter box's filter text: the one text from which the main window's
// filter box (MaskCombo1) builds its entries.
//
//   name + "|" + mask, with further pairs appended, each preceded by "|".
//
// Everything is bytes of code page 932 (Shift JIS). A "|" that is the trail
// byte of a double-byte character (as in "−", 0x81 0x7C) belongs to that
// character and separates nothing.
//
// Parsing, for the odd cases (the text is eaten from the front until
// nothing is left):
//   - the empty text gives no entries;
//   - the text is cut at each "|"; the parts pair up as (name, mask);
//   - an odd last part is a last entry with an empty mask: "a|b|c" gives
//     (a, b), (c, "");
//   - a "|" at the very end ends the text and adds no entry of its own:
//     "a|b|" gives (a, b) and "a|" gives (a, "");
//   - empty names and masks inside the text are kept: "|x" gives ("", x).

#include <string>
#include <string_view>
#include <vector>

namespace filters {

struct BoxFilter {
    std::string name;  // the label the box shows
    std::string mask;  // one or more wildcards separated by ";"

    friend bool operator==(const BoxFilter&, const BoxFilter&) = default;
};

// The designed text of the filter box (five entries), which the box shows
// until LoadFilters first assigns a text:
// "Mailﾌｧｲﾙ|*.att;*.eml|Emlﾌｧｲﾙ(*.eml)|*.eml|Attﾌｧｲﾙ(*.att)|*.att|ﾃｷｽﾄ ﾌｧｲﾙ(*.txt)|*.txt|すべてのﾌｧｲﾙ(*.*)|*.*"
extern const std::string_view kDesignedBoxFilterText;

std::vector<BoxFilter> parseBoxFilterText(std::string_view text);

}  // namespace filters
