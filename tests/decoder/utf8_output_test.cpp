// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// The UTF-8 output of a 7-bit mail (PairTables::utf8Output) at each SIMD level
// against the scalar pass, which goes pair by pair through the table: the
// windows of 64 bytes meet segments, soft line breaks and the pairs whose
// output is not three bytes at every place, with a table that writes the
// kana as their characters (a standard one, which the fast passes take) and
// with one that does not (which goes through the table).

#include "decoder/byte_sink.h"
#include "decoder/byte_source.h"
#include "decoder/code_rules.h"
#include "decoder/mail_decoding.h"
#include "decoder/pair_tables.h"
#include "decoder/tdecoder.h"
#include "platform/text/utf8.h"
#include "support/simd_levels.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <tuple>

namespace {

// A stand-in for the code page, by the JIS row and cell of each Shift JIS
// pair: the hiragana and katakana as their characters (with `kanaAsUnicode`;
// otherwise one hiragana as another character), a cell that is a multiple
// of 17 as no character, one that is a multiple of 13 as a character of two
// bytes, any other pair as one of three; ASCII as it is, any other 8-bit
// byte as a character of three bytes.
std::optional<std::string> testUtf8(std::string_view sjis, bool kanaAsUnicode)
{
    std::string utf8;
    for (std::size_t i = 0; i < sjis.size(); ++i) {
        const auto b = static_cast<unsigned char>(sjis[i]);
        const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
        if (b < 0x80) {
            utf8 += static_cast<char>(b);
            continue;
        }
        if (!lead || i + 1 == sjis.size()) {
            platform::utf8::append(utf8, 0xFF00 + b);
            continue;
        }
        byte jis[2];
        rules::sjisPairToJIS(b, static_cast<unsigned char>(sjis[++i]), jis);
        const unsigned row = jis[0], cell = jis[1];
        if (row == 0x24 && cell >= 0x21 && cell <= 0x73 && (kanaAsUnicode || cell != 0x50))
            platform::utf8::append(utf8, 0x3041 + cell - 0x21);
        else if (row == 0x25 && cell >= 0x21 && cell <= 0x76)
            platform::utf8::append(utf8, 0x30A1 + cell - 0x21);
        else if (cell % 17 == 0)
            return std::nullopt;
        else if (cell % 13 == 0)
            platform::utf8::append(utf8, 0x400 + cell);
        else
            platform::utf8::append(utf8, 0x4E00 + row * 94 + cell);
    }
    return utf8;
}

std::string pair(int row, int cell) { return {static_cast<char>(row), static_cast<char>(cell)}; }

// Runs of pairs that the windows take in different ways.
struct PairRun {
    const char* name;
    std::string pairs;
};

std::vector<PairRun> pairRuns()
{
    std::string kanaEdges, kanji, shortOutputs, equalsRow, mixed;
    for (int cell : {0x21, 0x22, 0x50, 0x72, 0x73, 0x74, 0x75, 0x76, 0x77, 0x7E, 0x20, 0x7F})
        kanaEdges += pair(0x24, cell) + pair(0x25, cell);
    for (int i = 0; i < 40; ++i)
        kanji += pair(0x30 + i % 32, 0x21 + (i * 7) % 94);
    for (int cell : {13 * 3, 17 * 3, 0x41, 13 * 5, 17 * 4, 13 * 6, 0x42, 0x43})
        shortOutputs += pair(0x30, cell) + pair(0x24, 0x22);
    for (int cell : {int{'A'}, int{'='}, int{'\r'}, int{'\n'}, 0x1B, 0x7E})
        equalsRow += pair('=', cell) + pair(0x24, 0x30);
    for (int i = 0; i < 48; ++i)
        mixed += i % 3 == 0 ? pair(0x40 + i % 20, 0x30 + i) : pair(0x24 + i % 2, 0x21 + i);
    return {
        {"hiragana", "$\"$$$&$($*$+$-$/$1$3$5$7$9$;$=$?$A$D$F$H$J$K$L$M$N$O$R"},
        {"kana at the ends of their rows", kanaEdges},
        {"more than sixteen kanji in a window", kanji},
        {"outputs of two bytes, one byte and none", shortOutputs},
        {"the = row, and ESC as a second byte", equalsRow},
        {"marker rows and control bytes", pair(0x29, 0x41) + pair(0x2A, 0x31) + "\r\n" + pair(0x7D, 0x21) + pair(0x24, 0x21)},
        {"kana and kanji", mixed},
    };
}

// Whether the table writes the kana as their characters, and the level
// compared with the scalar one.
using KanaAndLevel = std::tuple<bool, SimdLevel>;

class Utf8Output : public ::testing::TestWithParam<KanaAndLevel> {
protected:
    Utf8Output() : tables_(decoder_)
    {
        const bool kana = std::get<0>(GetParam());
        tables_.buildUtf8Output([kana](std::string_view sjis) { return testUtf8(sjis, kana); });
    }
    void SetUp() override { SORAFUMI_RUN_AT_SIMD_LEVEL(level()); }
    void TearDown() override { setSimdLevel(defaultSimdLevel()); }

    static SimdLevel level() { return std::get<1>(GetParam()); }

    std::string decodedAt(SimdLevel level, const std::string& mail)
    {
        setSimdLevel(level);
        std::string decoded;
        MemorySource in(mail);
        MemorySink out(decoded);
        EXPECT_TRUE(decodeMail(in, out, tables_.utf8Output()));
        out.finish();
        return decoded;
    }

    void compareLevels(const std::string& mail, const std::string& name)
    {
        const std::string expected = decodedAt(SimdLevel::Scalar, mail);
        ASSERT_EQ(decodedAt(level(), mail), expected) << simdLevelName(level()) << ", " << name << ": " << mail.size();
    }

    TDecoder decoder_;
    PairTables tables_;
};

TEST_P(Utf8Output, TheTableSaysWhetherKanaAreWorkedOut)
{
    EXPECT_EQ(tables_.utf8Output().standard() == PairConversion::Standard::Utf8OfJis, std::get<0>(GetParam()));
}

// Each run of pairs at every place of a window, in a segment whole, with a
// soft line break between every two pairs, and in short segments between
// text; each followed by more of the mail, so that it is not at its end.
TEST_P(Utf8Output, PairsAtEveryPlaceOfAWindow)
{
    for (const PairRun& run : pairRuns()) {
        std::string softBreaks, shortSegments;
        for (std::size_t i = 0; i + 1 < run.pairs.size(); i += 2) {
            softBreaks += run.pairs.substr(i, 2) + (i % 4 == 0 ? "=\r\n" : "");
            shortSegments += (i % 6 == 0 ? "\x1B(Bab\x1B$B" : "") + run.pairs.substr(i, 2);
        }
        for (const std::string& segment : {run.pairs, softBreaks, shortSegments}) {
            for (std::size_t before = 0; before < 140; ++before) {
                const std::string mail = std::string(before, 'a') + "\x1B$B" + segment + segment + "\x1B(B x\r\n" +
                                         std::string(150, 'b') + "\x1B$B" + segment + "\x1B(J";
                compareLevels(mail, run.name);
            }
        }
    }
}

// Random mails of those pieces, also of rare ones that leave a window to
// the steps: an escape or soft line break one byte off the pairs, a stray
// ESC.
TEST_P(Utf8Output, RandomMails)
{
    const std::vector<PairRun> runs = pairRuns();
    static const std::string pieces[] = {"\x1B$B", "\x1B(B", "\x1B(J", "=\r\n", "\r\n", "abc ", "x", "=", "\x1B", "\x1B$"};
    std::mt19937 rng(20261220);
    std::uniform_int_distribution<int> percent(0, 99);
    for (int i = 0; i < 300; ++i) {
        std::string mail;
        const std::size_t size = 64 + static_cast<std::size_t>(percent(rng)) * 40;
        while (mail.size() < size) {
            const PairRun& run = runs[static_cast<std::size_t>(percent(rng)) % runs.size()];
            if (percent(rng) < 60) {
                const std::size_t from = static_cast<std::size_t>(percent(rng)) % (run.pairs.size() / 2) * 2;
                mail += run.pairs.substr(from, static_cast<std::size_t>(percent(rng) % 12) * 2);
            } else {
                mail += pieces[static_cast<std::size_t>(percent(rng)) % std::size(pieces)];
            }
        }
        compareLevels(mail, "random mail " + std::to_string(i));
    }
}

INSTANTIATE_TEST_SUITE_P(KanaWorkedOutOrLookedUp, Utf8Output, ::testing::Combine(::testing::Bool(), everySimdLevel()),
                         [](const ::testing::TestParamInfo<KanaAndLevel>& test) {
                             return std::string(std::get<0>(test.param) ? "kana_" : "noKana_") +
                                    simdLevelName(std::get<1>(test.param));
                         });

}  // namespace
