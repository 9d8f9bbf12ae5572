#pragma once
// The text a filter box is built from: name + "|" + mask, further pairs
// appended, each preceded by "|". Texts are bytes of code page 932; the
// trail byte of a double-byte character is never taken for a "|".

#include <string>
#include <string_view>
#include <vector>

namespace browser {

struct FilterEntry {
    std::string name;
    std::string mask;  // empty when the text ends after a name
};

std::vector<FilterEntry> parseFilterText(std::string_view text);

// Equal but for the case of the ASCII letters; the bytes of double-byte
// characters are compared as they are.
bool sameFilterText(std::string_view a, std::string_view b);

// The text a filter box shows until it is first given one (five entries).
const std::string& designedFilterText();

}  // namespace browser
