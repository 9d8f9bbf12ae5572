// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// The fast passes against the literal model on random inputs built from the
// bytes that matter, small ones and ones that cross many buffer boundaries,
// with each compilation of the passes (a level that this build or processor
// lacks is skipped).
// The inputs are handed to the passes in pieces of a file read's size.

#include "decoder_fixture.h"

#include "reference_model.h"
#include "support/simd_levels.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>

namespace {

// Random text drawn from pieces that trigger the rules: escapes (whole and
// split), soft line breaks, percent escapes, ampersands, Ctrl-Z (only when
// asked for), pairs of each code, and plain runs; with `only7Bit`, no byte
// with its top bit set.
std::string randomInput(std::mt19937& rng, std::size_t size, bool withCtrlZ, bool withSegments = true,
                        bool only7Bit = false)
{
    static const std::string pieces[] = {
        "\x1B$B", "\x1B(B", "\x1B(J", "\x1B$", "\x1B(", "\x1B", "=\r\n", "=3D", "=", "\r\n", "\r", "\n",
        "%", "%4", "%82%A0", "%a4%A2", "%1B", "%=\r\n41", "&", "+", "$\"", "$$", "\x29\x41", "\x2A\x31",
        "\x2A\x66", "\x82\xA0", "\xA4\xA2", "\x8E\xB1", "\xE0\xA1", "abc", "Subject: x", "\xF0\x40", "\x7F",
    };
    std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
    std::uniform_int_distribution<int> anyByte(0, 255);
    std::uniform_int_distribution<int> percent(0, 99);
    std::string s;
    while (s.size() < size) {
        const int roll = percent(rng);
        if (roll < 10) {
            const int b = only7Bit ? anyByte(rng) & 0x7F : anyByte(rng);
            if (b != 0x1A || withCtrlZ)  // a Ctrl-Z would end the input of the mail passes there
                s += static_cast<char>(b);
        } else if (roll < 12 && !withCtrlZ)
            continue;
        else if (roll < 12)
            s += '\x1A';
        else if (roll < 20)
            s.append(static_cast<std::size_t>(percent(rng)) * 10, 'x');  // a plain run
        else if (const std::string& piece = pieces[pick(rng)];
                 (withSegments || piece != "\x1B$B") && (!only7Bit || !(piece[0] & 0x80)))
            s += piece;
    }
    return s;
}

// A mail of well-formed segments, as the fast passes take them whole:
// pairs of plain rows and of the "=" row (also "=" CR, and ESC or "=" as a
// second byte), soft line breaks between pairs, empty segments, ESC ( J
// and text between segments, each of every length, so that they meet the
// edges of the passes' blocks at every place. With `rare`, now and then a
// piece that they must leave to the slower steps: a marker, control or
// 8-bit byte where a pair begins, a soft line break or close one byte off
// the pairs, a close or a stray escape outside a segment.
std::string randomSegments(std::mt19937& rng, std::size_t size, bool rare)
{
    static const std::string pairs[] = {"$\"", "%!", "0!", "=A", "=\r", "=\n", "A\x1B", "A=", "\x7C\x7E", "\x21\x21",
                                        "\x5E\x60", "\x5F\x5F", "\x5E\xFF"};
    static const std::string rarePairs[] = {"\x29\x41", "\x2A\x31", "\x7D\x21", "\r\n", "\xA4\xA2", "$"};
    static const std::string outside[] = {"abc def ", "\r\n", "=\r\n", "=", "x", "\x1B$@", "\xA4"};
    static const std::string rareOutside[] = {"\x1B", "\x1B(B", "\x1B$"};
    std::uniform_int_distribution<int> perMille(0, 999);
    std::uniform_int_distribution<std::size_t> count(0, 40);
    auto pick = [&rng](const auto& list) {
        return list[std::uniform_int_distribution<std::size_t>(0, std::size(list) - 1)(rng)];
    };
    std::string s;
    while (s.size() < size) {
        for (std::size_t n = count(rng) / 4; n > 0; --n)
            s += rare && perMille(rng) < 30 ? pick(rareOutside) : pick(outside);
        s += "\x1B$B";
        for (std::size_t n = count(rng); n > 0; --n) {
            s += rare && perMille(rng) < 10 ? pick(rarePairs) : pick(pairs);
            if (perMille(rng) < 100)
                s += "=\r\n";
        }
        s += perMille(rng) < 100 ? "\x1B(J" : "\x1B(B";
    }
    return s;
}

// Form data of percent escapes, "+", "&" and equals signs, with soft line
// breaks everywhere (also between an escape's digits, and one after
// another), and now and then an escape whose digits the fast passes leave
// to the slower steps: a special byte, a lone CR or LF or an equals sign
// among them, or the input's end.
std::string randomForm(std::mt19937& rng, std::size_t size)
{
    static const std::string pieces[] = {"%82%A0", "%41", "%e9", "name=", "abc", "+", "&", "=3D", "=", "=\r\n", "==\r\n",
                                         "%=\r\n41", "%4=\r\n1", "%8=\r\n=\r\n2", "\r\n", "\x82\xA0"};
    static const std::string rare[] = {"%%41", "%&1", "%4+", "%4", "%", "%=3D", "%\r\n41", "=\r", "\r", "\n", "3D"};
    std::uniform_int_distribution<int> percent(0, 99);
    auto pick = [&rng](const auto& list) {
        return list[std::uniform_int_distribution<std::size_t>(0, std::size(list) - 1)(rng)];
    };
    std::string s;
    while (s.size() < size)
        s += percent(rng) < 3 ? pick(rare) : pick(pieces);
    return s;
}

// The input buffer of a file read: the boundary cases below put the rules across its edge.
constexpr std::size_t kBuffer = 256 * 1024;

class ModelEquivalence : public AtSimdLevel {
protected:
    void SetUp() override
    {
        AtSimdLevel::SetUp();
        decoder_.viewBytes = kBuffer;
    }

    void compareAll(const std::string& input)
    {
        TDecoder& d = decoder_;
        std::string kind, code, output;
        d.DetectKindAndCode(input, kind, code);
        const auto model = reference::detect(input);
        ASSERT_EQ(kind, model.kind) << hex(input.substr(0, 200));
        ASSERT_EQ(code, model.code) << hex(input.substr(0, 200));
        for (const char* c : {"JIS", "EUC", "SJIS", "jis", "AUTO"}) {
            d.DecodeMail(input, c, output);
            ASSERT_EQ(output, reference::decodeMail(input, c)) << "mail " << c << ": " << hex(input.substr(0, 200));
            d.DecodeForm(input, c, output);
            ASSERT_EQ(output, reference::decodeForm(input, c)) << "form " << c << ": " << hex(input.substr(0, 200));
        }
    }

    void compareDetection(const std::string& input)
    {
        std::string kind, code;
        decoder_.DetectKindAndCode(input, kind, code);
        const auto model = reference::detect(input);
        ASSERT_EQ(kind, model.kind) << hex(input.substr(0, 200));
        ASSERT_EQ(code, model.code) << hex(input.substr(0, 200));
    }

    // Execute against the model's kind and decoding: given each code, which
    // settles only the kind, and with AUTO, which guesses the code of a mail.
    void compareExecute(const std::string& input)
    {
        const auto model = reference::detect(input);
        for (const char* c : {"JIS", "EUC", "SJIS", "jis", "AUTO"}) {
            decoder_.fromCode = c;
            const std::string code = decoder_.fromCode == "AUTO" ? model.code : c;
            std::string output = "left over";
            const bool decoded = decoder_.Execute(input, output);
            ASSERT_EQ(decoded, model.kind != "NOURL") << c << ": " << hex(input.substr(0, 200));
            if (model.kind == "MAIL") {
                ASSERT_EQ(output, reference::decodeMail(input, code)) << c << ": " << hex(input.substr(0, 200));
            } else if (model.kind == "FORM") {
                ASSERT_EQ(output, reference::decodeForm(input, code)) << c << ": " << hex(input.substr(0, 200));
            }
        }
        decoder_.fromCode = "AUTO";
    }

    TDecoder decoder_;  // one for all inputs, as the window keeps one
};

TEST_P(ModelEquivalence, ShortRandomInputs)
{
    std::mt19937 rng(20261215);
    std::uniform_int_distribution<std::size_t> size(0, 60);
    for (int i = 0; i < 1500; ++i)
        compareAll(randomInput(rng, size(rng), i % 3 == 0));
}

TEST_P(ModelEquivalence, InputsAcrossBufferBoundaries)
{
    std::mt19937 rng(7);
    for (int i = 0; i < 3; ++i)
        compareAll(randomInput(rng, 600 * 1024 + static_cast<std::size_t>(i), false));
}

TEST_P(ModelEquivalence, FormInputsAcrossBufferBoundaries)
{
    // Without ESC $ B the whole input is counted as form data; with one only
    // after several buffers, that counting is given up for the mail count.
    std::mt19937 rng(11);
    for (int i = 0; i < 3; ++i) {
        const std::string form = randomInput(rng, 600 * 1024 + static_cast<std::size_t>(i), false, false);
        SCOPED_TRACE(i);
        compareAll(form);
        compareAll(form + "\x1B$B$\"$$\x1B(B" + form.substr(0, 1000));
    }
}

TEST_P(ModelEquivalence, SevenBitMailBeforeEightBitSegments)
{
    // Buffers of 7-bit mail are passed over up to their last ESC $ B; the
    // 8-bit pairs after them must still be counted at the right steps.
    std::mt19937 rng(13);
    for (int i = 0; i < 4; ++i) {
        const std::string mail = randomInput(rng, 600 * 1024 + static_cast<std::size_t>(i), false, true, true);
        SCOPED_TRACE(i);
        compareAll(mail + randomInput(rng, 2000, false));
        compareAll(mail + "\x1B$B" + std::string(i, 'a') + "\xA4\xA2\x82\xA0\xA4\xA2\x1B(B");
    }
}

TEST_P(ModelEquivalence, MailsOfWellFormedSegments)
{
    std::mt19937 rng(20261217);
    std::uniform_int_distribution<std::size_t> size(60, 700);
    for (int i = 0; i < 1500; ++i)
        compareAll(randomSegments(rng, size(rng), i % 2 == 1));
    compareAll(randomSegments(rng, 600 * 1024, true));
}

TEST_P(ModelEquivalence, FormsOfEscapesAndSoftLineBreaks)
{
    std::mt19937 rng(20261218);
    std::uniform_int_distribution<std::size_t> size(60, 700);
    for (int i = 0; i < 1500; ++i)
        compareAll(randomForm(rng, size(rng)));
    compareAll(randomForm(rng, 600 * 1024));
}

TEST_P(ModelEquivalence, EveryEscapeSplitAtEveryBufferBoundary)
{
    // Put each multi-byte rule across the edge of the input buffer.
    // (In "%E" ESC "$B", the ESC is also the second digit of an escape,
    // which form counting takes before it sees the rest of the ESC $ B.)
    for (const char* rule : {"\x1B$B$\"", "\x1B(B", "=\r\n", "=3D", "%82%A0", "%=\r\n41", "\x82\xA0", "%E\x1B$B"}) {
        for (std::size_t shift = 0; shift < 5; ++shift) {
            for (const std::string& prefix : {std::string(), std::string("\x1B$B")}) {
                std::string input = prefix + std::string(kBuffer - prefix.size() - shift, 'a');
                input += std::string(rule) + "$\"tail";
                compareAll(input);
            }
        }
    }
}

TEST_P(ModelEquivalence, FormEscapesAtEveryOffsetOfAWindowAndTheDecodedBlock)
{
    // The form count percent-decodes 64 bytes at a time into a block of
    // 16 KiB: put each kind of escape (and what the windows leave to the
    // steps) across every place of the first two windows and around the
    // block's end, followed by pairs whose counts decide the code, and end
    // inputs with a cut escape there.
    constexpr std::size_t kDecodedBlock = 16 * 1024;
    static const char* const escapes[] = {
        "%82%A0", "%a4%A2", "%e9%E9", "%41+%4", "%zz%A4", "%4g%G1", "%%41", "%4%41", "%%%A4%A2",
        "%1B$B$\"", "%1B%24%42$\"", "\x1B$B$\"\x1B(B", "%=\r\n41", "+&+",
    };
    static const char* const endings[] = {"", "%", "%4", "%%", "\x82"};
    auto inputsAt = [&](std::size_t offset, auto&& compare) {
        const std::string prefix(offset, 'a');
        for (const char* escape : escapes)
            compare(prefix + escape + "%A4%A2%82%A0%A4%A2" + std::string(70, 'b'));
        for (const char* ending : endings)
            compare(prefix + "%A4%A2" + ending);
    };
    for (std::size_t offset = 0; offset < 2 * 64 + 4; ++offset)
        inputsAt(offset, [&](const std::string& input) { compareAll(input); });
    for (std::size_t offset = kDecodedBlock - 70; offset < kDecodedBlock + 4; ++offset)
        inputsAt(offset, [&](const std::string& input) { compareDetection(input); });
}

TEST_P(ModelEquivalence, FormsDenseWithEscapes)
{
    // Escapes and little else, so that most windows of the form count hold
    // several, some of them left to the steps.
    static const std::string pieces[] = {"%82", "%A0", "%a4", "%e9", "%41", "%zz", "%4", "%", "+", "a", "\xA4"};
    std::mt19937 rng(20270102);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
    std::uniform_int_distribution<std::size_t> size(60, 3000);
    for (int i = 0; i < 600; ++i) {
        std::string input;
        for (const std::size_t n = size(rng); input.size() < n;)
            input += pieces[pick(rng)];
        compareAll(input);
    }
}

TEST_P(ModelEquivalence, SoftLineBreaksInASegmentNearTheBufferEnd)
{
    // A soft line break moves three bytes; the steps after it must still see
    // three bytes before they look at an escape, also at the buffer's end.
    const std::string segment = "\x1B$B=\r\n$\"$$=\r\n$&$(\x1B(B\r\n";
    for (std::size_t before = kBuffer - 24; before < kBuffer; ++before)
        compareAll(std::string(before, 'a') + segment);
}

TEST_P(ModelEquivalence, Execute)
{
    std::mt19937 rng(17);
    std::uniform_int_distribution<std::size_t> size(0, 60);
    for (int i = 0; i < 1500; ++i)
        compareExecute(randomInput(rng, size(rng), i % 3 == 0, i % 2 == 0));
    // ESC $ B only after a whole buffer of form data whose pairs were counted.
    const std::string form = randomInput(rng, 600 * 1024, false, false);
    compareExecute(form);
    compareExecute(form + "\x1B$B$\"\x1B(B");
    compareExecute(form + "\x1A\x1B$B$\"\x1B(B");
    compareExecute(std::string(kBuffer, ' ') + "\x1B$B\x1B(B" + std::string(kBuffer, ' ') + "\x1B$B$\"\x1B(B");
    // A 7-bit mail, guessed to be JIS, that shows 8-bit pairs only after several buffers.
    const std::string mail = randomInput(rng, 600 * 1024, false, true, true);
    compareExecute(mail + "\x1B$B\xA4\xA2\xA4\xA2\x1B(B");
    compareExecute(mail + "\x1B$B\x82\xA0\x1B(B");
    compareExecute(mail + "\xA4\xA2");
}

INSTANTIATE_TEST_SUITE_P(EachSimdLevel, ModelEquivalence, everySimdLevel(), simdLevelCaseName);

}  // namespace
