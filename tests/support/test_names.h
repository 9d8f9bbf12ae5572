// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Test names made of case texts, for the name generators of parameterized
// suites: gtest allows only ASCII letters, digits and "_" in a name.
//
// Letters and digits stay as they are; each other character becomes a word
// of its own ("*" Star, "?" Any, "." Dot, ";" Or, blank Blank, "/" Slash),
// a run of non-ASCII bytes becomes NonAscii, and anything else Sign. Words
// are joined by "_"; an empty text is "Empty".

#include <string>
#include <string_view>

namespace test_names {

inline std::string wordFor(char c)
{
    switch (c) {
    case '*': return "Star";
    case '?': return "Any";
    case '.': return "Dot";
    case ';': return "Or";
    case ' ': return "Blank";
    case '/': return "Slash";
    default: return "Sign";
    }
}

inline bool isAsciiAlnum(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

inline std::string nameOf(std::string_view text)
{
    std::string name;
    const auto addWord = [&name](std::string_view word) {
        if (!name.empty())
            name += '_';
        name += word;
    };
    for (std::size_t i = 0; i < text.size();) {
        if (isAsciiAlnum(text[i])) {
            std::size_t end = i;
            while (end < text.size() && isAsciiAlnum(text[end]))
                ++end;
            addWord(text.substr(i, end - i));
            i = end;
        } else if (static_cast<unsigned char>(text[i]) >= 0x80) {
            while (i < text.size() && static_cast<unsigned char>(text[i]) >= 0x80)
                ++i;
            addWord("NonAscii");
        } else {
            addWord(wordFor(text[i]));
            ++i;
        }
    }
    return name.empty() ? "Empty" : name;
}

}  // namespace test_names
