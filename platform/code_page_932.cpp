// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "platform/code_page_932.h"

#include "platform/text/utf8.h"

#include <array>
#include <cstdint>

namespace platform::cp932 {
namespace {

// Converts code page 932 to UTF-16 or UTF-8 and back by table. Decoding goes through stepAt(),
// which takes one or two bytes at a time, and invalidUnit() settles what a byte that starts no
// character becomes. Encoding goes through encode(), which looks a character up in a table built
// from the same data on first use; appendCode() puts the caller's replacement where there is no
// code. Only appendUtf8() can leave a cut character to its caller, for input that comes in pieces.
struct CodeOfUnit {
    char16_t unit;
    std::uint16_t code;  // one byte, or lead << 8 | trail
};

#include "code_page_932_tables.inc"

// Row of kDoubleByte for a lead byte.
int leadRow(unsigned char lead) { return lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + 31; }

// Every BMP code point's code, 0 for none (U+0000 is handled before).
const std::array<std::uint16_t, 0x10000>& codeTable()
{
    // Built once, on the first call; the language makes other threads wait until it is done.
    static const auto table = [] {
        std::array<std::uint16_t, 0x10000> codes{};
        for (char16_t u = 1; u < 0x80; ++u)
            codes[u] = u;
        for (const CodeOfUnit& entry : kCodeOfUnit)
            codes[entry.unit] = entry.code;
        // Every byte from 0x80 up gets an escape, even one that is a character by itself, so an
        // escape always encodes to its byte. This runs last and wins over earlier entries.
        for (unsigned b = 0x80; b <= 0xFF; ++b)
            codes[escapeOf(static_cast<unsigned char>(b))] = static_cast<std::uint16_t>(b);
        return codes;
    }();
    return table;
}

// One character of `bytes` from `i` on: its code unit and length, or a
// failure of one byte.
struct Step {
    char16_t unit;  // kNoCharacter: the byte at i starts no character
    std::size_t length;
};

Step stepAt(std::string_view bytes, std::size_t i)
{
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (!isLeadByte(b))
        return {kSingleByte[b], 1};
    if (i + 1 >= bytes.size())
        return {kNoCharacter, 1};
    const char16_t unit = doubleByte(b, static_cast<unsigned char>(bytes[i + 1]));
    // A failed pair uses up only the lead byte: in 0x81 0x20 the trail is below 0x40, so 0x81 is
    // invalid and 0x20 is read again as a space.
    return unit == kNoCharacter ? Step{kNoCharacter, 1} : Step{unit, 2};
}

char16_t invalidUnit(unsigned char b, Invalid invalid)
{
    return invalid == Invalid::Escape ? escapeOf(b) : kReplacementCharacter;
}

void appendCode(char32_t c, std::string_view replacement, std::string& out)
{
    unsigned char code[2];
    const int length = encode(c, code);
    if (length == 0)
        out += replacement;
    else
        out.append(reinterpret_cast<const char*>(code), static_cast<std::size_t>(length));
}

}  // namespace

char16_t singleByte(unsigned char b) { return kSingleByte[b]; }

char16_t doubleByte(unsigned char lead, unsigned char trail)
{
    if (!isLeadByte(lead) || trail < 0x40 || trail > 0xFC)
        return kNoCharacter;
    // Leads 0x81..0x9F fill rows 0 to 30 and 0xE0 goes on at row 31, so 0xE0 0x41 is row 31,
    // column 1.
    return kDoubleByte[leadRow(lead)][trail - 0x40];
}

int encode(char32_t c, unsigned char out[2])
{
    // In the table 0 means no code, so U+0000 has to be answered before the lookup.
    if (c == 0) {
        out[0] = 0;
        return 1;
    }
    // The table ends at U+FFFF; this check keeps the index inside it.
    if (c > 0xFFFF)
        return 0;
    const std::uint16_t code = codeTable()[c];
    if (code == 0)
        return 0;
    if (code <= 0xFF) {
        out[0] = static_cast<unsigned char>(code);
        return 1;
    }
    // 0x82A0 goes out as 0x82, then 0xA0.
    out[0] = static_cast<unsigned char>(code >> 8);
    out[1] = static_cast<unsigned char>(code & 0xFF);
    return 2;
}

std::u16string toUtf16(std::string_view bytes, Invalid invalid)
{
    std::u16string text;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const Step step = stepAt(bytes, i);
        text += step.unit == kNoCharacter ? invalidUnit(static_cast<unsigned char>(bytes[i]), invalid) : step.unit;
        i += step.length;
    }
    return text;
}

std::string toUtf8(std::string_view bytes, Invalid invalid)
{
    std::string text;
    appendUtf8(bytes, true, invalid, text);
    return text;
}

std::size_t appendUtf8(std::string_view bytes, bool atEnd, Invalid invalid, std::string& out)
{
    // A double-byte character takes two bytes here and mostly three in UTF-8, hence half as much
    // again; more than that just makes the string grow.
    out.reserve(out.size() + bytes.size() + bytes.size() / 2);
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            // Runs of ASCII go over as they are.
            std::size_t end = i + 1;
            while (end < bytes.size() && static_cast<unsigned char>(bytes[end]) < 0x80)
                ++end;
            out.append(bytes.data() + i, end - i);
            i = end;
            continue;
        }
        // The trail byte may come in the next piece, so the lead is left out of the returned count
        // and the caller must pass it again.
        if (!atEnd && isLeadByte(b) && i + 1 == bytes.size())
            break;
        const Step step = stepAt(bytes, i);
        utf8::append(out, step.unit == kNoCharacter ? invalidUnit(b, invalid) : step.unit);
        i += step.length;
    }
    return i;
}

std::string fromUtf16(std::u16string_view text, std::string_view replacement)
{
    std::string bytes;
    bytes.reserve(text.size() * 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600. Skipping the second unit makes
            // the pair one replacement, not two.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        appendCode(c, replacement, bytes);
    }
    return bytes;
}

std::string fromUtf8(std::string_view text, std::string_view replacement)
{
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const utf8::Sequence sequence = utf8::decode(text.substr(i));
        // Invalid and cut sequences are treated alike, with one replacement for each byte passed
        // over.
        if (sequence.length <= 0) {
            bytes += replacement;
            ++i;
            continue;
        }
        appendCode(sequence.codePoint, replacement, bytes);
        i += static_cast<std::size_t>(sequence.length);
    }
    return bytes;
}

}  // namespace platform::cp932
