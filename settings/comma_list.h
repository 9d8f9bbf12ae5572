// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// The comma-list split, which turns the text of a stored list ("Position",
// the filter slots) into its items.
//
//   - Only the first 4095 bytes count; a NUL ends the text earlier.
//   - Bytes 1..32 are blanks. Leading blanks are skipped; a text that is
//     then empty has no items.
//   - An item that starts with a double quote runs to the next double quote
//     that is not doubled, or to the end of the text; inside it, two double
//     quotes stand for one, and the enclosing quotes are not part of it.
//   - Any other item runs up to the next blank or comma.
//   - After an item blanks are skipped. At the end of the text the split
//     ends; a comma is consumed with the blanks after it and is always
//     followed by an item, even at the very end; anything else starts the
//     next item. So "," gives two empty items, "a," ends with an empty item
//     and "a b" gives two items.
//   - The trail byte of a Shift JIS double-byte character is never a blank,
//     a comma or a quote.

#include <string>
#include <string_view>
#include <vector>

std::vector<std::string> splitCommaList(std::string_view text);
