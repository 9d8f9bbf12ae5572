// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// The Shift JIS that the decoders write straight away against the way
// through UTF-8 (appendShiftJis of the UTF-8 text), which it must match
// byte for byte wherever the input is cut, at each SIMD level.

#include "mime/iso2022jp_decoder.h"
#include "mime/mime_render.h"
#include "mime/part_text_decoder.h"
#include "mime/shift_jis_encoder.h"
#include "support/simd_levels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

namespace {

std::string viaUtf8(const std::string& bytes)
{
    mime::Iso2022JpDecoder decoder;
    std::string utf8, sjis;
    decoder.decode(bytes, true, utf8);
    mime::appendShiftJis(utf8, sjis);
    return sjis;
}

// viaUtf8 at the scalar level, whose runs go without vectors.
std::string scalarViaUtf8(const std::string& bytes)
{
    const SimdLevel level = simdLevel();
    setSimdLevel(SimdLevel::Scalar);
    const std::string sjis = viaUtf8(bytes);
    setSimdLevel(level);
    return sjis;
}

// The bytes handed over in the pieces that `cuts` (ascending offsets) mark.
std::string directInPieces(const std::string& bytes, const std::vector<std::size_t>& cuts)
{
    mime::Iso2022JpDecoder decoder;
    std::string sjis;
    std::size_t from = 0;
    for (std::size_t cut : cuts) {
        decoder.decodeShiftJis(std::string_view(bytes).substr(from, cut - from), false, sjis);
        from = cut;
    }
    decoder.decodeShiftJis(std::string_view(bytes).substr(from), true, sjis);
    return sjis;
}

// Where two long texts first differ (npos: nowhere), for failures that
// stay readable.
std::size_t firstDifference(const std::string& a, const std::string& b)
{
    const auto [ia, ib] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    return ia == a.end() && ib == b.end() ? std::string::npos : static_cast<std::size_t>(ia - a.begin());
}

struct Case {
    const char* name;
    std::string bytes;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

using CaseAndLevel = std::tuple<Case, SimdLevel>;

std::string caseName(const ::testing::TestParamInfo<CaseAndLevel>& test)
{
    return std::string(std::get<0>(test.param).name) + "_" + simdLevelName(std::get<1>(test.param));
}

std::string longSegment()
{
    // Longer than a step of the pair loop (512 pairs), broken by a blank,
    // a line end and a byte outside 0x21..0x7E at odd places.
    std::string bytes = "\x1B$B";
    for (int i = 0; i < 1300; ++i) {
        bytes += i % 7 == 0 ? "-p" : i % 5 == 0 ? "y!" : "$\"";
        if (i == 511)
            bytes += ' ';
        if (i == 777)
            bytes += "\r\n";
        if (i == 1100)
            bytes += '\x7F';
    }
    return bytes + "\x1B(B";
}

std::string stopsAtEveryOffset()
{
    // ASCII and JIS X 0208 runs that end at every place of the 8-, 16- and
    // 32-byte blocks: at SO, SI, 8-bit bytes, line ends and escapes, with
    // row 13 and the IBM rows in every lane.
    std::string bytes;
    const char* const pairs[] = {"$\"", "-p", "y!", "x~", "|n", "~~", ",!", ".!"};
    for (int length = 0; length < 36; ++length) {
        const std::string ascii(static_cast<std::size_t>(length), 'a');
        bytes += ascii + "\x0E" "1\x0F" + ascii + "\x82\xA0" + ascii + "\x80" + ascii + "\x1B$@";
        for (int k = 0; k < length; ++k)
            bytes += pairs[(k + length) % 8];
        bytes += length % 2 ? "\r\n" : "\x1B(H";
        for (int k = 0; k < length; ++k)
            bytes += "$\"";
        bytes += "\x1B(J";
    }
    return bytes;
}

const Case kCases[] = {
    {"AsciiAndJis0208", "abc \x1B$B$\"$$\x1B(B xyz\r\n"},
    {"Row13WithCharactersThatRow2AlsoHolds", "\x1B$B-!-j-p-q-t-w\x1B(B"},  // ① ㈱ ≒ ≡ ∑ ∠
    {"NecSelectedIbmRows", "\x1B$By!y\"|n\x1B(B"},
    {"PairsThatCodePage932LeavesUndefined", "\x1B$B)!/~u!x~\x1B(B"},
    {"Jis0212InAndOutOfCodePage932", "\x1B$(D\"/\"7\x1B(B"},
    {"UnknownSets", "\x1B$A0!\x1B(Zab\x1B(Bz"},
    {"HalfWidthKana", "\x1B(I1^_`\x1B(B."},
    {"ShiftOutAndIn", "\x0E" "1\x0F" "1\x1B$B\x0E" "1\x0F$\"\x1B(B"},
    {"RomanWithBackslashAndTilde", "\x1B$B$\"\x1B(Ja\\b~\x1B(B"},
    {"ControlsAndBlanksInsideSegment", "\x1B$B$\" $\"\t$\x7F\"\r\n$\"\x1B(B"},
    {"OddByteBeforeEscape", "\x1B$B$\x1B(Bz"},
    {"LoneEscapesAndSingleShift", "a\x1B" "b\x1BNc\x1B.A\x1B$)Bd"},
    {"EightBitCodePage932", "\x82\xA0 \x80\xA0\xFD\x81"},
    {"EightBitInsideJisSegment", "\x1B$B$\"\x82\xA0$\"\x1B(B"},
    {"SegmentCutAtTheEnd", "\x1B$B$\"$"},
    {"EscapeCutAtTheEnd", "ab\x1B$("},
    {"LongSegment", longSegment()},
    {"RunsStopAtEveryOffset", stopsAtEveryOffset()},
};

class DirectShiftJis : public ::testing::TestWithParam<CaseAndLevel> {
protected:
    void SetUp() override { SORAFUMI_RUN_AT_SIMD_LEVEL(std::get<1>(GetParam())); }
    void TearDown() override { setSimdLevel(defaultSimdLevel()); }
};

TEST_P(DirectShiftJis, MatchesTheWayThroughUtf8WhereverCut)
{
    const std::string& bytes = std::get<0>(GetParam()).bytes;
    const std::string expected = scalarViaUtf8(bytes);
    EXPECT_EQ(directInPieces(bytes, {}), expected);
    const std::size_t step = bytes.size() > 200 ? 97 : 1;
    for (std::size_t cut = 0; cut <= bytes.size(); cut += step)
        ASSERT_EQ(directInPieces(bytes, {cut}), expected) << "cut at " << cut;
    std::vector<std::size_t> everyByte;
    for (std::size_t i = 1; i < bytes.size(); ++i)
        everyByte.push_back(i);
    EXPECT_EQ(directInPieces(bytes, everyByte), expected);
}

INSTANTIATE_TEST_SUITE_P(Iso2022Jp, DirectShiftJis, ::testing::Combine(::testing::ValuesIn(kCases), everySimdLevel()),
                         caseName);

class DirectShiftJisPairs : public AtSimdLevel {};

TEST_P(DirectShiftJisPairs, EveryJis0208PairMatchesTheWayThroughUtf8)
{
    std::string bytes = "\x1B$B";
    for (int row = 0x21; row <= 0x7E; ++row)
        for (int cell = 0x21; cell <= 0x7E; ++cell) {
            bytes += static_cast<char>(row);
            bytes += static_cast<char>(cell);
        }
    EXPECT_EQ(firstDifference(directInPieces(bytes, {}), scalarViaUtf8(bytes)), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(EachSimdLevel, DirectShiftJisPairs, everySimdLevel(), simdLevelCaseName);

TEST(DirectShiftJisPartText, LineEndsAndTheSampleMatchTheWayThroughUtf8)
{
    std::string bytes;
    while (bytes.size() < 3 * mime::PartTextDecoder::kSampleSize)
        bytes += "a\r\n\x1B$B$\"-p\r$\"\x1B(B\rb\n";
    for (std::size_t piece : {std::size_t{1000}, std::size_t{4093}, mime::PartTextDecoder::kSampleSize + 1}) {
        mime::PartTextDecoder utf8Decoder("iso-2022-jp"), sjisDecoder("iso-2022-jp", mime::OutputCode::ShiftJis);
        std::string utf8, sjis;
        for (std::size_t i = 0; i < bytes.size(); i += piece) {
            const bool atEnd = i + piece >= bytes.size();
            utf8Decoder.decode(std::string_view(bytes).substr(i, piece), atEnd, utf8);
            sjisDecoder.decode(std::string_view(bytes).substr(i, piece), atEnd, sjis);
        }
        std::string expected;
        mime::appendShiftJis(utf8, expected);
        EXPECT_EQ(firstDifference(sjis, expected), std::string::npos) << "pieces of " << piece;
    }
}

// Rendering in Shift JIS is the UTF-8 rendering encoded: the headers, the
// notes and HTML take that way, plain text parts the direct one.
std::string encodedUtf8Rendering(const std::string& message)
{
    std::string sjis;
    mime::appendShiftJis(mime::renderMessageBytes(message, mime::OutputCode::Utf8), sjis);
    return sjis;
}

std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class ShiftJisRenderingOfFixture : public ::testing::TestWithParam<const char*> {};

TEST_P(ShiftJisRenderingOfFixture, IsTheUtf8RenderingEncoded)
{
    const std::string message = slurp(std::string(MIME_DATA) + "/" + GetParam());
    ASSERT_FALSE(message.empty());
    EXPECT_EQ(mime::renderMessageBytes(message, mime::OutputCode::ShiftJis), encodedUtf8Rendering(message));
}

INSTANTIATE_TEST_SUITE_P(Mail, ShiftJisRenderingOfFixture,
                         ::testing::Values("alternative.eml", "ascii-labelled-jis.eml", "base64-sjis.eml", "bounce.eml",
                                           "broken-words.eml", "euc-labelled-jis.eml", "html-only.eml",
                                           "multipart-image.eml", "phone-kana.eml", "pictographs.eml", "qp-jis.eml",
                                           "subject-row13.eml", "utf8-base64.eml"),
                         [](const ::testing::TestParamInfo<const char*>& test) {
                             std::string name;
                             for (const char* c = test.param; *c && *c != '.'; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

TEST(ShiftJisRendering, LargeBodyCutAtEveryBlockMatchesTheUtf8RenderingEncoded)
{
    // Pieces of odd length, so that pairs and escapes fall across the
    // blocks in which the content is read, inside an attached message so
    // that its lines carry the frame's prefix.
    std::string body;
    for (int i = 0; body.size() < 700 * 1024; ++i)
        body += std::string(static_cast<std::size_t>(i % 13), 'x') + "\x1B$B$\"-p)!y!\x1B(B" +
                (i % 3 == 0 ? "\r\n" : "\x1B(I1\x1B(B");
    const std::string inner = "Subject: inner\r\nContent-Type: text/plain; charset=ISO-2022-JP\r\n\r\n" + body;
    for (const std::string& message :
         {"Subject: big\r\nMIME-Version: 1.0\r\nContent-Type: text/plain; charset=ISO-2022-JP\r\n\r\n" + body,
          "Subject: outer\r\nMIME-Version: 1.0\r\nContent-Type: message/rfc822\r\n\r\n" + inner})
        EXPECT_EQ(firstDifference(mime::renderMessageBytes(message, mime::OutputCode::ShiftJis),
                                  encodedUtf8Rendering(message)),
                  std::string::npos);
}

}  // namespace
