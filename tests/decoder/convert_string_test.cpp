// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// ConvertString: the code names, the order of its conversions and percent-encoding.

#include "decoder_fixture.h"

#include "decoder/tdecoder.h"

#include <gtest/gtest.h>

namespace {

// Sets a source code, a target code and the percent-encoding switch on a decoder, runs
// ConvertString and compares the returned bytes as hex. Each row of the table gets a decoder of
// its own, so no setting carries over to the next row. A second test pins the settings a decoder
// has before anything is assigned.
struct Case {
    const char* name;
    const char* from;
    const char* to;
    bool toChar;
    std::string input;
    std::string expected;
};

TEST(ConvertString, Table)
{
    // With JIS as the source, "ab" is the single pair 61 62, which becomes E1 82 in Shift JIS.
    const Case cases[] = {
        {"sjis to euc", "SJIS", "EUC", false, bytes({0x41, 0x82, 0xA0, 0xB1}), bytes({0x41, 0xA4, 0xA2, 0x8E, 0xB1})},
        {"euc to sjis", "EUC", "SJIS", false, bytes({0xA4, 0xA2, 0x8E, 0xB1}), bytes({0x82, 0xA0, 0xB1})},
        {"names without regard to case", "sjis", "euc", false, bytes({0x82, 0xA0}), bytes({0xA4, 0xA2})},
        {"jis is read as pairs", "JIS", "SJIS", false, "ab", bytes({0xE1, 0x82})},
        {"jis markers", "JIS", "SJIS", false, bytes({0x29, 0x41, 0x2A, 0x31}), bytes({0x41, 0xB1})},
        {"auto converts nothing", "AUTO", "SJIS", false, "abc", ""},
        {"unknown source code", "UTF8", "SJIS", false, "abc", ""},
        {"unknown target keeps the internal form", "SJIS", "JIS", false, bytes({0x41, 0x82, 0xA0}),
         bytes({0x29, 0x41, 0x24, 0x22})},
        {"percent-encoded result", "SJIS", "SJIS", true, bytes({0x41, 0x82, 0xA0}), "%41%82%A0"},
        {"percent-encoding an empty result", "AUTO", "SJIS", true, "abc", ""},
        {"sjis to sjis keeps the text", "SJIS", "SJIS", false, bytes({0x0D, 0x0A, 0x82, 0xA0, 0x81}),
         bytes({0x0D, 0x0A, 0x82, 0xA0, 0x81})},
    };
    for (const auto& c : cases) {
        TDecoder d;
        d.fromCode = c.from;
        d.toCode = c.to;
        d.toChar = c.toChar;
        // Rows that expect an empty result would fail if ConvertString left the string as it found
        // it.
        std::string result = "stale";
        d.ConvertString(c.input, result);
        EXPECT_EQ(hex(result), hex(c.expected)) << c.name;
    }
}

// The default source AUTO converts nothing in the table above, so a caller of ConvertString has to
// set fromCode first.
TEST(ConvertString, DefaultsOfANewDecoder)
{
    TDecoder d;
    EXPECT_FALSE(d.toChar);
    EXPECT_EQ(d.fromCode, "AUTO");
    EXPECT_EQ(d.fromFile, "");
    EXPECT_EQ(d.toFile, "");
    EXPECT_EQ(d.toCode, "SJIS");
}

}  // namespace
