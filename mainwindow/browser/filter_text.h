// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Comparing the texts a filter box is built from (name + "|" + mask pairs,
// bytes of code page 932; filters/box_filter_text.h reads them).

#include <string>
#include <string_view>

namespace browser {

// Equal but for the case of the ASCII letters; the bytes of double-byte
// characters are compared as they are.
bool sameFilterText(std::string_view a, std::string_view b);

}  // namespace browser
