// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// The UTF-8 coder of every program: encoding against the C library's
// converter for every code point, decoding against a reference that checks
// the decoded value instead of the byte ranges, and the cases at the edges
// of each range by name.

#include "platform/text/utf8.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <cstdint>
#include <string>
#include <vector>

namespace utf8 = platform::utf8;

namespace {

// Compares the coder with two independent sources: iconv for encoding, and for decoding a slow
// decoder that computes the value first and judges it afterwards. Short inputs are tried
// exhaustively and four-byte ones at the edges of the byte ranges, while the named cases pin
// single results that a reader can check by hand. The encoding test, the round trip and the
// reference decoder share this definition of a valid code point: up to 0x10FFFF, without the
// surrogates 0xD800 to 0xDFFF.
bool isScalarValue(char32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

// The C library's UTF-8 of code points.
std::string systemUtf8(const std::vector<char32_t>& codePoints)
{
    // Naming the byte order keeps a byte order mark out of the conversion and makes the input the
    // same on every host.
    iconv_t cd = iconv_open("UTF-8", "UTF-32LE");
    std::vector<char> in(codePoints.size() * 4);
    // Lays each code point out with its lowest byte first, so 0x3042 becomes 42 30 00 00.
    for (std::size_t i = 0; i < codePoints.size(); ++i)
        for (int k = 0; k < 4; ++k)
            in[i * 4 + static_cast<std::size_t>(k)] = static_cast<char>(codePoints[i] >> (8 * k) & 0xFF);
    // UTF-8 needs at most four bytes for a code point, so this size is enough for any input.
    std::string out(codePoints.size() * 4, '\0');
    char* inPtr = in.data();
    char* outPtr = out.data();
    std::size_t inLeft = in.size(), outLeft = out.size();
    const std::size_t converted = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    // On failure the empty result differs from any non-empty encoding, so the caller's comparison
    // fails.
    if (converted == static_cast<std::size_t>(-1) || inLeft != 0)
        return {};
    // outLeft counts the bytes iconv did not use, and they are cut off here.
    out.resize(out.size() - outLeft);
    return out;
}

// A decoder written the other way round: length by the lead byte, then the
// value, then whether the value may be written that way.
utf8::Sequence referenceDecode(const std::vector<unsigned char>& bytes)
{
    // Needs at least one byte. An empty input is not handled.
    const unsigned char lead = bytes[0];
    // Decides by the lead byte's high bits alone. C0, C1 and F5 to F7 still get a length here, and
    // the value check at the end rejects them.
    const int length = lead < 0x80 ? 1 : lead < 0xC0 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF8 ? 4 : 0;
    if (length == 0)
        return {0, utf8::kInvalid};
    // The mask keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three and
    // 0x07 for four.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        if (static_cast<std::size_t>(k) >= bytes.size()) {
            // Cut short: incomplete when some continuation bytes could still
            // make a valid sequence. The values they can give are one
            // interval; its ends (all 0x80, all 0xBF) are enough to ask,
            // since the surrogates are the only gap inside a length.
            for (unsigned char fill : {0x80, 0xBF}) {
                std::vector<unsigned char> whole = bytes;
                whole.resize(static_cast<std::size_t>(length), fill);
                // The filled copy has its full length, so the recursion goes one level deep. For a
                // lone E0 the low fill gives 0, which is overlong, but the high fill gives 0xFFF,
                // so the answer is incomplete. For ED A0 the fills give 0xD800 and 0xD83F, both
                // surrogates, so it is invalid.
                if (referenceDecode(whole).length > 0)
                    return {0, utf8::kIncomplete};
            }
            return {0, utf8::kInvalid};
        }
        // The bytes present are checked before the end of the input is reached, so a wrong one
        // makes the sequence invalid even when it is also cut short.
        if ((bytes[static_cast<std::size_t>(k)] & 0xC0) != 0x80)
            return {0, utf8::kInvalid};
        // Each continuation byte adds six bits. For E3 81 82 the value goes from 3 to 0xC1 to
        // 0x3042.
        c = c << 6 | (bytes[static_cast<std::size_t>(k)] & 0x3F);
    }
    // Indexed by length, with the smallest value that needs that many bytes. C1 BF gives 0x7F,
    // which is below 0x80 and therefore overlong.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kSmallest[length] || !isScalarValue(c))
        return {0, utf8::kInvalid};
    return {c, length};
}

void expectAsReference(const std::vector<unsigned char>& bytes)
{
    const utf8::Sequence expected = referenceDecode(bytes);
    const utf8::Sequence got = utf8::decode(bytes.data(), bytes.data() + bytes.size());
    std::string hex;
    for (unsigned char b : bytes) {
        hex += ' ';
        hex += std::to_string(b);
    }
    // A fatal assertion leaves just this helper, so the loops that call it carry on with the next
    // sequence. The bytes in the message are decimal.
    ASSERT_EQ(got.length, expected.length) << "bytes" << hex;
    if (got.length > 0) {
        ASSERT_EQ(static_cast<std::uint32_t>(got.codePoint), static_cast<std::uint32_t>(expected.codePoint))
            << "bytes" << hex;
    }
}

}  // namespace

TEST(Utf8, EveryCodePointIsEncodedAsTheSystemEncodesIt)
{
    std::vector<char32_t> codePoints;
    std::string encoded;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (!isScalarValue(c))
            continue;
        codePoints.push_back(c);
        utf8::append(encoded, c);
    }
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both strings on a mismatch, and
    // each is over four million bytes long.
    EXPECT_TRUE(encoded == systemUtf8(codePoints));
}

TEST(Utf8, EveryEncodedCodePointDecodesToItselfWithItsLength)
{
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        char bytes[4];
        // Surrogates are passed to encode as well, and decode must then refuse the bytes it wrote.
        const int length = utf8::encode(c, bytes);
        const utf8::Sequence sequence = utf8::decode(std::string_view(bytes, static_cast<std::size_t>(length)));
        if (!isScalarValue(c)) {
            ASSERT_EQ(sequence.length, utf8::kInvalid) << std::hex << static_cast<std::uint32_t>(c);
            continue;
        }
        ASSERT_EQ(sequence.length, length) << std::hex << static_cast<std::uint32_t>(c);
        ASSERT_EQ(static_cast<std::uint32_t>(sequence.codePoint), static_cast<std::uint32_t>(c)) << std::hex << static_cast<std::uint32_t>(c);
        // Each proper prefix of a valid sequence can still be completed, so it must be reported as
        // incomplete and not as invalid.
        for (int cut = 1; cut < length; ++cut)
            ASSERT_EQ(utf8::decode(std::string_view(bytes, static_cast<std::size_t>(cut))).length, utf8::kIncomplete)
                << std::hex << static_cast<std::uint32_t>(c) << " cut after " << cut;
    }
}

TEST(Utf8, EverySequenceOfUpToThreeBytesDecodesAsTheReferenceSays)
{
    for (unsigned a = 0; a < 256; ++a) {
        expectAsReference({static_cast<unsigned char>(a)});
        for (unsigned b = 0; b < 256; ++b) {
            expectAsReference({static_cast<unsigned char>(a), static_cast<unsigned char>(b)});
            // A lead below 0xE0 asks for two bytes at most, so a third cannot change the result.
            // Skipping it leaves 32 leads, about two million three-byte sequences.
            if (a < 0xE0)
                continue;
            for (unsigned c = 0; c < 256; ++c)
                expectAsReference({static_cast<unsigned char>(a), static_cast<unsigned char>(b), static_cast<unsigned char>(c)});
        }
    }
}

TEST(Utf8, FourByteSequencesDecodeAsTheReferenceSays)
{
    // The bytes at the edges of the continuation ranges and around them.
    const unsigned kEdges[] = {0x00, 0x7F, 0x80, 0x81, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xFF};
    // Trying all four-byte sequences with these leads would take about 268 million. The eleven
    // edges give 21,296 and still include 8F and 90, where F4 stops and F0 starts being valid.
    for (unsigned lead = 0xF0; lead <= 0xFF; ++lead)
        for (unsigned b : kEdges)
            for (unsigned c : kEdges)
                for (unsigned d : kEdges)
                    expectAsReference({static_cast<unsigned char>(lead), static_cast<unsigned char>(b),
                                       static_cast<unsigned char>(c), static_cast<unsigned char>(d)});
}

// `length` is a byte count or one of the codes kInvalid and kIncomplete. `codePoint` is compared
// just when the length is positive.
struct SequenceCase {
    const char* name;
    std::string bytes;
    int length;
    char32_t codePoint;
};

class Utf8Sequences : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(Utf8Sequences, DecodeAsTheyShould)
{
    const SequenceCase& c = GetParam();
    const utf8::Sequence sequence = utf8::decode(c.bytes);
    EXPECT_EQ(sequence.length, c.length);
    if (c.length > 0) {
        EXPECT_EQ(static_cast<std::uint32_t>(sequence.codePoint), static_cast<std::uint32_t>(c.codePoint));
    }
}

// The cases named CutButAlready are short, yet no further byte can save them: E0 80 reaches 0x3F
// at most, ED A0 starts at 0xD800 and F4 90 at 0x110000. Nul is built with a count because a plain
// literal would give an empty string.
INSTANTIATE_TEST_SUITE_P(
    Edges, Utf8Sequences,
    ::testing::Values(SequenceCase{"Nul", std::string(1, '\0'), 1, 0},
                      SequenceCase{"LastAscii", "\x7F", 1, 0x7F},
                      SequenceCase{"LoneContinuation", "\x80", utf8::kInvalid, 0},
                      SequenceCase{"OverlongTwoBytes", "\xC1\xBF", utf8::kInvalid, 0},
                      SequenceCase{"FirstTwoBytes", "\xC2\x80", 2, 0x80},
                      SequenceCase{"LastTwoBytes", "\xDF\xBF", 2, 0x7FF},
                      SequenceCase{"OverlongThreeBytes", "\xE0\x9F\xBF", utf8::kInvalid, 0},
                      SequenceCase{"FirstThreeBytes", "\xE0\xA0\x80", 3, 0x800},
                      SequenceCase{"Hiragana", "\xE3\x81\x82", 3, 0x3042},
                      SequenceCase{"BeforeSurrogates", "\xED\x9F\xBF", 3, 0xD7FF},
                      SequenceCase{"Surrogate", "\xED\xA0\x80", utf8::kInvalid, 0},
                      SequenceCase{"AfterSurrogates", "\xEE\x80\x80", 3, 0xE000},
                      SequenceCase{"OverlongFourBytes", "\xF0\x8F\xBF\xBF", utf8::kInvalid, 0},
                      SequenceCase{"FirstFourBytes", "\xF0\x90\x80\x80", 4, 0x10000},
                      SequenceCase{"LastCodePoint", "\xF4\x8F\xBF\xBF", 4, 0x10FFFF},
                      SequenceCase{"BeyondUnicode", "\xF4\x90\x80\x80", utf8::kInvalid, 0},
                      SequenceCase{"LeadF5", "\xF5\x80\x80\x80", utf8::kInvalid, 0},
                      SequenceCase{"LeadFF", "\xFF", utf8::kInvalid, 0},
                      SequenceCase{"LeadAlone", "\xE3", utf8::kIncomplete, 0},
                      SequenceCase{"CutAfterTwoOfThree", "\xE3\x81", utf8::kIncomplete, 0},
                      SequenceCase{"CutAfterThreeOfFour", "\xF0\x9F\x98", utf8::kIncomplete, 0},
                      SequenceCase{"CutButAlreadyOverlong", "\xE0\x80", utf8::kInvalid, 0},
                      SequenceCase{"CutButAlreadySurrogate", "\xED\xA0", utf8::kInvalid, 0},
                      SequenceCase{"CutButAlreadyBeyondUnicode", "\xF4\x90", utf8::kInvalid, 0},
                      SequenceCase{"ContinuationMissing", "\xE3\x41\x82", utf8::kInvalid, 0}),
    [](const auto& generated) { return std::string(generated.param.name); });

// `validPrefix` is true when the bytes are whole characters, followed at most by one that is cut
// off but could still be completed.
struct PrefixCase {
    const char* name;
    std::string bytes;
    bool validPrefix;
};

class Utf8Prefixes : public ::testing::TestWithParam<PrefixCase> {};

TEST_P(Utf8Prefixes, AreTakenForTheStartOfATextOrNot)
{
    EXPECT_EQ(utf8::isValidPrefix(GetParam().bytes), GetParam().validPrefix);
}

// E9 is the lead of a three-byte character, so "caf" and E9 pass as a text cut short, while an "s"
// after it is no continuation byte and settles the matter. Literals are split before "a" and "b"
// so that the hex escape does not take those letters in.
INSTANTIATE_TEST_SUITE_P(
    Texts, Utf8Prefixes,
    ::testing::Values(PrefixCase{"Empty", "", true}, PrefixCase{"Ascii", "abc", true},
                      PrefixCase{"Japanese", "\xE3\x81\x82\xE6\xBC\xA2", true},
                      PrefixCase{"CutInTheLastCharacter", "a\xE3\x81\x82\xE6\xBC", true},
                      PrefixCase{"CutInAFourByteCharacter", "a\xF0\x9F\x98", true},
                      PrefixCase{"CutInsideTheText", "\xE3\x81" "a", false},
                      PrefixCase{"LoneContinuationAtTheEnd", "abc\x80", false},
                      PrefixCase{"OverlongNul", "a\xC0\x80" "b", false},
                      PrefixCase{"SurrogateAtTheEnd", "a\xED\xA0", false},
                      PrefixCase{"Latin1", "caf\xE9", true},
                      PrefixCase{"Latin1InsideTheText", "caf\xE9s", false}),
    [](const auto& generated) { return std::string(generated.param.name); });
