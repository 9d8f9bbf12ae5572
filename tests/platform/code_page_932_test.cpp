// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// The program's code page 932 converter against the C library's CP932, over
// every single byte and every lead and trail pair, and its handling of bytes
// that start no character.

#include "platform/code_page_932.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <string>
#include <vector>

namespace cp932 = platform::cp932;

namespace {

// What the C library makes of `bytes` as CP932: one UTF-16 unit, or
// kNoCharacter when it refuses them or makes anything else of them.
char16_t systemCharacter(const std::string& bytes)
{
    // Opened at the first call and kept for the later ones, since the tests ask for thousands of
    // conversions. UTF-16LE is named with its byte order so that no byte order mark is written.
    static iconv_t cd = iconv_open("UTF-16LE", "CP932");
    // Puts the converter back into its initial state, so that a refused sequence cannot affect the
    // next one.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    std::string in = bytes;
    char out[8];
    char* inPtr = in.data();
    char* outPtr = out;
    std::size_t inLeft = in.size();
    std::size_t outLeft = sizeof out;
    // A result counts only if all input was used and exactly two bytes came out. A surrogate pair
    // or two characters would fill four bytes and are refused.
    if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0 ||
        sizeof out - outLeft != 2)
        return cp932::kNoCharacter;
    // The low byte comes first: 42 30 gives 0x3042. The casts keep bytes from 0x80 up from being
    // extended with their sign.
    return static_cast<char16_t>(static_cast<unsigned char>(out[0]) | static_cast<unsigned char>(out[1]) << 8);
}

// Takes the bytes as numbers, so a zero byte is kept, which the loop over all trail bytes needs,
// and no hex escape can run into the letter after it.
std::string byteString(std::initializer_list<unsigned> bytes)
{
    std::string s;
    for (unsigned b : bytes)
        s += static_cast<char>(b);
    return s;
}

}  // namespace

TEST(CodePage932, EverySingleByteMapsAsTheSystemDoes)
{
    for (unsigned b = 0; b < 256; ++b) {
        // A lead byte on its own is only half a character, so singleByte must report none for it.
        const char16_t expected = cp932::isLeadByte(static_cast<unsigned char>(b))
                                      ? cp932::kNoCharacter
                                      : systemCharacter(std::string(1, static_cast<char>(b)));
        EXPECT_EQ(cp932::singleByte(static_cast<unsigned char>(b)), expected) << "byte " << std::hex << b;
    }
    // The control codes that another Shift JIS converter moves around.
    EXPECT_EQ(cp932::singleByte(0x1A), u'\x1A');
    EXPECT_EQ(cp932::singleByte(0x1C), u'\x1C');
    EXPECT_EQ(cp932::singleByte(0x7F), u'\x7F');
    EXPECT_EQ(cp932::singleByte(0x5C), u'\\');
}

TEST(CodePage932, EveryPairMapsAsTheSystemDoesAndEveryDefinedCodeComesBack)
{
    int defined = 0;
    // The range also covers bytes that stand alone, such as the half-width kana from 0xA1 to 0xDF,
    // and the check below skips them.
    for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
        if (!cp932::isLeadByte(static_cast<unsigned char>(lead)))
            continue;
        for (unsigned trail = 0; trail < 256; ++trail) {
            const std::string pair = byteString({lead, trail});
            // No trail byte is below 0x40, so such pairs must have no character, whatever the
            // second byte means by itself.
            const char16_t expected = trail >= 0x40 ? systemCharacter(pair) : cp932::kNoCharacter;
            const char16_t unit = cp932::doubleByte(static_cast<unsigned char>(lead), static_cast<unsigned char>(trail));
            ASSERT_EQ(unit, expected) << std::hex << lead << " " << trail;
            if (unit == cp932::kNoCharacter)
                continue;
            ++defined;
            // The code of a character that has two (NEC and IBM forms) is the
            // one the system writes; it must stand for the same character.
            unsigned char code[2];
            // The code may differ from the pair it came from, so the test decodes it again and
            // compares characters instead of bytes.
            const int length = cp932::encode(unit, code);
            ASSERT_GT(length, 0) << std::hex << lead << " " << trail;
            const char16_t back = length == 1 ? cp932::singleByte(code[0]) : cp932::doubleByte(code[0], code[1]);
            EXPECT_EQ(back, unit) << std::hex << lead << " " << trail;
        }
    }
    // Counts codes, not characters, so doubles count twice: 6879 + 83 + 374 + 388 + 1880 = 9604.
    EXPECT_EQ(defined, 9604);  // JIS X 0208 with the NEC and IBM extensions, and the user-defined area
}

TEST(CodePage932, KnownCharactersOfTheExtensionsAndTheirPreferredCodes)
{
    struct Case {
        std::string bytes;
        char16_t unit;
        std::string code;  // what the character is written back as
    };
    // The two codes of a row differ where a character has several: ED 40 is read as 纊 but written
    // as FA 5C.
    const Case cases[] = {
        {byteString({0x87, 0x40}), u'①', byteString({0x87, 0x40})},
        {byteString({0x87, 0x8A}), u'㈱', byteString({0x87, 0x8A})},
        {byteString({0xED, 0x40}), u'纊', byteString({0xFA, 0x5C})},  // NEC-selected IBM form: the IBM code wins
        {byteString({0xEE, 0xEF}), u'ⅰ', byteString({0xFA, 0x40})},   // small roman numerals: the IBM code too
        {byteString({0x81, 0x5F}), u'＼', byteString({0x81, 0x5F})},
        {byteString({0x81, 0x60}), u'～', byteString({0x81, 0x60})},
        {byteString({0xF0, 0x40}), u'\uE000', byteString({0xF0, 0x40})},
        {byteString({0xB1}), u'ｱ', byteString({0xB1})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cp932::toUtf16(c.bytes, cp932::Invalid::Replace), std::u16string(1, c.unit));
        // The "?" would appear in the result if the character had no code.
        EXPECT_EQ(cp932::fromUtf16(std::u16string(1, c.unit), "?"), c.code) << static_cast<unsigned>(c.unit);
    }
}

TEST(CodePage932, BytesWithoutACharacterAreReplacedOrEscapedOneAtATime)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::u16string replaced;
        std::u16string escaped;
    };
    // An escape is U+F700 plus the byte, so 0x80 becomes U+F780. Only the lead byte of a bad pair
    // is used up: 85 40 gives one replacement and then "@", so a line feed after a broken lead is
    // not lost.
    const Case cases[] = {
        {"lone bytes", byteString({0x80, 0xA0, 0xFD, 0xFE, 0xFF}), u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD",
         u"\uF780\uF7A0\uF7FD\uF7FE\uF7FF"},
        {"lead byte at the end", byteString({'a', 0x82}), u"a\uFFFD", u"a\uF782"},
        {"undefined pair: the trail is read afresh", byteString({0x85, 0x40}), u"\uFFFD@", u"\uF785@"},
        {"lead before a control code", byteString({0x82, 0x0A}), u"\uFFFD\n", u"\uF782\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cp932::toUtf16(c.bytes, cp932::Invalid::Replace), c.replaced) << c.name;
        EXPECT_EQ(cp932::toUtf16(c.bytes, cp932::Invalid::Escape), c.escaped) << c.name;
        // U+F785 and "@" must become 85 40 again, which makes Escape free of loss where Replace is
        // not.
        EXPECT_EQ(cp932::fromUtf16(c.escaped, "?"), c.bytes) << c.name << ": escapes turn back into their bytes";
    }
}

TEST(CodePage932, Utf8OfAStreamIsTheSameWhereverItIsCut)
{
    // Holds characters of one and two bytes, a byte without a character, and a lead byte at the
    // very end.
    const std::string text = byteString({'A', 0x82, 0xA0, 0x88, 0x9F, 0xB1, 0x80, 0x87, 0x40, 0x5C, 0x82});
    const std::string whole = cp932::toUtf8(text, cp932::Invalid::Replace);
    EXPECT_EQ(whole, "A\u3042\u4E9C\uFF71\uFFFD\u2460\\\uFFFD");
    for (std::size_t cut = 0; cut <= text.size(); ++cut) {
        std::string out;
        // With false, more input may follow, so a lead byte at the cut must be left unread. For a
        // cut at 2 that is 0x82, which the second call then sees together with 0xA0.
        const std::size_t used = cp932::appendUtf8(std::string_view(text).substr(0, cut), false, cp932::Invalid::Replace, out);
        ASSERT_LE(used, cut);
        // Starts at the first unread byte, not at the cut. With true, the last 0x82 can wait for
        // nothing more and becomes U+FFFD.
        cp932::appendUtf8(std::string_view(text).substr(used), true, cp932::Invalid::Replace, out);
        EXPECT_EQ(out, whole) << "cut at " << cut;
    }
}

TEST(CodePage932, Utf8ToCodePageReplacesWhatHasNoCodeAndInvalidSequences)
{
    struct Case {
        const char* name;
        std::string utf8;
        std::string expected;
    };
    // A valid character without a code gives one replacement, whatever its length in UTF-8, but
    // the invalid sequences here give one for each byte: E3 81 gives two and ED A0 80 three. The
    // literal before "b" is split because b is a hex digit and would join the escape.
    const Case cases[] = {
        {"kana and kanji", "あ亜ｱ①", byteString({0x82, 0xA0, 0x88, 0x9F, 0xB1, 0x87, 0x40})},
        {"no code", "a\u00E9b😀", "a\x81\xAC" "b\x81\xAC"},
        {"cut-off sequence", "a\xE3\x81", "a\x81\xAC\x81\xAC"},
        {"overlong slash", "\xC0\xAF", byteString({0x81, 0xAC, 0x81, 0xAC})},
        {"encoded surrogate", "\xED\xA0\x80", byteString({0x81, 0xAC, 0x81, 0xAC, 0x81, 0xAC})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cp932::fromUtf8(c.utf8, byteString({0x81, 0xAC})), c.expected) << c.name;
}
