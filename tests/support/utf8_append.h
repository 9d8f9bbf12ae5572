#pragma once
// The UTF-8 of a character from U+0080 to U+FFFF appended, for the tests'
// stand-ins of the code page.

#include <string>

inline void appendUtf8(std::string& utf8, unsigned u)
{
    if (u < 0x800) {
        utf8 += static_cast<char>(0xC0 | u >> 6);
    } else {
        utf8 += static_cast<char>(0xE0 | u >> 12);
        utf8 += static_cast<char>(0x80 | (u >> 6 & 0x3F));
    }
    utf8 += static_cast<char>(0x80 | (u & 0x3F));
}
