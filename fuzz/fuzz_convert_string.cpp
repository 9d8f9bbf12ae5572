// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// Fuzz target for ConvertString: the input bytes are the string, converted
// with every pairing of input code (SJIS, EUC, JIS, AUTO, and lower-case
// spellings) and output code (SJIS, EUC, anything else), plain and
// percent-encoded.
//
// What must hold for every string:
//  - percent-encoding gives "%XX" (upper-case hex) for each byte of the plain
//    result, so three times its length;
//  - code names count without regard to letter case; an unknown input code
//    (AUTO included) gives an empty result; JIS input with an unknown output
//    code gives the string back;
//  - Shift JIS and EUC-JP input become internal pair form of even length,
//    two bytes per pair or single byte, so between once and twice as long;
//  - converting to SJIS or EUC is converting the internal form read as JIS,
//    and gives one or two bytes per two-byte unit;
//  - the string may be a view of the result itself.
// And for text made only of ASCII 0x20..0x7E, half-width katakana and
// JIS X 0208 characters outside rows 9 and 10 (the markers of the internal
// form), written in each code: every conversion between Shift JIS, EUC-JP
// and the internal form gives exactly the same text in the other code.

#include "decoder/tdecoder.h"
#include "fuzz/fuzz_check.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

const std::array<std::string, 6> kFromCodes = {"SJIS", "EUC", "JIS", "AUTO", "sjis", "Euc"};
const std::array<std::string, 4> kToCodes = {"SJIS", "EUC", "UTF-8", "euc"};

class Converter {
public:
    std::string operator()(std::string_view s, const std::string& from, const std::string& to, bool toChar = false)
    {
        decoder_.fromCode = from;
        decoder_.toCode = to;
        decoder_.toChar = toChar;
        std::string result = "left over";
        decoder_.ConvertString(s, result);
        return result;
    }

    // The same conversion with the string being a view of the result.
    std::string inPlace(std::string_view s, const std::string& from, const std::string& to)
    {
        decoder_.fromCode = from;
        decoder_.toCode = to;
        decoder_.toChar = false;
        std::string result(s);
        decoder_.ConvertString(result, result);
        return result;
    }

private:
    TDecoder decoder_;
};

std::string upper(std::string code)
{
    for (char& c : code)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return code;
}

bool isKnownCode(const std::string& code)
{
    const std::string u = upper(code);
    return u == "SJIS" || u == "EUC" || u == "JIS";
}

std::string percentEncoded(std::string_view s)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : s) {
        const auto b = static_cast<unsigned char>(c);
        encoded += '%';
        encoded += kDigits[b >> 4];
        encoded += kDigits[b & 0x0F];
    }
    return encoded;
}

std::string describe(std::string_view s, const std::string& from, const std::string& to)
{
    return from + " -> " + to + " of " + hexOf(s);
}

void checkInternalForm(std::string_view s, const std::string& from, const std::string& internal)
{
    const std::string u = upper(from);
    if (u == "JIS") {
        require(internal == s, "JIS to an unknown code is not the string itself: " + describe(s, from, "other"));
    } else if (u == "SJIS" || u == "EUC") {
        require(internal.size() % 2 == 0 && internal.size() >= s.size() && internal.size() <= 2 * s.size(),
                "internal form of odd or wrong length: " + describe(s, from, "other"));
    } else {
        require(internal.empty(), "unknown input code gave a result: " + describe(s, from, "other"));
    }
}

void checkOneConversion(Converter& convert, std::string_view s, const std::string& from, const std::string& to,
                        const std::string& internal)
{
    const std::string plain = convert(s, from, to);
    require(convert(s, from, to, true) == percentEncoded(plain), "toChar is not the percent-encoded result: " +
                                                                     describe(s, from, to));
    require(convert(s, upper(from), upper(to)) == plain, "letter case of a code name mattered: " + describe(s, from, to));
    require(convert.inPlace(s, from, to) == plain, "converting in place differs: " + describe(s, from, to));
    if (!isKnownCode(to)) {
        require(plain == internal, "unknown output code changed the internal form: " + describe(s, from, to));
        return;
    }
    const std::size_t units = internal.size() / 2;
    require(plain.size() >= units && plain.size() <= 2 * units,
            "not one or two bytes per unit: " + describe(s, from, to));
    require(plain == convert(internal, "JIS", to), "differs from converting the internal form: " + describe(s, from, to));
}

void checkAnyString(Converter& convert, std::string_view s)
{
    for (const std::string& from : kFromCodes) {
        const std::string internal = convert(s, from, "UTF-8");
        checkInternalForm(s, from, internal);
        for (const std::string& to : kToCodes)
            checkOneConversion(convert, s, from, to, internal);
    }
}

// One text in the three forms that must convert into each other.
struct ValidText {
    std::string sjis;
    std::string euc;
    std::string internal;
};

// Row and cell of JIS X 0208 (0x21..0x7E, not the marker rows 0x29 and 0x2A)
// in Shift JIS: lead (row + 1) / 2 + 0x70, or + 0xB0 above row 0x5E; trail
// cell + 0x1F or + 0x20 (from cell 0x60 on) in odd rows, cell + 0x7E in even rows.
void appendCharacter(ValidText& text, unsigned row, unsigned cell)
{
    const unsigned lead = (row + 1) / 2 + (row <= 0x5E ? 0x70 : 0xB0);
    const unsigned trail = (row & 1) ? cell + (cell < 0x60 ? 0x1F : 0x20) : cell + 0x7E;
    text.sjis += {static_cast<char>(lead), static_cast<char>(trail)};
    text.euc += {static_cast<char>(row | 0x80), static_cast<char>(cell | 0x80)};
    text.internal += {static_cast<char>(row), static_cast<char>(cell)};
}

// Reads the fuzz input as a recipe: each byte picks an ASCII character, a
// half-width katakana, or (taking the next byte too) a JIS X 0208 character.
ValidText validTextOf(std::string_view recipe)
{
    constexpr unsigned kRows = 0x7E - 0x21 + 1 - 2;  // without rows 0x29 and 0x2A
    ValidText text;
    for (std::size_t i = 0; i < recipe.size(); ++i) {
        const auto b = static_cast<unsigned char>(recipe[i]);
        if (b < 0x60) {
            const auto ascii = static_cast<char>(0x20 + b % 0x5F);
            text.sjis += ascii;
            text.euc += ascii;
            text.internal += {'\x29', ascii};
        } else if (b < 0xA0) {
            const auto kana = static_cast<unsigned char>(0xA1 + (b - 0x60) % 63);  // 0xA1..0xDF
            text.sjis += static_cast<char>(kana);
            text.euc += {'\x8E', static_cast<char>(kana)};
            text.internal += {'\x2A', static_cast<char>(kana - 0x80)};
        } else {
            const unsigned next = i + 1 < recipe.size() ? static_cast<unsigned char>(recipe[++i]) : 0;
            unsigned row = 0x21 + (b - 0xA0 + 0x60 * (next >> 7)) % kRows;
            if (row >= 0x29)
                row += 2;
            appendCharacter(text, row, 0x21 + (next & 0x7F) % 94);
        }
    }
    return text;
}

void checkRoundTrips(Converter& convert, const ValidText& text)
{
    const std::array<std::pair<const std::string*, std::string>, 3> forms = {{
        {&text.sjis, "SJIS"},
        {&text.euc, "EUC"},
        {&text.internal, "JIS"},
    }};
    for (const auto& [input, from] : forms) {
        require(convert(*input, from, "SJIS") == text.sjis, "valid text not kept: " + describe(*input, from, "SJIS"));
        require(convert(*input, from, "EUC") == text.euc, "valid text not kept: " + describe(*input, from, "EUC"));
        require(convert(*input, from, "UTF-8") == text.internal,
                "valid text not kept: " + describe(*input, from, "internal form"));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Converter convert;
    const std::string_view s(reinterpret_cast<const char*>(data), size);
    checkAnyString(convert, s);
    checkRoundTrips(convert, validTextOf(s));
    return 0;
}
