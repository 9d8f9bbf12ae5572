// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// The charset decoders, byte by byte, and detection.

#include "mime/charset_detection.h"
#include "mime/charset_names.h"
#include "mime/encoded_words.h"
#include "mime/cp932_decoder.h"
#include "mime/euc_jp_decoder.h"
#include "mime/iconv_decoder.h"
#include "mime/iso2022jp_decoder.h"
#include "mime/part_text_decoder.h"
#include "mime/utf8_decoder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using mime::Charset;

// Feeds tables of raw bytes to the decoders and compares the text with known UTF-8, then checks
// charset detection, label lookup and the renaming of charsets in header values. Each decoder
// table runs through whole() and through byteByByte(), with a new decoder for each pass, so the
// result may not depend on where the input is cut. In the PartText tests a label, or the bytes
// themselves when the label is unknown, decides how to decode, and note() reports what was
// replaced or guessed. Decoding appends to the output string and holds back an unfinished sequence
// until more bytes or the last call arrive.
struct Case {
    const char* name;
    std::string bytes;
    std::string text;  // UTF-8
};

std::string whole(mime::TextDecoder& decoder, const std::string& bytes)
{
    std::string out;
    // The true marks the last piece, so a sequence still open here has to come out now: "a\x82" in
    // kCp932 ends as "a" and U+F782.
    decoder.decode(bytes, true, out);
    return out;
}

// The same bytes handed over one at a time must give the same text.
std::string byteByByte(mime::TextDecoder& decoder, const std::string& bytes)
{
    std::string out;
    for (char b : bytes)
        decoder.decode(std::string(1, b), false, out);
    // The loop never says that the input is over, so this empty last call is what releases a held
    // byte. Without it "a\xA4" in kEucJp would give only "a".
    decoder.decode("", true, out);
    return out;
}

// GoogleTest takes only letters, digits and underscores in the name of a parameterised test, and
// no name twice within a suite, so the name field of each case has to keep to that.
std::string caseName(const ::testing::TestParamInfo<Case>& test) { return test.param.name; }

// After ESC $ B two bytes make one character, each 0x20 above its row or cell: $" is 0x24 0x22,
// row 4 cell 2, あ, and -j is 0x2D 0x6A, row 13 cell 74, ㈱. A lone byte before an escape costs one
// U+FFFD, but the escape still takes effect, so the z after it is ASCII. Literals such as "\x0E"
// "1" are split because a hex escape would swallow the digit that follows.
const Case kIso2022Jp[] = {
    {"AsciiPassesUnchanged", "plain + 50% & a=3D\r\n", "plain + 50% & a=3D\r\n"},
    {"EscapeAfterALongAsciiRun", "abcdefghijklmnopq\x1B$B$\"\x1B(Brstuvwxyz0123456789", "abcdefghijklmnopqあrstuvwxyz0123456789"},
    {"Jis0208", "\x1B$B$\"$$\x1B(B", "あい"},
    {"OldJis0208Designation", "\x1B$@$\"\x1B(B", "あ"},
    {"NecRow13", "\x1B$B-!-j\x1B(B", "①㈱"},
    {"IbmRowAsCodePage932HoldsIt", "\x1B$By!\x1B(B", "纊"},
    {"RomanIsTakenAsAscii", "\x1B$B$\"\x1B(Ja\\b~", "あa\\b~"},
    {"HalfWidthKanaDesignation", "\x1B(I1\x1B(Bx", "ｱx"},
    {"ShiftOutKana", "\x0E" "1\x0F" "1", "ｱ1"},
    {"LineEndInsideSegmentKeepsTheState", "\x1B$B$\"\r\n$\"\x1B(B", "あ\r\nあ"},
    {"Jis0212", "\x1B$(D\x22\x2F\x1B(B", "˘"},
    {"Jis0213Plane1AsJis0208", "\x1B$(Q$\"\x1B(B", "あ"},
    {"UnknownSetGivesReplacements", "\x1B$A0!\x1B(Bz", "\xEF\xBF\xBDz"},
    {"OddByteBeforeEscapeIsReplaced", "\x1B$B$\x1B(Bz", "\xEF\xBF\xBDz"},
    {"EscapeCutAtTheEnd", "ab\x1B$", "ab\xEF\xBF\xBD$"},
    {"EightBitShiftJisInsideIsReadAsCodePage932", "\x82\xA0 x", "あ x"},
};

class Iso2022Jp : public ::testing::TestWithParam<Case> {};

TEST_P(Iso2022Jp, DecodesWholeAndByteByByte)
{
    // The second decoder starts fresh, so a set designated or a byte held during the first pass
    // can't influence the second.
    mime::Iso2022JpDecoder a, b;
    EXPECT_EQ(whole(a, GetParam().bytes), GetParam().text);
    EXPECT_EQ(byteByByte(b, GetParam().bytes), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Charsets, Iso2022Jp, ::testing::ValuesIn(kIso2022Jp), caseName);

TEST(Iso2022JpInHeaders, EightBitBytesAreUtf8AlreadyAndStay)
{
    // With this mode the two bytes of é pass through as they are, whereas a decoder built without
    // an argument reads bytes above 0x7F as code page 932, as the last row of kIso2022Jp expects.
    mime::Iso2022JpDecoder decoder(mime::Iso2022JpDecoder::EightBit::Utf8);
    EXPECT_EQ(whole(decoder, "é \x1B$B$\"\x1B(B"), "é あ");
}

TEST(Iso2022Jp, LongSegmentsAcrossPiecesMatchTheWhole)
{
    std::string bytes = "\x1B$B";
    for (int i = 0; i < 5000; ++i)
        bytes += "$\"-!";
    bytes += "\x1B(B";
    std::string expected;
    for (int i = 0; i < 5000; ++i)
        expected += "あ①";
    mime::Iso2022JpDecoder decoder;
    std::string out;
    // The input has 20006 bytes: two escapes of three bytes each around 20000 bytes of pairs. As
    // 777 is odd, every second cut falls inside a pair, which the decoder must carry into the next
    // piece. The last piece starts at 19425 and is shorter, since substr() stops at the end, and
    // only there is the last flag true.
    for (std::size_t i = 0; i < bytes.size(); i += 777)
        decoder.decode(bytes.substr(i, 777), i + 777 >= bytes.size(), out);
    EXPECT_EQ(out, expected);
}

// EUC-JP is the JIS pair with 0x80 added to both bytes, so A4 A2 is 24 22, あ. 8E brings one kana
// byte and 8F a pair of JIS X 0212. When the second byte can't belong to the pair, only the first
// is replaced and the other is read again, which keeps the z.
const Case kEucJp[] = {
    {"Jis0208", "\xA4\xA2\xB0\xA1", "あ亜"},
    {"Row13AsCodePage932HoldsIt", "\xAD\xA1\xAD\xEA", "①㈱"},
    {"SingleShift2Kana", "\x8E\xB1\x8E\xDF", "ｱﾟ"},
    {"SingleShift3Jis0212", "\x8F\xA2\xAF", "˘"},
    {"StrayByteIsReplaced", "a\xA4z", "a\xEF\xBF\xBDz"},
    {"CutPairAtTheEnd", "a\xA4", "a\xEF\xBF\xBD"},
};

class EucJp : public ::testing::TestWithParam<Case> {};

TEST_P(EucJp, DecodesWholeAndByteByByte)
{
    mime::EucJpDecoder a, b;
    EXPECT_EQ(whole(a, GetParam().bytes), GetParam().text);
    EXPECT_EQ(byteByByte(b, GetParam().bytes), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Charsets, EucJp, ::testing::ValuesIn(kEucJp), caseName);

// The user-defined area starts at F0 40 as U+E000 and has 188 characters for each lead byte. F8 is
// 8 leads on and 9F is trail index 94, as 7F is skipped: 8 * 188 + 94 = 1598 = 0x63E, hence
// U+E63E. A lead byte without a valid partner becomes U+F700 plus the byte, so it can still be
// told apart, and the byte after it is read on its own.
const Case kCp932[] = {
    {"HiraganaAndRow13", "\x82\xA0\x87\x40\x87\x8A", "あ①㈱"},
    {"HalfWidthKana", "\xB1\xDF", "ｱﾟ"},
    {"UserDefinedAreaIsPrivateUse", "\xF8\x9F", "\uE63E"},
    {"UndefinedPairKeepsItsLeadAsAnEscape", "\x85\x40", "\uF785@"},
    {"LeadByteCutAtTheEnd", "a\x82", "a\uF782"},
};

class Cp932 : public ::testing::TestWithParam<Case> {};

TEST_P(Cp932, DecodesWholeAndByteByByte)
{
    mime::Cp932Decoder a, b;
    EXPECT_EQ(whole(a, GetParam().bytes), GetParam().text);
    EXPECT_EQ(byteByByte(b, GetParam().bytes), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Charsets, Cp932, ::testing::ValuesIn(kCp932), caseName);

// Bad input gives one U+FFFD for each byte, not one for each sequence: the two bytes of the
// overlong slash give two and the three of the surrogate give three. The iconv cases below count
// by character instead.
const Case kUtf8[] = {
    {"Valid", "a\xE3\x81\x82\xF0\x9F\x98\x80", "aあ😀"},
    {"ByteOrderMarkDropped", "\xEF\xBB\xBFx", "x"},
    {"OverlongIsReplaced", "\xC0\xAFx", "\xEF\xBF\xBD\xEF\xBF\xBDx"},
    {"SurrogateIsReplaced", "\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
    {"CutAtTheEnd", "a\xE3\x81", "a\xEF\xBF\xBD\xEF\xBF\xBD"},
};

class Utf8 : public ::testing::TestWithParam<Case> {};

TEST_P(Utf8, DecodesWholeAndByteByByte)
{
    mime::Utf8Decoder a, b;
    EXPECT_EQ(whole(a, GetParam().bytes), GetParam().text);
    EXPECT_EQ(byteByByte(b, GetParam().bytes), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Charsets, Utf8, ::testing::ValuesIn(kUtf8), caseName);

// Charsets that go to iconv. The C library reads some damaged labels as
// UTF-8 (dropping what is not a letter or digit, or after "//") and then
// passes its old six-byte form through; UCS-4 takes code points above
// U+10FFFF. What is not UTF-8 becomes one U+FFFD per character.
struct IconvCase {
    const char* name;
    const char* label;
    std::string bytes;
    std::string text;  // UTF-8
    // How many characters replaced() must report once the input is finished.
    unsigned long long replaced;
};

// F6 BC 90 98 works out as 0x1BC418, above U+10FFFF, and the two after it are the five- and
// six-byte forms: 3 characters, 3 replacements. The literals are split before b, c and d because
// these are hex digits. Both strings must stand above kIconv, which copies them at start-up, as
// globals in one file are built in the order of their definition.
const std::string kOldUtf8 = "a\xF6\xBC\x90\x98" "b\xF8\x88\x80\x80\x80" "c\xFC\x84\x80\x80\x80\x80" "d";
const std::string kOldUtf8Text = "a\uFFFDb\uFFFDc\uFFFDd";

// The UCS-4 inputs give their length, because a string built from the bare literal would end at
// the first zero byte. In the big-endian one 00 11 00 00 is 0x110000, one past the last code
// point, and 7F FF FF FF is far above it, so 2 of the 4 characters are replaced.
const IconvCase kIconv[] = {
    {"Latin1", "iso-8859-1", "caf\xE9", "café", 0},
    {"LabelWithAByteThatIsNoLetter", "ut\xFF" "f8", kOldUtf8, kOldUtf8Text, 3},
    {"LabelWithAQuote", "ut'f8", kOldUtf8, kOldUtf8Text, 3},
    {"LabelWithABlank", "UTF 8", kOldUtf8, kOldUtf8Text, 3},
    {"LabelWithAComma", "utf-8,", kOldUtf8, kOldUtf8Text, 3},
    {"LabelWithSlashes", "UTF-8//", kOldUtf8, kOldUtf8Text, 3},
    {"IsoIr193", "ISO-IR-193", kOldUtf8, kOldUtf8Text, 3},
    {"ValidCharactersOfOldUtf8Stay", "UTF 8", "\xE3\x81\x82\xF0\x9F\x98\x80", "あ😀", 0},
    {"Ucs4AboveTheLastCodePoint", "UCS-4", std::string("\0\0\0A\0\x11\0\0\x7F\xFF\xFF\xFF\0\0\0\n", 16),
     "A\uFFFD\uFFFD\n", 2},
    {"Ucs4LittleEndian", "UCS-4LE", std::string("\0\0\x11\0\x42\0\0\0", 8), "\uFFFDB", 1},
};

class Iconv : public ::testing::TestWithParam<IconvCase> {};

TEST_P(Iconv, GivesValidUtf8WholeAndByteByByte)
{
    const IconvCase& c = GetParam();
    mime::IconvDecoder a, b;
    // Stops the case at once if a label can't be opened, since the comparisons below would then
    // say nothing about decoding.
    ASSERT_TRUE(a.open(c.label) && b.open(c.label));
    const std::string text = whole(a, c.bytes);
    EXPECT_EQ(text, c.text);
    EXPECT_TRUE(mime::validUtf8(text));
    EXPECT_EQ(a.replaced(), c.replaced);
    EXPECT_EQ(byteByByte(b, c.bytes), c.text);
    // The same count as for the whole input shows that a character cut into single bytes is
    // counted once, not once for each byte.
    EXPECT_EQ(b.replaced(), c.replaced);
}

INSTANTIATE_TEST_SUITE_P(Charsets, Iconv, ::testing::ValuesIn(kIconv),
                         [](const ::testing::TestParamInfo<IconvCase>& test) { return std::string(test.param.name); });

struct Detection {
    const char* name;
    std::string bytes;
    Charset charset;
};

// Text with JIS escapes has no byte above 0x7F, so the escapes must be noticed before it can pass
// for ASCII. In the tie case each of the five bytes is a half-width kana in Shift_JIS, while
// EUC-JP sees two pairs and a lead byte without its partner.
const Detection kDetections[] = {
    {"AsciiIsAscii", "plain text", Charset::Ascii},
    {"JisEscapeIsIso2022Jp", "x \x1B$B$\"\x1B(B", Charset::Iso2022Jp},
    {"KanaDesignationIsIso2022Jp", "\x1B(I1\x1B(B", Charset::Iso2022Jp},
    {"ValidUtf8IsUtf8", "\xE3\x81\x82\xE3\x81\x84", Charset::Utf8},
    {"ShiftJisHiragana", "\x82\xB1\x82\xF1\x82\xC9\x82\xBF\x82\xCD", Charset::ShiftJis},
    {"EucHiragana", "\xA4\xB3\xA4\xF3\xA4\xCB\xA4\xC1\xA4\xCF", Charset::EucJp},
    {"EucKanji", "\xB4\xC1\xBB\xFA\xA4\xC8\xB2\xBE\xCC\xBE", Charset::EucJp},
    {"ShiftJisHalfWidthKanaTieGoesToShiftJis", "\xBA\xDD\xC6\xC1\xCA", Charset::ShiftJis},
    {"ShiftJisKanjiWithRow13", "\x8A\xBF\x8E\x9A\x87\x40", Charset::ShiftJis},
};

class Detect : public ::testing::TestWithParam<Detection> {};

TEST_P(Detect, FindsTheCharset) { EXPECT_EQ(mime::detectCharset(GetParam().bytes), GetParam().charset); }

INSTANTIATE_TEST_SUITE_P(Charsets, Detect, ::testing::ValuesIn(kDetections),
                         [](const ::testing::TestParamInfo<Detection>& test) { return std::string(test.param.name); });

TEST(Labels, EveryJapaneseSpellingIsKnownInAnyCase)
{
    for (const char* label : {"Shift_JIS", "CP932", "windows-31j", "X-SJIS", "sjis"})
        EXPECT_EQ(mime::charsetOfLabel(label), Charset::ShiftJis) << label;
    // Quotes around the label and a language after the asterisk, as in iso-2022-jp*ja, don't
    // count, and the numbered and vendor variants share one value.
    for (const char* label : {"ISO-2022-JP", "iso-2022-jp-2", "ISO-2022-JP-3", "\"iso-2022-jp\"", "iso-2022-jp*ja", "CP50220",
                              "iso-2022-jp-ms"})
        EXPECT_EQ(mime::charsetOfLabel(label), Charset::Iso2022Jp) << label;
    EXPECT_EQ(mime::charsetOfLabel("EUC-JP"), Charset::EucJp);
    EXPECT_EQ(mime::charsetOfLabel("utf-8"), Charset::Utf8);
    EXPECT_EQ(mime::charsetOfLabel("US-ASCII"), Charset::Ascii);
    EXPECT_EQ(mime::charsetOfLabel("koi8-r"), Charset::Other);
    EXPECT_EQ(mime::charsetOfLabel(""), Charset::None);
}

TEST(PartText, OtherCharsetsGoThroughIconv)
{
    mime::PartTextDecoder decoder("iso-8859-1");
    std::string out;
    decoder.decode("caf\xE9", true, out);
    EXPECT_EQ(out, "café");
    EXPECT_TRUE(decoder.note().empty());
}

TEST(PartText, CharactersThatIconvGivesAsNoUtf8AreReplacedWithANote)
{
    // Four characters of four bytes, of which 0x110000 and 0x7FFFFFFF can't be written in UTF-8;
    // they are the 2 in the note.
    const std::string bytes("\0\0\0A\0\x11\0\0\x7F\xFF\xFF\xFF\0\0\0\n", 16);
    const std::string note = "文字コード \"UCS-4\" と内容が合わない文字 2 個を置き換えました";
    mime::PartTextDecoder utf8("UCS-4");
    std::string out;
    utf8.decode(bytes, true, out);
    EXPECT_EQ(out, "A\uFFFD\uFFFD\n");
    EXPECT_EQ(utf8.note(), note);
    // Shift_JIS has no U+FFFD, so the two-byte mark 81 AC takes its place. The note is the same
    // UTF-8 text whatever the output code.
    mime::PartTextDecoder sjis("UCS-4", mime::OutputCode::ShiftJis);
    // Needed because decode() would otherwise append to the text of the first decoder.
    out.clear();
    sjis.decode(bytes, true, out);
    EXPECT_EQ(out, "A\x81\xAC\x81\xAC\n") << "the geta mark for each";
    EXPECT_EQ(sjis.note(), note);
}

TEST(PartText, UnknownCharsetIsDetectedWithANote)
{
    mime::PartTextDecoder decoder("x-no-such-charset");
    std::string out;
    decoder.decode("\x82\xA0", true, out);
    EXPECT_EQ(out, "あ");
    EXPECT_EQ(decoder.note(), "文字コード \"x-no-such-charset\" は不明のため、Shift_JIS として表示しています");
}

TEST(PartText, AnUnknownLabelThatIsNoUtf8ShowsInItsNoteAsReplacementsOnOneLine)
{
    // In the note each of the four high bytes turns into its own U+FFFD, and CR and LF into one
    // blank each, so a label from a message can't break the note into two lines.
    mime::PartTextDecoder decoder("x-\xF6\xBC\x90\x9B\r\nbad");
    std::string out;
    decoder.decode("\x82\xA0", true, out);
    EXPECT_EQ(decoder.note(), "文字コード \"x-\uFFFD\uFFFD\uFFFD\uFFFD  bad\" は不明のため、Shift_JIS として表示しています");
    EXPECT_TRUE(mime::validUtf8(decoder.note()));
}

TEST(PartText, LineEndsBecomeLineFeedsAcrossPieces)
{
    mime::PartTextDecoder decoder("us-ascii");
    std::string out;
    // The first CR and its LF lie in different pieces and must give one line feed, so the decoder
    // has to remember a CR at the end of a piece. The CR before c and the one after d stand alone
    // and give one each.
    for (const char* piece : {"a\r", "\nb\r", "c\n", "d\r"})
        decoder.decode(piece, false, out);
    decoder.decode("", true, out);
    EXPECT_EQ(out, "a\nb\nc\nd\n");
}

TEST(PartText, ContradictionLaterThanTheSampleStillDecodes)
{
    mime::PartTextDecoder decoder("iso-2022-jp");
    std::string out;
    // Fills the sample with plain ASCII, which agrees with the label, so the choice of decoder is
    // made before the first byte that contradicts it.
    decoder.decode(std::string(mime::PartTextDecoder::kSampleSize, 'a'), false, out);
    decoder.decode("\x82\xA0", true, out);
    // あ takes three bytes in UTF-8, so this compares just the last character.
    EXPECT_EQ(out.substr(out.size() - 3), "あ");
}

// ISO-2022-JP words also end in ASCII: "GyRCGyhC" is ESC $ B ESC ( B.
TEST(Relabelling, JapaneseCharsetsOfEncodedWordsAreRenamed)
{
    EXPECT_EQ(mime::relabelEncodedWords("=?ISO-2022-JP?B?GyRC?= x =?Shift_JIS?Q?a?= =?euc-jp?B?pKI=?="),
              "=?US-ASCII?B?GyRCGyhC?= x =?CP932?Q?a?= =?EUC-JP-MS?B?pKI=?=");
    // The UTF-8 word keeps its lower-case q, as only its charset name changes. The ISO-2022-JP
    // word is encoded anew, which gives a capital B and drops the language.
    EXPECT_EQ(mime::relabelEncodedWords("=?utf-8?q?a?= =?iso-2022-jp*ja?b?GyRC?="),
              "=?UTF-8?q?a?= =?US-ASCII?B?GyRCGyhC?=");
}

// "QQ==" + "QUE=" + "QUFB" + "_b" (Q) are the bytes "A", "AA", "AAA", " b":
// "QUFBQUFBIGI=" is "AAAAAA b", "QUFBQUFBIGIbKEI=" the same and ESC ( B.
TEST(Relabelling, AdjacentWordsOfOneCharsetBecomeOneWord)
{
    // Joining decodes both B and Q words, drops the blanks or folded line end between them and
    // writes one B word. What counts is the charset before renaming, without regard to case: in
    // the fifth row both words end up as US-ASCII yet stay apart.
    const struct {
        const char* value;
        const char* relabelled;
    } cases[] = {
        {"=?ISO-2022-JP?B?QQ==?= =?ISO-2022-JP?B?QUE=?=\r\n =?iso-2022-jp?b?QUFB?= =?ISO-2022-JP?Q?_b?=",
         "=?US-ASCII?B?QUFBQUFBIGIbKEI=?="},
        {"Re: =?UTF-8?B?QQ==?= =?utf-8?Q?=41?= (2)", "Re: =?UTF-8?B?QUE=?= (2)"},
        // Not adjacent, or of other charsets: each word stays as it is.
        {"=?UTF-8?B?QQ==?= x =?UTF-8?B?QQ==?=", "=?UTF-8?B?QQ==?= x =?UTF-8?B?QQ==?="},
        {"=?UTF-8?B?QQ==?= =?Shift_JIS?B?QQ==?=", "=?UTF-8?B?QQ==?= =?CP932?B?QQ==?="},
        {"=?US-ASCII?Q?A?= =?ISO-2022-JP?B?QQ==?=", "=?US-ASCII?Q?A?= =?US-ASCII?B?QRsoQg==?="},
        {"=?UTF-8?B?QQ==?= =? =?UTF-8?B?QQ==?=", "=?UTF-8?B?QQ==?= =? =?UTF-8?B?QQ==?="},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mime::relabelEncodedWords(c.value), c.relabelled) << c.value;
}

TEST(Relabelling, TextThatOnlyLooksLikeAWordStays)
{
    // A blank in the charset, a missing end or a bare opener leaves the whole value untouched,
    // byte for byte.
    for (const char* text : {"a =? b", "=?x y?B?z?=", "=?ISO-2022-JP?B?unclosed", "1+1=?"})
        EXPECT_EQ(mime::relabelEncodedWords(text), text);
}

TEST(Relabelling, ParameterCharsetsAreRenamed)
{
    // Only the name before the first quote changes; unlike in encoded words, no closing escape is
    // added to the bytes. A continuation such as name*1* carries no charset and stays as it is.
    EXPECT_EQ(mime::relabelParameterCharsets("attachment; filename*=iso-2022-jp''%1B%24B"),
              "attachment; filename*=US-ASCII''%1B%24B");
    EXPECT_EQ(mime::relabelParameterCharsets("a; name*0*=Shift_JIS'ja'%82%A0; name*1*=%82%A2"),
              "a; name*0*=CP932'ja'%82%A0; name*1*=%82%A2");
}

}  // namespace
