// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// Decoding URL-encoded form data.

#include "decoder_fixture.h"

#include "reference_model.h"

#include <gtest/gtest.h>

namespace {

// Feeds form data to DecodeFormFile and compares the output with expected bytes, holding
// reference::decodeForm to the same bytes so that decoder and model cannot drift apart unnoticed.
// Each Case goes through a fresh TDecoder with its code passed in, which leaves detection out. The
// last test goes through Execute instead, where the code is guessed and blank input makes no
// output.
struct Case {
    const char* name;
    std::string form;
    const char* code;
    std::string expected;
};

class FormDecoding : public DecoderFixture {};

TEST_F(FormDecoding, Table)
{
    // The code converts what escapes and ampersands have already become: in a&b the ampersand
    // turns into CR LF, and JIS then pairs a with the CR, 61 0D to E1 2C, leaving LF and b.
    const Case cases[] = {
        {"worked example", "name=%82%A0%82%A2&x=1+2", "SJIS", "name=" + bytes({0x82, 0xA0, 0x82, 0xA2}) + "\r\nx=1 2"},
        {"EUC escapes", "%A4%A2", "EUC", bytes({0x82, 0xA0})},
        {"EUC after a single byte", "A%A4%A2", "EUC", bytes({0x41, 0x82, 0xA0})},
        {"every ampersand is a line break", "a=1&&b=2", "SJIS", "a=1\r\n\r\nb=2"},
        {"only =3D stands for an equals sign", "age=30&x=3D", "SJIS", "age=30\r\nx="},
        {"soft line break vanishes", "ab=\r\ncd", "SJIS", "abcd"},
        {"equals sign before a lone CR stays", "a=\rb", "SJIS", "a=\rb"},
        {"equals sign before a lone LF stays", "a=\nb", "SJIS", "a=\nb"},
        {"lower-case digits", "%41%4a", "SJIS", "AJ"},
        {"soft line break inside an escape", "%=\r\n41", "SJIS", "A"},
        {"line end inside an escape", "%\n41", "SJIS", "A"},
        {"digits that are no hex digits", "%G0", "SJIS", "p"},
        {"the last bytes are decoded too", "a+x", "SJIS", "a x"},
        {"Ctrl-Z is an ordinary byte", "a\x1A" "b", "SJIS", "a\x1A" "b"},
        {"JIS converts letter pairs", "ab", "JIS", bytes({0xE1, 0x82})},
        {"JIS knows no escape sequences", "%1B%24%42", "JIS", "\x1B" + bytes({0x82, 0xC0})},
        {"code names without regard to case", "%82%A0", "sjis", bytes({0x82, 0xA0})},
        {"an unknown code converts nothing", "ab%A4%A2", "AUTO", "ab" + bytes({0xA4, 0xA2})},
        {"empty input", "", "SJIS", ""},
        {"line ends in the file pass through", "a=1\r\nb=2", "EUC", "a=1\r\nb=2"},
        {"a percent sign cut off at the end", "ab%", "SJIS", "ab%"},
        {"a percent sign with one digit at the end", "ab%4", "SJIS", "ab%4"},
        {"a cut-off escape skips line ends like a whole one", "ab%\r\n4=", "SJIS", "ab%4"},
        {"JIS pairs with an ampersand's CR", "a&b", "JIS", bytes({0xE1, 0x2C}) + "\nb"},
    };
    for (const auto& c : cases) {
        TDecoder d;
        prepare(d, c.form);
        d.DecodeFormFile(c.code);
        // Compared as hex so that a failure prints control and Shift JIS bytes legibly.
        EXPECT_EQ(hex(read(d.toFile)), hex(c.expected)) << c.name;
        EXPECT_EQ(hex(reference::decodeForm(c.form, c.code)), hex(c.expected)) << "model: " << c.name;
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(FormDecoding, ExecuteDetectsTheCode)
{
    // Only the EUC conversion turns A4 A2 A4 A4 into 82 A0 82 A2, so this output shows which code
    // was guessed.
    EXPECT_EQ(hex(execute("a=%A4%A2%A4%A4", "AUTO")), hex("a=" + bytes({0x82, 0xA0, 0x82, 0xA2})));
    EXPECT_EQ(hex(execute("a=%82%A0", "AUTO")), hex("a=" + bytes({0x82, 0xA0})));
    // A file of kind NOURL is not decoded and no output is made.
    TDecoder d;
    prepare(d, " \r\n");
    d.Execute();
    EXPECT_FALSE(exists(d.toFile));
}

}  // namespace
