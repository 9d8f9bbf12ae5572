// Files are read through windows mapped into memory: the rules work across
// the edges of the windows as they do in memory, and a file truncated while
// it is being decoded fails the decode cleanly instead of ending the process.

#include "decoder_fixture.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <thread>
#include <unistd.h>

namespace {

class MappedInput : public DecoderFixture {};

TEST_F(MappedInput, FilesAndMemoryGiveTheSameBytesAcrossWindowEdges)
{
    const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    TDecoder file, memory;
    file.viewBytes = page;  // a window of one page, so that every page edge is a window edge
    for (const char* rule : {"\x1B$B$\"", "\x1B(B", "=\r\n", "=3D", "%82%A0", "%=\r\n41", "\x82\xA0", "\x1A$\""}) {
        for (std::size_t shift = 0; shift < 4; ++shift) {
            for (const std::string& prefix : {std::string(), std::string("\x1B$B")}) {
                const std::string input = prefix + std::string(page - prefix.size() - shift, 'a') + rule + "$\"" +
                                          std::string(page, 'b') + rule + "tail";
                SCOPED_TRACE(hex(rule) + "shift " + std::to_string(shift) + (prefix.empty() ? "" : " in a segment"));
                prepare(file, input);
                std::string fileKind, fileCode, kind, code;
                file.DetectKindAndCode(fileKind, fileCode);
                memory.DetectKindAndCode(input, kind, code);
                ASSERT_EQ(fileKind + " " + fileCode, kind + " " + code);
                for (const char* c : {"AUTO", "JIS", "EUC", "SJIS"}) {
                    std::string output;
                    file.fromCode = memory.fromCode = c;
                    std::remove(file.toFile.c_str());
                    file.Execute();
                    const bool decoded = memory.Execute(input, output);
                    ASSERT_EQ(exists(file.toFile), decoded) << c;
                    if (decoded) {
                        ASSERT_EQ(read(file.toFile), output) << c;
                    }
                }
            }
        }
    }
    EXPECT_TRUE(messages.empty());
}

// Text of every kind of step: plain runs, segments, soft line breaks,
// escapes and ampersands, so that each decoder has work all the way.
std::string longInput(bool mail, std::size_t size)
{
    const std::string piece = mail ? "Subject: plain text\r\n\x1B$B$\"$$=\r\n$&$($*\x1B(B and more text\r\n"
                                   : "name=%A4%A2%A4%A4+x&memo=plain+text+%3D+more&";
    std::string s;
    while (s.size() < size)
        s += piece;
    return s;
}

TEST_F(MappedInput, AFileTruncatedWhileDecodedFailsWithTheSystemError)
{
    constexpr std::size_t kSize = 8 << 20;
    constexpr off_t kCut = 1 << 20;
    const struct {
        bool mail;
        const char* code;
    } cases[] = {{true, "JIS"}, {false, "SJIS"}, {false, "EUC"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mail ? "mail " : "form ") + c.code);
        const std::string input = longInput(c.mail, kSize);
        TDecoder d;
        prepare(d, input, c.code);
        std::string expected;
        ASSERT_TRUE(d.Execute(input, expected));
        messages.clear();

        // The output goes into a pipe. The decoder's first full output buffer
        // waits there until the reader, once the first bytes are there and
        // before it reads any, cuts the file short far behind the decoder.
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        std::string received;
        std::thread reader([&] {
            pollfd ready{pipeEnds[0], POLLIN, 0};
            ASSERT_EQ(::poll(&ready, 1, -1), 1);
            ASSERT_EQ(::truncate(d.fromFile.c_str(), kCut), 0);
            char buffer[65536];
            for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
                received.append(buffer, static_cast<std::size_t>(n));
        });
        d.toDescriptor = pipeEnds[1];
        d.Execute();
        ::close(pipeEnds[1]);
        reader.join();
        ::close(pipeEnds[0]);

        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, "システムエラーです。");
        std::string expectedBeforeCut;
        d.Execute(input.substr(0, kCut), expectedBeforeCut);
        EXPECT_GT(received.size(), 0u);
        EXPECT_LE(received.size(), expectedBeforeCut.size()) << "nothing from after the cut";
        EXPECT_EQ(received, expected.substr(0, received.size())) << "what was written is the decoded file's start";
    }
}

}  // namespace
