// Execute's output handed to a sink: the bytes of the output file, in
// buffers (those past the first MiB from a thread of the decoder's own), and
// a sink that refuses stops the decoding as a failed write does.

#include "decoder_fixture.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

class OutputSink : public DecoderFixture {};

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
        decoder.toSink = [&](const unsigned char* data, std::size_t size) {
            handed.append(reinterpret_cast<const char*>(data), size);
            ++calls;
            return true;
        };
        decoder.Execute();
        EXPECT_TRUE(handed == expected) << handed.size() << " bytes against " << expected.size();
        EXPECT_GT(calls, 1u) << "a buffer at a time";
        EXPECT_FALSE(exists(decoder.toFile)) << "no file is made";
        EXPECT_TRUE(messages.empty());
    }
}

TEST_F(OutputSink, ARefusingSinkIsAFailedWrite)
{
    // The first buffer, and one handed over on the decoder's own thread.
    for (const std::size_t refusedCall : {std::size_t{1}, std::size_t{7}}) {
        SCOPED_TRACE("refused at call " + std::to_string(refusedCall));
        messages.clear();
        TDecoder decoder;
        prepare(decoder, "a=%82%A0&b=" + std::string(4000000, '+'));
        std::atomic<std::size_t> calls = 0;
        decoder.toSink = [&](const unsigned char*, std::size_t) { return ++calls < refusedCall; };
        decoder.Execute();
        EXPECT_EQ(calls, refusedCall) << "nothing more is handed after a refusal";
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, "システムエラーです。");
    }
}

}  // namespace
