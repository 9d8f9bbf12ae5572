// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// A decoder that overrides its per-pair operations is obeyed by the file passes too.

#include "decoder_fixture.h"

#include "decoder/code_rules.h"
#include "decoder/pair_tables.h"

#include <gtest/gtest.h>

namespace {

// Takes every pair of capital letters for a JIS pair and writes each one as "<>".
class CapitalsDecoder : public TDecoder {
public:
    bool IsJISPair(unsigned char a, unsigned char) override { return a >= 'A' && a <= 'Z'; }
    void InternalToSJIS(std::string_view s, std::string& result) override
    {
        result.clear();
        for (std::size_t i = 0; i + 1 < s.size(); i += 2)
            result += "<" + std::string(s.substr(i, 2)) + ">";
    }
};

// Writes each JIS pair as its own two bytes swapped.
class SwappingDecoder : public TDecoder {
public:
    void InternalToSJIS(std::string_view s, std::string& result) override
    {
        result.clear();
        for (std::size_t i = 0; i + 1 < s.size(); i += 2)
            result += std::string{s[i + 1], s[i]};
    }
};

// Accepts no pair as a Shift JIS pair.
class NoShiftJisDecoder : public TDecoder {
public:
    bool IsSJISPair(unsigned char, unsigned char) override { return false; }
};

std::string repeated(const std::string& piece, int times)
{
    std::string s;
    for (int i = 0; i < times; ++i)
        s += piece;
    return s;
}

class Overrides : public DecoderFixture {};

TEST_F(Overrides, FilePassesUseTheOverriddenOperations)
{
    CapitalsDecoder d;
    prepare(d, "\x1B$BABcd\x1B(B");
    std::string kind, code;
    d.DetectKindAndCode(kind, code);
    EXPECT_EQ(kind, "MAIL");
    d.DecodeMailFile("JIS");
    EXPECT_EQ(read(d.toFile), "<AB>cd");

    prepare(d, "ab%41%42");
    d.DecodeFormFile("JIS");
    EXPECT_EQ(read(d.toFile), "ab<AB>");
}

// Long enough for the passes that take many pairs at once where the rules
// are the standard ones: with overrides they must not.
TEST_F(Overrides, LongInputsUseTheOverriddenOperationsToo)
{
    CapitalsDecoder capitals;
    prepare(capitals, "\x1B$B" + repeated("AB", 40) + "\x1B(B");
    capitals.DecodeMailFile("JIS");
    EXPECT_EQ(read(capitals.toFile), repeated("<AB>", 40));

    SwappingDecoder swapping;
    prepare(swapping, "\x1B$B" + repeated("AB", 40) + "\x1B(B");
    swapping.DecodeMailFile("JIS");
    EXPECT_EQ(read(swapping.toFile), repeated("BA", 40));

    const std::string shiftJisForm = "msg=" + repeated("%82%A0", 100);  // "あ" a hundred times
    TDecoder standard;
    prepare(standard, shiftJisForm);
    std::string kind, code;
    standard.DetectKindAndCode(kind, code);
    EXPECT_EQ(kind + " " + code, "FORM SJIS");

    NoShiftJisDecoder noShiftJis;
    prepare(noShiftJis, shiftJisForm);
    noShiftJis.DetectKindAndCode(kind, code);
    EXPECT_EQ(kind + " " + code, "FORM JIS") << "only the JIS pairs of \"msg=\" are left";
}

}  // namespace

namespace {

// Overrides nothing, so that its tables are filled through the per-pair
// operations, as any other decoder's are.
class SameRulesDecoder : public TDecoder {};

}  // namespace

// The plain decoder's tables come from the rules at once; they must hold
// what the per-pair operations give, pair for pair.
TEST(PairTablesOfTheRules, HoldWhatThePerPairOperationsGive)
{
    TDecoder plain;
    SameRulesDecoder through;
    PairTables fromRules(plain), fromOperations(through);
    for (unsigned i = 0; i < 65536; ++i) {
        ASSERT_EQ(fromRules.classOf(i), fromOperations.classOf(i)) << std::hex << i;
        ASSERT_EQ(fromRules.escape(i), fromOperations.escape(i)) << std::hex << i;
    }
    for (unsigned x = 0; x < 256; ++x)
        ASSERT_EQ(fromRules.hexValue(static_cast<byte>(x)), fromOperations.hexValue(static_cast<byte>(x))) << x;
    for (const PairClass code : {kJISPair, kEUCPair, kNoPair}) {
        const PairConversion& a = fromRules.output(code);
        const PairConversion& b = fromOperations.output(code);
        for (unsigned i = 0; i < 65536; ++i)
            ASSERT_EQ(a.entry(i), b.entry(i)) << "code " << int{code} << ", pair " << std::hex << i;
        EXPECT_EQ(a.standard(), b.standard());
    }
    EXPECT_EQ(fromRules.output(kJISPair).standard(), PairConversion::Standard::ShiftJisOfJis);
    EXPECT_EQ(fromRules.standardRules(), fromOperations.standardRules());
}

// What the passes work out instead of looking it up where the rules are
// the standard ones, the tables must hold: the Shift JIS of every pair of a
// plain JIS row, and of the "=" row (marked to be looked at closer, for a
// soft line break), by jisPairToSJIS's arithmetic; no Shift JIS or EUC-JP
// pair, escape or soft line break after a 7-bit first byte but ESC and "=".
TEST(PairTablesOfTheRules, HoldWhatTheFastPassesWorkOut)
{
    TDecoder plain;
    PairTables tables(plain);
    ASSERT_TRUE(tables.standardRules());
    const PairConversion& jis = tables.output(kJISPair);
    ASSERT_EQ(jis.standard(), PairConversion::Standard::ShiftJisOfJis);
    for (unsigned c1 = 0x21; c1 <= 0x7C; ++c1) {
        if (c1 == rules::kSingleByteMarker || c1 == rules::kKanaMarker)
            continue;
        const std::uint32_t mark = c1 == '=' ? PairConversion::kLookCloser : 0;
        for (unsigned c2 = 0; c2 < 256; ++c2) {
            byte sjis[2];
            rules::jisPairToSJIS(static_cast<byte>(c1), static_cast<byte>(c2), sjis);
            const std::uint32_t expected = 2 | mark | std::uint32_t{sjis[0]} << 8 | std::uint32_t{sjis[1]} << 16;
            ASSERT_EQ(jis.entry(pairIndex(static_cast<byte>(c1), static_cast<byte>(c2))), expected)
                << std::hex << c1 << " " << c2;
        }
    }
    for (unsigned a = 0; a < 0x80; ++a) {
        EXPECT_EQ(tables.onlyJISCanFollow(static_cast<byte>(a)), a != 0x1B && a != '=') << std::hex << a;
        for (unsigned b = 0; b < 256; ++b)
            ASSERT_FALSE(tables.classOf(static_cast<byte>(a), static_cast<byte>(b)) & (kSJISPair | kEUCPair))
                << std::hex << a << " " << b;
    }
}

// A decoder whose operations change what a table holds keeps its tables
// from the fast passes, which work out the standard rules' outputs.
TEST(PairTablesOfOverrides, AreStandardOnlyWhereTheyHoldTheRules)
{
    CapitalsDecoder capitals;
    SwappingDecoder swapping;
    NoShiftJisDecoder noShiftJis;
    const struct {
        const char* name;
        TDecoder& decoder;
        bool standardRules;
        bool standardJis;
    } cases[] = {
        {"other JIS pairs and outputs", capitals, false, false},
        {"other outputs", swapping, true, false},
        {"no Shift JIS pairs", noShiftJis, false, false},
    };
    for (const auto& c : cases) {
        PairTables tables(c.decoder);
        EXPECT_EQ(tables.standardRules(), c.standardRules) << c.name;
        EXPECT_EQ(tables.output(kJISPair).standard() == PairConversion::Standard::ShiftJisOfJis, c.standardJis) << c.name;
    }
}
