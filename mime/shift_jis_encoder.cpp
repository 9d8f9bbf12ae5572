// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "mime/shift_jis_encoder.h"

#include "decoder/simd/bit_tricks.h"
#include "platform/code_page_932.h"
#include "platform/text/utf8.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

namespace mime {
namespace {

constexpr char kGeta[2] = {'\x81', '\xAC'};

// code page 932's encode() of every BMP character: the code (one byte, or
// lead << 8 | trail) and 0 for none; U+0000 is handled apart.
const std::array<std::uint16_t, 0x10000>& bmpCodes()
{
    static const auto table = [] {
        auto codes = std::make_unique<std::array<std::uint16_t, 0x10000>>();
        for (char32_t c = 1; c < 0x10000; ++c) {
            unsigned char code[2];
            const int n = platform::cp932::encode(c, code);
            (*codes)[c] = n == 0 ? 0 : n == 1 ? code[0] : static_cast<std::uint16_t>(code[0] << 8 | code[1]);
        }
        return codes;
    }();
    return *table;
}

}  // namespace

// UTF-8 to code page 932, the geta mark for what it cannot hold and for
// each byte of an invalid sequence. Runs of ASCII are copied.
void appendShiftJis(std::string_view utf8, std::string& out)
{
    const auto& codes = bmpCodes();
    const std::size_t start = out.size();
    out.resize(start + 2 * utf8.size());  // a geta for an invalid byte takes two
    char* o = out.data() + start;
    auto p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto end = p + utf8.size();
    while (p < end) {
        if (*p < 0x80) {
            // ASCII eight bytes at a time while it lasts.
            std::uint64_t word;
            while (end - p >= 8 && (std::memcpy(&word, p, 8), (word & bits::kByteTops) == 0)) {
                std::memcpy(o, p, 8);
                o += 8;
                p += 8;
            }
            while (p < end && *p < 0x80)
                *o++ = static_cast<char>(*p++);
            continue;
        }
        char32_t c = 0;
        std::size_t length;
        if ((*p & 0xF0) == 0xE0 && end - p >= 3 && (p[1] & 0xC0) == 0x80 && (p[2] & 0xC0) == 0x80) {
            // Three bytes, as most Japanese characters are: checked here at once.
            c = static_cast<char32_t>((*p & 0x0F) << 12 | (p[1] & 0x3F) << 6 | (p[2] & 0x3F));
            length = c >= 0x800 && (c < 0xD800 || c > 0xDFFF) ? 3 : 0;
        } else {
            const platform::utf8::Sequence sequence = platform::utf8::decode(p, end);
            c = sequence.codePoint;
            length = sequence.length > 0 ? static_cast<std::size_t>(sequence.length) : 0;
        }
        const std::uint16_t code = length && c < 0x10000 ? codes[c] : 0;
        if (code == 0) {
            o[0] = kGeta[0];
            o[1] = kGeta[1];
            o += 2;
        } else if (code <= 0xFF) {
            *o++ = static_cast<char>(code);
        } else {
            o[0] = static_cast<char>(code >> 8);
            o[1] = static_cast<char>(code & 0xFF);
            o += 2;
        }
        p += length ? length : 1;
    }
    out.resize(static_cast<std::size_t>(o - out.data()));
}

}  // namespace mime
