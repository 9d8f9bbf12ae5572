// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// Decoding mail text with JIS segments.

#include "decoder_fixture.h"

#include "reference_model.h"

#include <gtest/gtest.h>

namespace {

// Checks how segments between ESC $ B and a closing escape are turned into Shift JIS while text
// outside them is copied, up to a Ctrl-Z. The table calls DecodeMailFile with a given code and
// holds both the decoder and reference::decodeMail to the same expected bytes; the last test goes
// through Execute, which settles an AUTO code first. The strings below are built from ESC at
// start-up, so they must stay after it in this file.
const std::string ESC = "\x1B";
const std::string openJIS = ESC + "$B";
const std::string closeB = ESC + "(B";
const std::string closeJ = ESC + "(J";
const std::string hiraganaAI = bytes({0x82, 0xA0, 0x82, 0xA2});

struct Case {
    const char* name;
    std::string mail;
    const char* code;
    std::string expected;
};

class MailDecoding : public DecoderFixture {};

TEST_F(MailDecoding, Table)
{
    // A segment is read two bytes at a time, and a closing escape counts only where a pair would
    // begin. In the odd segment the bytes after ESC $ B pair as 24 1B, 28 42 and 61 62, giving 82
    // 99, 84 C0 and E1 82, so the escape is consumed as text.
    const Case cases[] = {
        {"worked example", "Subject: test\r\n\r\n" + openJIS + "$\"$$" + closeB + "\r\n", "JIS",
         "Subject: test\r\n\r\n" + hiraganaAI + "\r\n"},
        {"soft line break inside a segment", openJIS + "$\"=\r\n$$" + closeB, "JIS", hiraganaAI},
        {"soft line break outside stays", "a=\r\nb" + openJIS + "$\"" + closeB, "JIS", "a=\r\nb" + bytes({0x82, 0xA0})},
        {"ESC ( J closes too", openJIS + "$\"" + closeJ + "x", "JIS", bytes({0x82, 0xA0}) + "x"},
        {"code SJIS drops only the escapes", openJIS + "$\"" + closeB, "SJIS", "$\""},
        {"code EUC converts EUC pairs, copies 7-bit ones", openJIS + bytes({0xA4, 0xA2}) + "$\"" + closeB, "EUC",
         bytes({0x82, 0xA0}) + "$\""},
        {"code names compare exactly", openJIS + "$\"" + closeB, "jis", "$\""},
        {"odd segment: the closing escape is not seen", openJIS + "$" + closeB + "ab", "JIS",
         bytes({0x82, 0x99, 0x84, 0xC0, 0xE1, 0x82})},
        {"a file ending inside a segment keeps its last byte", openJIS + "$\"$", "JIS", bytes({0x82, 0xA0}) + "$"},
        {"a file ending on a whole pair", openJIS + "$\"", "JIS", bytes({0x82, 0xA0})},
        {"two plain bytes", "ab", "JIS", "ab"},
        {"Ctrl-Z ends the input", "ab\x1A" + openJIS + "$\"", "JIS", "ab"},
        {"an empty segment writes nothing", "a" + openJIS + closeB + "b", "JIS", "ab"},
        {"CR LF inside a segment is copied", openJIS + "$\"\r\n$$" + closeB, "JIS",
         bytes({0x82, 0xA0}) + "\r\n" + bytes({0x82, 0xA2})},
        {"marker rows inside a segment", openJIS + bytes({0x29, 0x41, 0x2A, 0x31, 0x2A, 0x66}) + closeB, "JIS",
         bytes({0x41, 0xB1, 0xB6, 0xDE})},
        {"ESC $ @ opens nothing", ESC + "$@$\"" + ESC + "(Bx", "JIS", ESC + "$@$\"" + ESC + "(Bx"},
        {"ESC $ B inside a segment is taken as pairs", openJIS + openJIS + closeB, "SJIS", openJIS + closeB},
        {"a split escape at the very end", "ab" + ESC + "$", "JIS", "ab" + ESC + "$"},
    };
    for (const auto& c : cases) {
        TDecoder d;
        prepare(d, c.mail);
        // Case matters in this name, unlike in DecodeFormFile: jis converts nothing and leaves 24
        // 22 as it is.
        d.DecodeMailFile(c.code);
        EXPECT_EQ(hex(read(d.toFile)), hex(c.expected)) << c.name;
        EXPECT_EQ(hex(reference::decodeMail(c.mail, c.code)), hex(c.expected)) << "model: " << c.name;
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(MailDecoding, ExecuteSettlesTheCode)
{
    const std::string mail = "To: x\r\n" + openJIS + "$\"$$" + closeB + "\r\n";
    EXPECT_EQ(hex(execute(mail, "AUTO")), hex("To: x\r\n" + hiraganaAI + "\r\n"));
    // The given code wins over what the segment looks like: the escapes go and the 7-bit pairs
    // stay.
    EXPECT_EQ(hex(execute(mail, "SJIS")), hex("To: x\r\n$\"$$\r\n"));
    // A lower-case "auto" is not automatic: it is handed on and converts nothing.
    EXPECT_EQ(hex(execute(mail, "auto")), hex("To: x\r\n$\"$$\r\n"));
}

}  // namespace
