// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// The per-pair rules and string conversions, through the decoder's own operations.

#include "decoder_fixture.h"

#include "decoder/tdecoder.h"

#include <gtest/gtest.h>

namespace {

struct PairCase {
    int a, b;
    bool sjis, euc, jis;
};

TEST(Classifiers, AcceptExactlyTheirRanges)
{
    const PairCase cases[] = {
        // a     b     SJIS   EUC    JIS
        {0x81, 0x7F, false, false, false},  // 0x7F is never a Shift JIS trail byte
        {0x81, 0x40, true, false, false},
        {0x9F, 0xFC, true, true, false},
        {0xFC, 0xFC, true, true, false},  // user area lead byte; EUC accepts it too
        {0xFD, 0x40, false, false, false},
        {0x82, 0x3F, false, false, false},
        {0x80, 0x40, false, false, false},
        {0xA0, 0x40, false, false, false},
        {0x7C, 0x00, false, false, true},  // JIS ignores the second byte
        {0x7D, 0x21, false, false, false},
        {0x21, 0xFF, false, false, true},
        {0x20, 0x21, false, false, false},
        {0x8F, 0xA1, true, false, false},  // single shift 3 is not recognised
        {0xA0, 0xA1, false, false, false},
        {0xA1, 0xA0, false, true, false},
        {0x90, 0xA1, true, true, false},
        {0xA1, 0xFF, false, false, false},
        {0x8E, 0xB1, true, true, false},
        {0xE0, 0xA1, true, true, false},
        {0xFE, 0xFE, false, true, false},
    };
    TDecoder d;
    for (const auto& c : cases) {
        SCOPED_TRACE(hex(bytes({c.a, c.b})));
        EXPECT_EQ(d.IsSJISPair(c.a, c.b), c.sjis);
        EXPECT_EQ(d.IsEUCPair(c.a, c.b), c.euc);
        EXPECT_EQ(d.IsJISPair(c.a, c.b), c.jis);
    }
}

TEST(Conversions, WorkedExampleThroughEveryForm)
{
    TDecoder d;
    const std::string sjis = bytes({0x41, 0x82, 0xA0, 0x88, 0x9F, 0xB1});
    const std::string internal = bytes({0x29, 0x41, 0x24, 0x22, 0x30, 0x21, 0x2A, 0x31});
    const std::string euc = bytes({0x41, 0xA4, 0xA2, 0xB0, 0xA1, 0x8E, 0xB1});
    std::string out;

    d.SJISToInternal(sjis, out);
    EXPECT_EQ(hex(out), hex(internal));
    d.InternalToEUC(internal, out);
    EXPECT_EQ(hex(out), hex(euc));
    d.EUCToInternal(euc, out);
    EXPECT_EQ(hex(out), hex(internal));
    d.InternalToSJIS(internal, out);
    EXPECT_EQ(hex(out), hex(sjis));
    d.PercentEncode(sjis, out);
    EXPECT_EQ(out, "%41%82%A0%88%9F%B1");
}

TEST(Conversions, SJISPairsToRowAndCell)
{
    struct Case {
        int a, b, j1, j2;
    } const cases[] = {
        {0x82, 0xA0, 0x24, 0x22}, {0x88, 0x9F, 0x30, 0x21}, {0xE0, 0x40, 0x5F, 0x21}, {0x81, 0x40, 0x21, 0x21},
        {0x81, 0x9E, 0x21, 0x7E}, {0x81, 0x9F, 0x22, 0x21}, {0xEA, 0xA4, 0x74, 0x26}, {0x83, 0x80, 0x25, 0x60},
        {0xF0, 0x40, 0xF0, 0x40},  // user area: carried unchanged
    };
    TDecoder d;
    std::string out;
    for (const auto& c : cases) {
        d.SJISToInternal(bytes({c.a, c.b}), out);
        EXPECT_EQ(hex(out), hex(bytes({c.j1, c.j2}))) << hex(bytes({c.a, c.b}));
        if (c.a < 0xF0) {
            d.InternalToSJIS(out, out);
            EXPECT_EQ(hex(out), hex(bytes({c.a, c.b})));
        }
    }
}

TEST(Conversions, EveryStandardCharacterSurvivesBothRoundTrips)
{
    TDecoder d;
    std::string sjisText, eucText;
    for (int x = 0x20; x <= 0x7E; ++x) {
        sjisText += static_cast<char>(x);
        eucText += static_cast<char>(x);
    }
    for (int x = 0xA1; x <= 0xDF; ++x) {
        sjisText += static_cast<char>(x);
        eucText += bytes({0x8E, x});
    }
    std::string internal, back;
    for (int row = 0x21; row <= 0x7E; ++row) {
        if (row == 0x29 || row == 0x2A)
            continue;  // the marker rows hold no characters
        for (int cell = 0x21; cell <= 0x7E; ++cell) {
            d.InternalToSJIS(bytes({row, cell}), back);
            sjisText += back;
            eucText += bytes({row + 0x80, cell + 0x80});
        }
    }
    d.SJISToInternal(sjisText, internal);
    d.InternalToSJIS(internal, back);
    EXPECT_EQ(back, sjisText);
    d.EUCToInternal(eucText, internal);
    d.InternalToEUC(internal, back);
    EXPECT_EQ(back, eucText);
}

TEST(Conversions, BytesOutsidePairsAndOddEnds)
{
    TDecoder d;
    std::string out;
    // A lead byte followed by no trail byte stands alone; the next byte starts afresh.
    d.SJISToInternal(bytes({0x82, 0x20, 0x82, 0xA0}), out);
    EXPECT_EQ(hex(out), hex(bytes({0x29, 0x82, 0x29, 0x20, 0x24, 0x22})));
    // Text ending in a lead byte.
    d.SJISToInternal(bytes({0x41, 0x82}), out);
    EXPECT_EQ(hex(out), hex(bytes({0x29, 0x41, 0x29, 0x82})));
    // An internal string of odd length loses its last byte.
    d.InternalToSJIS(bytes({0x24, 0x22, 0x29}), out);
    EXPECT_EQ(hex(out), hex(bytes({0x82, 0xA0})));
    d.InternalToEUC(bytes({0x24, 0x22, 0x29}), out);
    EXPECT_EQ(hex(out), hex(bytes({0xA4, 0xA2})));
    // Control bytes and bytes no code gives a meaning travel through unchanged.
    const std::string odd = bytes({0x00, 0x0D, 0x0A, 0x7F, 0x80, 0xE0, 0xFF});
    d.SJISToInternal(odd, out);
    d.InternalToSJIS(out, out);
    EXPECT_EQ(hex(out), hex(odd));
    d.EUCToInternal(odd, out);
    d.InternalToEUC(out, out);
    EXPECT_EQ(hex(out), hex(odd));
    // A lone 0xA0 is half-width kana to the internal form, so EUC-JP writes it after single shift 2.
    d.EUCToInternal(bytes({0xA0}), out);
    d.InternalToEUC(out, out);
    EXPECT_EQ(hex(out), hex(bytes({0x8E, 0xA0})));
}

TEST(Conversions, KanaUnits)
{
    TDecoder d;
    std::string out;
    d.InternalToSJIS(bytes({0x2A, 0x66}), out);
    EXPECT_EQ(hex(out), hex(bytes({0xB6, 0xDE})));
    d.InternalToSJIS(bytes({0x2A, 0x31}), out);
    EXPECT_EQ(hex(out), hex(bytes({0xB1})));
    d.InternalToEUC(bytes({0x2A, 0x31}), out);
    EXPECT_EQ(hex(out), hex(bytes({0x8E, 0xB1})));
    // Single shift 2 with a code of the extended table.
    d.EUCToInternal(bytes({0x8E, 0xE0}), out);
    d.InternalToSJIS(out, out);
    EXPECT_EQ(hex(out), hex(bytes({0x83, 0x90})));

    const struct {
        int code, first, second;
    } table[] = {{0x60, 0x83, 0x90}, {0x64, 0x83, 0x96}, {0x65, 0xB3, 0xDE}, {0x75, 0xCA, 0xDE},
                 {0x76, 0xCA, 0xDF}, {0x7E, 0xCE, 0xDF}};
    for (const auto& row : table)
        EXPECT_EQ(hex(d.ExtKanaToSJIS(static_cast<unsigned char>(row.code))), hex(bytes({row.first, row.second})));
    // Codes without a row come out as the kana unit's own two bytes.
    EXPECT_EQ(hex(d.ExtKanaToSJIS(0x0D)), hex(bytes({0x2A, 0x0D})));
    EXPECT_EQ(hex(d.ExtKanaToSJIS(0x7F)), hex(bytes({0x2A, 0x7F})));
}

TEST(Conversions, SmallHelpers)
{
    TDecoder d;
    const struct {
        int x, value;
    } digits[] = {{'0', 0}, {'9', 9}, {'A', 10}, {'F', 15}, {'a', 10}, {'f', 15}, {'G', 0x47}, {'%', 0x25}, {0xFF, 0xFF}};
    for (const auto& c : digits)
        EXPECT_EQ(d.HexDigitValue(static_cast<unsigned char>(c.x)), c.value) << c.x;

    std::string out = "stale";
    d.PercentEncode("", out);
    EXPECT_EQ(out, "");
    d.PercentEncode("\n", out);
    EXPECT_EQ(out, "%0A");
    EXPECT_EQ(hex(d.ByteToInternal(0x41)), hex(bytes({0x29, 0x41})));
    EXPECT_EQ(hex(d.ByteToInternal(0xB1)), hex(bytes({0x2A, 0x31})));
    EXPECT_EQ(hex(d.ByteToInternal(0x0A)), hex(bytes({0x29, 0x0A})));
}

}  // namespace
