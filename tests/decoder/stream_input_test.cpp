// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// An input that can be read only once (a pipe), decoded from the first
// bytes already read on: where those settle that it is mail, the text is
// the one that Execute gives for the whole input; where they do not,
// nothing is read from the pipe and nothing is written.

#include "decoder_fixture.h"
#include "function_target.h"

#include "decoder/descriptor_target.h"
#include "decoder/memory_target.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <random>
#include <thread>
#include <unistd.h>

namespace {

class StreamInput : public DecoderFixture {
protected:
    struct Outcome {
        bool decoded;
        std::string text;
        std::string unread;  // what the decoder left in the pipe
    };

    // ExecuteStream on `input` cut after `cut` bytes: those as the prefix,
    // the rest written into a pipe, the text into a file's descriptor (or a
    // sink, with `toSink`).
    Outcome executeStream(TDecoder& d, const std::string& input, std::size_t cut, bool toSink = false)
    {
        int ends[2];
        EXPECT_EQ(::pipe(ends), 0);
        const std::string rest = input.substr(cut);
        std::thread writer([&] {
            for (std::size_t at = 0; at < rest.size();) {
                const ssize_t n = ::write(ends[1], rest.data() + at, rest.size() - at);
                if (n <= 0)
                    break;
                at += static_cast<std::size_t>(n);
            }
            ::close(ends[1]);
        });
        Outcome outcome;
        const std::string output = path("output");
        const int out = ::open(output.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        FunctionTarget sink;
        sink.take = [&](const unsigned char* data, std::size_t size, bool) {
            outcome.text.append(reinterpret_cast<const char*>(data), size);
            return true;
        };
        DescriptorTarget descriptor(out);
        OutputTarget& target = toSink ? static_cast<OutputTarget&>(sink) : descriptor;
        outcome.decoded = d.ExecuteStream(std::string_view(input).substr(0, cut), ends[0], target);
        char buffer[65536];
        for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;)
            outcome.unread.append(buffer, static_cast<std::size_t>(n));
        writer.join();
        ::close(ends[0]);
        ::close(out);
        if (!toSink)
            outcome.text = read(output);
        return outcome;
    }
};

std::string longMail()
{
    std::string mail = "Subject: \x1B$B$\"$$\x1B(B\r\n\r\n";
    while (mail.size() < 1200 * 1024)  // past the reads in place, into those read ahead
        mail += "text \x1B$B$\"$$=\r\n$&\x1B(B a=%82%A0 \xB1\r\n";
    return mail;
}

TEST_F(StreamInput, AMailIsDecodedFromItsFirstBytesOnAsExecuteDecodesIt)
{
    const struct {
        const char* name;
        std::string input;
        std::size_t cut;
    } cases[] = {
        {"all in the prefix", "a \x1B$B$\"$$\x1B(B b", 14},
        {"the cut between two pairs", "a \x1B$B$\"$$$&$(\x1B(B b\r\n", 9},
        {"the cut inside a pair", "a \x1B$B$\"$$$&$(\x1B(B b\r\n", 8},
        {"a soft line break across the cut", "\x1B$B$\"=\r\n$$\x1B(B", 6},
        {"an escape across the cut", "\x1B$B$\"\x1B(B x \x1B$B$$\x1B(B", 6},
        {"a Ctrl-Z in the rest ends the mail", "\x1B$B$\"$$\x1B(B tail \x1A after", 6},
        {"8-bit bytes in the rest", "\x1B$B$\"\x1B(B \xB1\xB2 \x82\xA0", 6},
        {"a long rest read ahead", longMail(), 4096},
        {"a long prefix", longMail(), 1100 * 1024},
        {"nothing after the prefix", "x\x1B$B$\"$$\x1B(B", 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* code : {"JIS", "SJIS", "EUC"}) {
            SCOPED_TRACE(code);
            TDecoder whole;
            whole.fromCode = code;
            std::string expected;
            ASSERT_TRUE(whole.Execute(c.input, expected));
            // A view of a page: the bytes left of the prefix carried into reads of a page.
            for (const std::size_t view : {std::size_t{0}, std::size_t{4096}}) {
                for (const bool toSink : {false, true}) {
                    TDecoder d;
                    prepare(d, "", code);
                    d.viewBytes = view;
                    const Outcome r = executeStream(d, c.input, c.cut, toSink);
                    EXPECT_TRUE(r.decoded);
                    EXPECT_TRUE(r.text == expected) << (toSink ? "sink, " : "descriptor, ") << "view " << view
                                                    << ": " << r.text.size() << " bytes, not " << expected.size();
                    EXPECT_EQ(d.lastKind(), "MAIL");
                    if (c.input.find('\x1A') == std::string::npos) {
                        EXPECT_EQ(r.unread, "") << "the pipe is read to its end";
                    }
                }
            }
        }
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(StreamInput, WhatThePrefixDoesNotSettleIsLeftUnread)
{
    const struct {
        const char* name;
        std::string input;
        std::size_t cut;
    } cases[] = {
        {"form data", "a=%82%A0&b=%A4%A2 \x1B$B$\"\x1B(B", 17},
        {"plain text", "plain text\r\n\x1B$B$\"\x1B(B", 12},
        {"no pair yet in the segment", "a \x1B$B$\"$$\x1B(B", 6},
        {"the pair without the byte after it", "a \x1B$B$\"$$\x1B(B", 7},
        {"the escape cut", "a \x1B$B$\"$$\x1B(B", 4},
        {"a segment behind a Ctrl-Z", "a \x1A \x1B$B$\"$$\x1B(B", 11},
        {"an empty segment", "a \x1B$B\x1B(B \x1B$B$\"\x1B(B", 9},
        {"nothing yet", "\x1B$B$\"\x1B(B", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TDecoder d;
        prepare(d, "", "SJIS");
        EXPECT_FALSE(d.mailSettledBy(std::string_view(c.input).substr(0, c.cut)));
        const Outcome r = executeStream(d, c.input, c.cut);
        EXPECT_FALSE(r.decoded);
        EXPECT_EQ(r.text, "");
        EXPECT_TRUE(r.unread == c.input.substr(c.cut));
    }
    TDecoder automatic;
    automatic.fromCode = "AUTO";
    std::string text;
    MemoryTarget target(text);
    EXPECT_FALSE(automatic.ExecuteStream("\x1B$B$\"$$\x1B(B", -1, target)) << "a guessed code may be wrong: never in one pass";
    EXPECT_TRUE(messages.empty());
}

// Whatever the bytes and wherever the cut, a prefix that settles mail
// belongs to an input whose whole decoding is mail's.
TEST_F(StreamInput, APrefixSettlesMailOnlyWhereTheWholeInputIsMail)
{
    const char* pieces[] = {"\x1B$B", "\x1B(B", "\x1B(J", "$\"", "=\r\n", "%82%A0", "\x1A", "\x82\xA0", "\xA4\xA2",
                            "a", " ", "\r\n", "+", "&b="};
    std::mt19937 random(7);
    std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1);
    TDecoder d;
    int settled = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string input;
        for (int i = 0; i < 12; ++i)
            input += pieces[piece(random)];
        std::string kind, code;
        TDecoder whole;
        whole.DetectKindAndCode(input, kind, code);
        for (std::size_t cut = 0; cut <= input.size(); ++cut) {
            if (!d.mailSettledBy(std::string_view(input).substr(0, cut)))
                continue;
            ++settled;
            ASSERT_EQ(kind, "MAIL") << hex(input) << "cut at " << cut;
        }
    }
    EXPECT_GT(settled, 1000) << "the cases settle mail often enough to show something";
}

}  // namespace
