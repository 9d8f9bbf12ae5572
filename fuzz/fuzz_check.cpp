// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "fuzz/fuzz_check.h"

#include <cstdio>
#include <cstdlib>

// Stops the process with abort() at the first condition that does not hold, after printing its
// message, and turns bytes into length-limited hex text for such messages.
void require(bool holds, const std::string& what)
{
    if (holds)
        return;
    std::fprintf(stderr, "\n*** check failed: %s\n", what.c_str());
    std::abort();
}

std::string hexOf(std::string_view bytes)
{
    constexpr std::size_t kShown = 256;
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    for (std::size_t i = 0; i < bytes.size() && i < kShown; ++i) {
        // Where char is signed, 0x8E would be negative and its shifted value would index before
        // kDigits.
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (i > 0)
            hex += ' ';
        hex += kDigits[b >> 4];
        hex += kDigits[b & 0x0F];
    }
    if (bytes.size() > kShown)
        hex += " ... (" + std::to_string(bytes.size()) + " bytes)";
    return hex;
}
