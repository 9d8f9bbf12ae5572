// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// Execute's output handed to a target: the bytes of the output file, in
// buffers (those past the first MiB from a thread of the decoder's own), and
// a target that refuses stops the decoding as a failed write does, which
// the decoder tells from a failure to read.

#include "decoder_fixture.h"
#include "function_target.h"

#include "decoder/descriptor_target.h"

#include "decoder/code_rules.h"
#include "platform/text/utf8.h"
#include "support/simd_levels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <unistd.h>
#include <functional>
#include <atomic>
#include <optional>
#include <random>
#include <string_view>

namespace {

using Utf8Conversion = std::function<std::optional<std::string>(std::string_view)>;

// What Execute hands a sink on a mail at a level, with a given conversion
// to UTF-8, reading the mail's file or (`fromMemory`) its bytes: the bytes
// since the last restart, whether they were UTF-8, and how many times the
// sink was told to start over.
struct HandedInUtf8 {
    std::string bytes;
    bool utf8 = false;
    int restarts = 0;
};

class OutputSink : public DecoderFixture {
protected:
    HandedInUtf8 handedAt(SimdLevel level, const std::string& mail, const Utf8Conversion& utf8Of,
                          bool fromMemory = false);
};

HandedInUtf8 OutputSink::handedAt(SimdLevel level, const std::string& mail, const Utf8Conversion& utf8Of,
                                  bool fromMemory)
{
    setSimdLevel(level);
    TDecoder decoder;
    prepare(decoder, mail);
    HandedInUtf8 handed;
    FunctionTarget target;
    target.utf8Of = utf8Of;
    target.take = [&](const unsigned char* data, std::size_t size, bool utf8) {
        handed.utf8 = utf8;
        handed.bytes.append(reinterpret_cast<const char*>(data), size);
        return true;
    };
    target.takeBack = [&] {
        handed.bytes.clear();
        ++handed.restarts;
        return true;
    };
    if (fromMemory)
        decoder.Execute(mail, target);
    else
        decoder.Execute(target);
    setSimdLevel(defaultSimdLevel());
    return handed;
}

TEST_F(OutputSink, GetsTheBytesOfTheOutputFile)
{
    std::string mail = "Subject: x\r\n\r\n";
    for (int i = 0; i < 120000; ++i)
        mail += "\x1B$B$\"$$=\r\n$&\x1B(B line\r\n";
    const std::string form = "a=%82%A0&b=" + std::string(3000000, '+');
    for (const std::string& input : {mail, form}) {
        const std::string expected = execute(input, "AUTO");
        TDecoder decoder;
        prepare(decoder, input);
        std::string handed;
        std::size_t calls = 0;
        FunctionTarget target;
        target.take = [&](const unsigned char* data, std::size_t size, bool) {
            handed.append(reinterpret_cast<const char*>(data), size);
            ++calls;
            return true;
        };
        decoder.Execute(target);
        EXPECT_TRUE(handed == expected) << handed.size() << " bytes against " << expected.size();
        EXPECT_GT(calls, 1u) << "a buffer at a time";
        EXPECT_FALSE(exists(decoder.toFile)) << "no file is made";
        EXPECT_TRUE(messages.empty());
    }
}

// A stand-in for the code page: ASCII as it is, a pair as a private-use
// character of its own, and the pair 0x82 0xA0 (from JIS "$\"") as no
// character at all.
std::optional<std::string> toyUtf8(std::string_view sjis)
{
    std::string utf8;
    for (std::size_t i = 0; i < sjis.size(); ++i) {
        const auto b = static_cast<unsigned char>(sjis[i]);
        if (b < 0x80) {
            utf8 += static_cast<char>(b);
            continue;
        }
        if (i + 1 == sjis.size() || sjis.substr(i, 2) == "\x82\xA0")
            return std::nullopt;
        const unsigned u = 0xE000 + ((b << 8 | static_cast<unsigned char>(sjis[++i])) & 0xFFF);
        utf8 += static_cast<char>(0xE0 | u >> 12);
        utf8 += static_cast<char>(0x80 | (u >> 6 & 0x3F));
        utf8 += static_cast<char>(0x80 | (u & 0x3F));
    }
    return utf8;
}

// Into a target in UTF-8, a 7-bit mail goes in UTF-8 at once, from its
// file as from its bytes in memory; a pair without a character of its own,
// or an 8-bit byte, sends the decoder back to the start, and the mail then
// comes in Shift JIS.
TEST_F(OutputSink, ASevenBitMailComesInUtf8WhereEveryPairHasIt)
{
    std::string plain = "Subject: x\r\n\r\n";
    for (int i = 0; i < 60000; ++i)  // past the first MiB, into the writing thread
        plain += "\x1B$B$$=\r\n$&%\"\x1B(B line\r\n";
    const struct {
        const char* name;
        std::string input;
        bool utf8;
    } cases[] = {
        {"every pair has UTF-8", plain, true},
        {"a late pair without", plain + "\x1B$B$\"\x1B(B\r\n", false},
        {"a late 8-bit byte", plain + "\x82\xA0\r\n", false},
        {"a short mail", "Subject: x\r\n\r\n\x1B$B$$$&\x1B(B\r\n", true},
    };
    for (const auto& c : cases) {
        for (const bool fromMemory : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (fromMemory ? ", from memory" : ", from the file"));
            const std::string sjis = execute(c.input, "AUTO");
            const HandedInUtf8 handed = handedAt(simdLevel(), c.input, toyUtf8, fromMemory);
            EXPECT_EQ(handed.utf8, c.utf8);
            EXPECT_EQ(handed.restarts, c.utf8 ? 0 : 1);
            if (c.utf8) {
                EXPECT_TRUE(handed.bytes == toyUtf8(sjis)) << handed.bytes.size() << " bytes";
            } else {
                EXPECT_TRUE(handed.bytes == sjis) << handed.bytes.size() << " bytes against " << sjis.size();
            }
            EXPECT_TRUE(messages.empty());
        }
    }
}

// A stand-in for the code page with characters of two and of three bytes:
// ASCII as it is, an 8-bit byte that leads no pair as a character of three
// bytes, the hiragana and katakana as their characters (as the code page
// has them, so that the decoder's fast passes take the mail), any other
// pair whose second byte is a multiple of seven as one of two bytes, any
// other pair as one of three.
std::optional<std::string> mixedUtf8(std::string_view sjis)
{
    std::string utf8;
    for (std::size_t i = 0; i < sjis.size(); ++i) {
        const auto b = static_cast<unsigned char>(sjis[i]);
        const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
        if (b < 0x80) {
            utf8 += static_cast<char>(b);
        } else if (!lead) {
            platform::utf8::append(utf8, 0xFF00 + b);
        } else if (i + 1 == sjis.size()) {
            return std::nullopt;
        } else {
            const auto trail = static_cast<unsigned char>(sjis[++i]);
            unsigned char jis[2];
            rules::sjisPairToJIS(b, trail, jis);
            if (jis[0] == 0x24 && jis[1] >= 0x21 && jis[1] <= 0x73)
                platform::utf8::append(utf8, 0x3041 + jis[1] - 0x21);
            else if (jis[0] == 0x25 && jis[1] >= 0x21 && jis[1] <= 0x76)
                platform::utf8::append(utf8, 0x30A1 + jis[1] - 0x21);
            else
                platform::utf8::append(utf8, trail % 7 == 0 ? 0x400 + trail : 0x3000 + ((b << 8 | trail) & 0x7FFF));
        }
    }
    return utf8;
}

// The tests of the UTF-8 output at each SIMD level.
class OutputSinkAtLevel : public OutputSink, public ::testing::WithParamInterface<SimdLevel> {
protected:
    void SetUp() override
    {
        OutputSink::SetUp();
        SORAFUMI_RUN_AT_SIMD_LEVEL(GetParam());
    }
    void TearDown() override
    {
        setSimdLevel(defaultSimdLevel());
        OutputSink::TearDown();
    }
};

// Every pair of 7-bit graphic bytes, in long segments (row after row, and
// column after column so that characters of two and three bytes mix), comes
// in UTF-8 as its Shift JIS would be converted. The pairs after the kana
// marker are left out: some stand for two half-width characters, more than
// a pair's UTF-8 may be, and send the decoder back to Shift JIS (see above).
TEST_P(OutputSinkAtLevel, EveryPairOfASevenBitMailComesInUtf8AsItsShiftJisWould)
{
    std::string mail = "Subject: x\r\n\r\n";
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0x21; i <= 0x7E; ++i) {
            if (pass == 0 && i == rules::kKanaMarker)
                continue;
            mail += "\x1B$B";
            for (int j = 0x21; j <= 0x7E; ++j) {
                if (pass == 1 && j == rules::kKanaMarker)
                    continue;
                mail += static_cast<char>(pass == 0 ? i : j);
                mail += static_cast<char>(pass == 0 ? j : i);
            }
            mail += "\x1B(B\r\n";
        }
    }
    const std::string sjis = execute(mail, "AUTO");
    const std::optional<std::string> expected = mixedUtf8(sjis);
    ASSERT_TRUE(expected);
    const HandedInUtf8 handed = handedAt(GetParam(), mail, mixedUtf8);
    EXPECT_EQ(handed.restarts, 0) << "every pair has UTF-8 here";
    EXPECT_TRUE(handed.utf8);
    EXPECT_EQ(handed.bytes.size(), expected->size());
    EXPECT_TRUE(handed.bytes == *expected)
        << "first difference at byte "
        << std::mismatch(handed.bytes.begin(), handed.bytes.end(), expected->begin(), expected->end()).first -
               handed.bytes.begin();
    EXPECT_TRUE(messages.empty());
}

// Random 7-bit mails of segments whose pairs come in UTF-8 of two and three
// bytes, with soft line breaks between pairs and now and then a marker pair
// or a stray escape, which the fast passes leave to the slower steps
// (sometimes right after a pair cut by the end of their block): in UTF-8 as
// their Shift JIS would be converted, at every level.
TEST_P(OutputSinkAtLevel, SevenBitMailsComeInUtf8AsTheirShiftJisWould)
{
    std::mt19937 rng(20261219);
    std::uniform_int_distribution<int> row(0x21, 0x7C), column(0x21, 0x7E), count(0, 40), perMille(0, 999);
    for (int i = 0; i < 150; ++i) {
        std::string mail = "Subject: x\r\n\r\n";
        while (mail.size() < 3000) {
            mail += perMille(rng) < 30 ? "\x1B(B" : perMille(rng) < 30 ? "\x1B" : "abc def\r\n";
            mail += "\x1B$B";
            for (int n = count(rng); n > 0; --n) {
                int first = row(rng);
                if (first == rules::kKanaMarker || (first == rules::kSingleByteMarker && perMille(rng) >= 100))
                    first = '=';
                mail += static_cast<char>(first);
                mail += static_cast<char>(column(rng));
                if (perMille(rng) < 50)
                    mail += "=\r\n";
            }
            mail += "\x1B(B";
        }
        const std::optional<std::string> expected = mixedUtf8(execute(mail, "AUTO"));
        ASSERT_TRUE(expected);
        const std::string handed = handedAt(GetParam(), mail, mixedUtf8).bytes;
        ASSERT_TRUE(handed == *expected)
            << "mail " << i << ": first difference at byte "
            << std::mismatch(handed.begin(), handed.end(), expected->begin(), expected->end()).first - handed.begin();
    }
    EXPECT_TRUE(messages.empty());
}

INSTANTIATE_TEST_SUITE_P(EachSimdLevel, OutputSinkAtLevel, everySimdLevel(), simdLevelCaseName);

TEST_F(OutputSink, ARefusingSinkIsAFailedWrite)
{
    // The first buffer, and one handed over on the decoder's own thread.
    for (const std::size_t refusedCall : {std::size_t{1}, std::size_t{7}}) {
        SCOPED_TRACE("refused at call " + std::to_string(refusedCall));
        messages.clear();
        TDecoder decoder;
        prepare(decoder, "a=%82%A0&b=" + std::string(4000000, '+'));
        std::atomic<std::size_t> calls = 0;
        FunctionTarget target;
        target.take = [&](const unsigned char*, std::size_t, bool) { return ++calls < refusedCall; };
        decoder.Execute(target);
        EXPECT_EQ(calls, refusedCall) << "nothing more is handed after a refusal";
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, "システムエラーです。");
        EXPECT_TRUE(decoder.outputFailed());
    }
}

// A decoder whose input may go away after it was looked at and before it
// is decoded, as another program may remove it meanwhile.
class VanishingInputDecoder : public TDecoder {
public:
    bool removeInput = false;
    int SaveAndClearAttributes(const std::string& path) override
    {
        if (removeInput)
            std::filesystem::remove(path);
        return TDecoder::SaveAndClearAttributes(path);
    }
};

TEST_F(OutputSink, AFailureSaysWhetherItWasTheOutputs)
{
    std::string plain = "Subject: x\r\n\r\n";
    for (int i = 0; i < 60000; ++i)
        plain += "\x1B$B$$=\r\n$&%\"\x1B(B line\r\n";
    const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(full, 0);
    // What each case aims the decoding at (toFile where it makes no target).
    using Aim = std::function<std::unique_ptr<OutputTarget>(TDecoder&)>;
    const auto sinkThatTakes = [](bool takes, bool offersARestartThatFails) {
        auto target = std::make_unique<FunctionTarget>();
        target->take = [takes](const unsigned char*, std::size_t, bool) { return takes; };
        if (offersARestartThatFails)
            target->takeBack = [] { return false; };
        return target;
    };
    const struct {
        const char* name;
        std::string input;
        Aim aim;
        bool outputFailed;
        std::size_t messages;
    } cases[] = {
        {"a full device", plain, [&](TDecoder&) { return std::make_unique<DescriptorTarget>(full); }, true, 1},
        {"a sink that refuses", plain, [&](TDecoder&) { return sinkThatTakes(false, false); }, true, 1},
        {"a sink that cannot start over", plain + "\x82\xA0\r\n", [&](TDecoder&) { return sinkThatTakes(true, true); },
         true, 1},
        {"an input that went away", plain,
         [](TDecoder& d) {
             static_cast<VanishingInputDecoder&>(d).removeInput = true;
             return std::unique_ptr<OutputTarget>();
         },
         false, 1},
        // A pair without UTF-8 of its own makes the decoder start over in
        // Shift JIS: the refusal on the way is no failure of the output.
        {"a mail decoded again", plain + "\x1B$B$\"\x1B(B\r\n",
         [](TDecoder&) {
             auto target = std::make_unique<FunctionTarget>();
             target->utf8Of = toyUtf8;
             target->take = [](const unsigned char*, std::size_t, bool) { return true; };
             target->takeBack = [] { return true; };
             return std::unique_ptr<OutputTarget>(std::move(target));
         },
         false, 0},
    };
    VanishingInputDecoder decoder;  // one decoder for all: each Execute says it afresh
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        decoder.removeInput = false;
        prepare(decoder, c.input);
        const std::unique_ptr<OutputTarget> target = c.aim(decoder);
        if (target)
            decoder.Execute(*target);
        else
            decoder.Execute();
        EXPECT_EQ(decoder.outputFailed(), c.outputFailed);
        EXPECT_EQ(messages.size(), c.messages);
    }
    ::close(full);
}

}  // namespace
