// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// Plain text converted a part at a time gives the bytes of the whole-line
// conversion, for every input code and for lines that pair everywhere,
// nowhere, or across the cut.

#include "decoder_fixture.h"

#include "decoder/text_lines.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Runs five kinds of text under five code names through two conversions and compares the bytes.
// Each text is written to a file, convertTextLines gives the expected output, and
// convertTextStream must give the same at six cut sizes. The cases come from one generator with a
// fixed seed, so a failure can be repeated. A last test goes one level lower and checks how
// forEachTextPiece marks the ends of lines.
struct StreamCase {
    const char* name;
    std::string fromCode;
    std::string text;
};

// Draws `size` bytes from the alphabet, which must not be empty: size() - 1 would wrap round. The
// symbols are int because a value such as 0x82 does not fit a signed char in a braced list. The
// generator is taken by reference, so that successive lines differ.
std::string randomLine(std::mt19937& random, std::size_t size, std::initializer_list<int> alphabet)
{
    const std::vector<int> symbols(alphabet);
    std::string line;
    std::uniform_int_distribution<std::size_t> pick(0, symbols.size() - 1);
    for (std::size_t i = 0; i < size; ++i)
        line += static_cast<char>(symbols[pick(random)]);
    return line;
}

std::vector<StreamCase> streamCases()
{
    // All the random texts share this generator, so adding or moving a draw changes the ones after
    // it.
    std::mt19937 random(7);
    std::vector<StreamCase> cases;
    std::uniform_int_distribution<int> anyByte(0, 255);
    std::string noise;
    for (int i = 0; i < 20000; ++i)
        noise += static_cast<char>(anyByte(random));
    const std::string kanji = randomLine(random, 9001, {0x82, 0xA0, 0x88, 0x9F, 0xE0, 0x40});
    const std::string eucKana = randomLine(random, 9001, {0xA4, 0xA2, 0x8E, 0xB1, 0xA1});
    const std::string noCut(9001, '\x82');  // every byte pairs with the one before it
    const std::string ascii = randomLine(random, 9001, {'a', 'Z', ' ', '\n', '\r', '%'});
    for (const char* code : {"SJIS", "EUC", "JIS", "sjis", "AUTO"}) {
        cases.push_back({"random bytes", code, noise + "\r\n" + noise.substr(0, 9999)});
        cases.push_back({"Shift JIS pairs", code, kanji + "\r\n\r\n" + kanji});
        cases.push_back({"EUC pairs and kana", code, eucKana});
        // As Shift JIS, the first line of 9001 bytes leaves a lead byte without a partner, while
        // the second, of 9000, pairs to its end.
        cases.push_back({"one byte repeated", code, noCut + "\r\n" + noCut.substr(1)});
        cases.push_back({"ASCII with lone CR and LF", code, ascii});
    }
    return cases;
}

class TextStream : public DecoderFixture, public ::testing::WithParamInterface<StreamCase> {};

TEST_P(TextStream, PartsConvertAsTheWholeLine)
{
    const StreamCase& c = GetParam();
    const std::string input = write("text", c.text);
    TDecoder whole;
    whole.fromCode = c.fromCode;
    std::string expected;
    ASSERT_TRUE(convertTextLines(whole, input, [&](std::string_view s) { expected += s; }));
    // The longest text is 20000 + 2 + 9999 = 30001 bytes, so the last size, 1048576, is beyond
    // every line. Each size gets a new decoder, so that no state carries over from the pass
    // before.
    for (std::size_t cutAt : {1, 2, 3, 17, 1000, 1 << 20}) {
        TDecoder parts;
        parts.fromCode = c.fromCode;
        std::string streamed;
        std::size_t largest = 0;
        ASSERT_TRUE(convertTextStream(parts, input, [&](std::string_view s) {
            streamed += s;
            largest = std::max(largest, s.size());
        }, cutAt));
        EXPECT_EQ(hex(streamed), hex(expected)) << "cut at " << cutAt;
        if (cutAt < 100) {
            EXPECT_LT(largest, 2 * 256 * 1024 + 2) << "a long line is handed on in parts";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Codes, TextStream, ::testing::ValuesIn(streamCases()),
                         [](const ::testing::TestParamInfo<StreamCase>& p) {
                             // GoogleTest takes only letters, digits and underscores here, hence
                             // "SJIS_random_bytes_0". The cast is needed because isalnum is
                             // undefined for a negative char.
                             std::string name = p.param.fromCode + "_" + p.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name + "_" + std::to_string(p.index);
                         });

class TextPieces : public DecoderFixture {};

TEST_F(TextPieces, PiecesOfALongLineEndWithTheLine)
{
    // Three lines: the long one, an empty one, and "y" with no line break after it, which must
    // still be reported as ended.
    const std::string line(600000, 'x');
    std::vector<std::pair<std::size_t, bool>> pieces;
    std::string joined;
    ASSERT_TRUE(forEachTextPiece(write("long", line + "\r\n\r\ny"), [&](std::string_view p, bool ends) {
        pieces.emplace_back(p.size(), ends);
        joined += p;
        if (ends)
            joined += '|';
    }));
    EXPECT_EQ(joined, line + "||y|");
    EXPECT_GT(pieces.size(), 4u) << "the long line comes in several pieces";
    // The joined text holds three line ends, so if no earlier piece ends a line, the last three
    // pieces each do. Writing i + 3 on the left avoids an unsigned subtraction that could wrap.
    for (std::size_t i = 0; i + 3 < pieces.size(); ++i)
        EXPECT_FALSE(pieces[i].second);
    EXPECT_FALSE(forEachTextPiece(path("missing"), [](std::string_view, bool) {}));
}

}  // namespace
