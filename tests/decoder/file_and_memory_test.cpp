// The file entry points and those on memory give the same verdicts and
// bytes, also where a rule lies across the edge of a read.

#include "decoder_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

class FileAndMemory : public DecoderFixture {};

TEST_F(FileAndMemory, GiveTheSameBytesAcrossTheEdgesOfReads)
{
    constexpr std::size_t page = 4096;
    TDecoder file, memory;
    file.viewBytes = page;  // reads of a page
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

}  // namespace
