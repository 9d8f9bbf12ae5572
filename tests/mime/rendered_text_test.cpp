// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// Line ends of text handed to the renderer in pieces: CR LF, CR and LF
// alike become CR LF (or LF, where asked), also when a CR LF is cut between
// two pieces, at any place within the scan's blocks of bytes (at each SIMD
// level), and under a frame's prefix.

#include "decoder/simd/text_kernels.h"
#include "mime/rendered_text.h"
#include "support/simd_levels.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// Writes text through mime::RenderedText in pieces and compares what reaches its sink, with CR LF
// or LF line ends, with and without a prefix. Each row runs at each SIMD level, which the fixture
// sets before a test and puts back after it. The vector scan simd::onlyCrLf is also held against a
// byte-by-byte version of its rule. The last tests mix writeLines with the renderer's other output
// calls.
struct LinesCase {
    const char* name;
    std::vector<std::string> pieces;
    std::string expected;
};

// GoogleTest finds this by its argument's type and prints the short name in place of the pieces,
// which can be over 100,000 bytes long.
void PrintTo(const LinesCase& c, std::ostream* os) { *os << c.name; }

std::string longLines()
{
    // Line ends at every offset around the 8-, 16- and 32-byte blocks.
    std::string text;
    // The ends take turns by length: 0 gets CR LF, 1 gets CR, 2 gets LF, 3 CR LF again. A lone CR
    // is followed by a line of at least two x, so it never pairs with an LF by accident.
    for (int length = 0; length < 40; ++length)
        text += std::string(static_cast<std::size_t>(length), 'x') + (length % 3 == 0 ? "\r\n" : length % 3 == 1 ? "\r" : "\n");
    return text;
}

std::string longLinesWithCrLf()
{
    // The lengths must stay those of longLines, whose expected result this is.
    std::string text;
    for (int length = 0; length < 40; ++length)
        text += std::string(static_cast<std::size_t>(length), 'x') + "\r\n";
    return text;
}

// More than a block of the renderer's output, which goes on whole when
// its line ends need nothing done.
std::string manyCrLfLines(const char* lineEnd = "\r\n")
{
    std::string text;
    for (int line = 0; line < 3000; ++line)  // 114,000 bytes with CR LF
        text += "0123456789abcdefghijklmnopqrstuvwxyz" + std::string(lineEnd);
    return text;
}

// A CR at the end of a piece and an LF at the start of the next are one line end, even with an
// empty piece between them. LargePieces does this between its second and third pieces, which add a
// single CR LF there, and its closing lone CR becomes CR LF as well.
const LinesCase kLines[] = {
    {"CrLf", {"a\r\nb\r\n"}, "a\r\nb\r\n"},
    {"LoneCrAndLoneLf", {"a\rb\nc"}, "a\r\nb\r\nc"},
    {"LfThenCrAreTwoLineEnds", {"\n\r"}, "\r\n\r\n"},
    {"CrLfCutBetweenPieces", {"a\r", "\nb"}, "a\r\nb"},
    {"CrLfCutAroundAnEmptyPiece", {"a\r", "", "\nb"}, "a\r\nb"},
    {"OnlyTheFirstLfAfterACr", {"\r", "\n", "\n"}, "\r\n\r\n"},
    {"BlankAndTabStayInTheLine", {"a\tb c\r\n"}, "a\tb c\r\n"},
    {"LineEndsAtEveryOffset", {longLines()}, longLinesWithCrLf()},
    {"LargePieces", {manyCrLfLines(), manyCrLfLines("\n") + "\r", "\n" + manyCrLfLines(), manyCrLfLines() + "x\r"},
     manyCrLfLines() + manyCrLfLines() + "\r\n" + manyCrLfLines() + manyCrLfLines() + "x\r\n"},
};

using LinesAndLevel = std::tuple<LinesCase, SimdLevel>;

std::string caseName(const ::testing::TestParamInfo<LinesAndLevel>& test)
{
    return std::string(std::get<0>(test.param).name) + "_" + simdLevelName(std::get<1>(test.param));
}

std::string written(const std::vector<std::string>& pieces, const std::string& prefix = "",
                    mime::LineEnd lineEnd = mime::LineEnd::CrLf)
{
    std::string out;
    {
        // The sink appends to out by reference, and the inner block ends the RenderedText before
        // out is returned, so that nothing it still holds is missed.
        mime::RenderedText text(mime::OutputCode::ShiftJis, [&](std::string_view bytes) { out.append(bytes); }, lineEnd);
        if (!prefix.empty())
            text.pushPrefix(prefix);
        for (const std::string& piece : pieces)
            text.writeLines(piece);
    }
    return out;
}

class WriteLines : public ::testing::TestWithParam<LinesAndLevel> {
protected:
    void SetUp() override { SORAFUMI_RUN_AT_SIMD_LEVEL(std::get<1>(GetParam())); }
    // The level outlasts a test, so the default is restored for the tests that follow.
    void TearDown() override { setSimdLevel(defaultSimdLevel()); }

    static const LinesCase& lines() { return std::get<0>(GetParam()); }
};

TEST_P(WriteLines, EveryLineEndBecomesCrLf) { EXPECT_EQ(written(lines().pieces), lines().expected); }

TEST_P(WriteLines, EveryLineStartsWithThePrefix)
{
    std::string expected;
    // The prefix waits for the first character of a line, so none follows the final line end: a CR
    // LF b CR LF becomes "> a", "> b" and nothing more.
    bool lineStart = true;
    for (char c : lines().expected) {
        if (lineStart)
            expected += "> ";
        expected += c;
        lineStart = c == '\n';
    }
    EXPECT_EQ(written(lines().pieces, "> "), expected);
}

// The same text with LF line ends.
std::string withLf(const std::string& crLf)
{
    std::string lf;
    // Only a CR with an LF right behind it is dropped. At the last character compare sees one byte
    // against two, which differ, so a lone CR there stays.
    for (std::size_t i = 0; i < crLf.size(); ++i)
        if (crLf.compare(i, 2, "\r\n") != 0)
            lf += crLf[i];
    return lf;
}

TEST_P(WriteLines, EveryLineEndBecomesLfWhereAsked)
{
    EXPECT_EQ(written(lines().pieces, "", mime::LineEnd::Lf), withLf(lines().expected));
    // The CR LF output with the same prefix serves as the reference here.
    EXPECT_EQ(written(lines().pieces, "| ", mime::LineEnd::Lf), withLf(written(lines().pieces, "| ")));
}

INSTANTIATE_TEST_SUITE_P(RenderedText, WriteLines, ::testing::Combine(::testing::ValuesIn(kLines), everySimdLevel()),
                         caseName);

// The plain rule, one byte at a time.
bool onlyCrLfByteByByte(const std::string& text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n')
            return false;
        if (text[i] == '\r' && !(i + 1 < text.size() && text[i + 1] == '\n'))
            return false;
        // Steps over the LF of a good pair, which the next round would otherwise take for a lone
        // one.
        if (text[i] == '\r')
            ++i;
    }
    return true;
}

class OnlyCrLf : public AtSimdLevel {};

TEST_P(OnlyCrLf, AgreesWithTheByteByByteRuleAtEveryOffsetOfTheBlocks)
{
    // Only the first of these ends keeps the rule; each of the others holds a lone CR or a lone
    // LF.
    for (const char* lineEnd : {"\r\n", "\r", "\n", "\n\r", "\r\r\n"})
        for (std::size_t before = 0; before < 40; ++before)
            for (std::size_t after : {0, 1, 15, 16, 17, 31, 32, 33}) {
                // The leading CR LF moves through offsets 0 to 39 and is always good, so the scan
                // must pass it and go on to the end under test, at offset 2 * before + 2.
                const std::string text = std::string(before, 'x') + "\r\n" + std::string(before, 'y') + lineEnd +
                                         std::string(after, 'z');
                // With 0 bytes after it, a CR can be the very last byte, where there is no next
                // byte to look at.
                EXPECT_EQ(simd::onlyCrLf(text.data(), text.data() + text.size()), onlyCrLfByteByByte(text))
                    << before << " bytes before, " << after << " after";
            }
}

INSTANTIATE_TEST_SUITE_P(EachSimdLevel, OnlyCrLf, everySimdLevel(), simdLevelCaseName);

TEST(WriteLinesThenOtherText, ACrBeforeOtherTextPairsWithNoLaterLf)
{
    std::string out;
    {
        mime::RenderedText text(mime::OutputCode::Utf8, [&](std::string_view bytes) { out.append(bytes); });
        text.writeLines("a\r");
        // The b settles the CR before it as a line end of its own, so the LF that opens the next
        // piece counts as another, which gives the empty line.
        text.write("b\n");
        text.writeLines("\nc");
    }
    EXPECT_EQ(out, "a\r\nb\r\n\r\nc");
}

// The text of the renderer itself (headers, notes) ends its lines as asked too.
TEST(RenderedLineEnds, TheRenderersOwnLinesEndAsAsked)
{
    for (const auto code : {mime::OutputCode::Utf8, mime::OutputCode::ShiftJis}) {
        std::string crLf, lf;
        for (const auto& [lineEnd, out] : {std::pair{mime::LineEnd::CrLf, &crLf}, std::pair{mime::LineEnd::Lf, &lf}}) {
            // The init capture makes a plain variable of out, as C++17 lambdas cannot capture a
            // structured binding by name.
            mime::RenderedText text(code, [out = out](std::string_view bytes) { out->append(bytes); }, lineEnd);
            text.line("Subject: a");
            text.pushPrefix("│ ");
            text.line("");
            text.writeLines(manyCrLfLines());
            text.popPrefix();
            text.write("end");
            text.finishLine();
        }
        // Without this, two empty outputs would pass the comparisons below.
        EXPECT_NE(crLf.find("Subject: a\r\n"), std::string::npos);
        EXPECT_EQ(lf, withLf(crLf));
        // withLf keeps a lone CR, so one present in both outputs would pass the line above; this
        // catches it.
        EXPECT_EQ(lf.find('\r'), std::string::npos);
    }
}

}  // namespace
