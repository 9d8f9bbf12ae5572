// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// The file entry points and those on memory give the same verdicts and
// bytes, also where a rule lies across the edge of a read.

#include "decoder_fixture.h"
#include "function_target.h"

#include "decoder/descriptor_target.h"
#include "decoder/memory_target.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <utility>
#include <vector>
#include <unistd.h>

namespace {

class FileAndMemory : public DecoderFixture {
protected:
    // Runs Execute into the descriptor of a file that holds `text` already;
    // the file's bytes afterwards (empty when it could not be made).
    std::string executeAfterText(TDecoder& d, const char* text)
    {
        const std::string given = path("given");
        std::FILE* out = std::fopen(given.c_str(), "wb+");
        if (!out)
            return {};
        std::fputs(text, out);
        std::fflush(out);
        DescriptorTarget target(::fileno(out));
        d.Execute(target);
        std::fclose(out);
        return read(given);
    }
};

TEST_F(FileAndMemory, GiveTheSameBytesAcrossTheEdgesOfReads)
{
    constexpr std::size_t page = 4096;
    TDecoder file, memory;
    file.viewBytes = page;  // reads of a page
    for (const char* rule : {"\x1B$B$\"", "\x1B(B", "=\r\n", "=3D", "%82%A0", "%=\r\n41", "\x82\xA0", "\x1A$\""}) {
        for (std::size_t shift = 0; shift < 4; ++shift) {
            for (const std::string& prefix : {std::string(), std::string("\x1B$B")}) {
                // The rule across the edge of each of the first reads, and of
                // those that come after them, read ahead on another thread.
                std::string input = prefix;
                for (std::size_t edge = page; edge <= 10 * page; edge += page)
                    input += std::string(edge - shift - input.size(), edge % (2 * page) ? 'a' : 'b') + rule + "$\"";
                input += rule + std::string("tail");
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

// Execute with AUTO decodes a mail as JIS, the verdict on any 7-bit mail,
// and starts again with the detected code when an 8-bit byte shows up:
// what it wrote first is replaced, in a file it creates as in a descriptor
// it is given, where what stood before the decoder's output stays.
TEST_F(FileAndMemory, AMailGuessedToBeJISIsDecodedAgainWhenItIsNot)
{
    std::string sevenBit;
    while (sevenBit.size() < 1200 * 1024)  // past the reads in place, into those read ahead
        sevenBit += "Subject: \x1B$B$\"$$\x1B(B plain text\r\n";
    const struct {
        const char* name;
        std::string input;
        const char* code;
    } cases[] = {
        {"7-bit", sevenBit, "JIS"},
        {"EUC-JP late", sevenBit + "\x1B$B\xA4\xA2\xA4\xA2\x1B(B\r\n", "EUC"},
        {"Shift JIS late", sevenBit + "\x1B$B\x82\xA0\x1B(B\r\n", "SJIS"},
        {"8-bit outside segments", sevenBit + "\xB1\xB2\r\n", "JIS"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TDecoder reference;
        std::string expected;
        reference.fromCode = c.code;
        ASSERT_TRUE(reference.Execute(c.input, expected));

        TDecoder d;
        prepare(d, c.input);
        write("output", "an older file");
        d.Execute();
        const std::string own = read(d.toFile);
        EXPECT_TRUE(own == expected) << "into a file of its own: " << own.size() << " bytes, not " << expected.size();
        EXPECT_EQ(d.lastKind() + " " + d.lastCode(), std::string("MAIL ") + c.code);

        const std::string behind = executeAfterText(d, "before ");
        EXPECT_TRUE(behind == "before " + expected)
            << "into a descriptor: " << behind.size() << " bytes, not 7 + " << expected.size();
    }
    EXPECT_TRUE(messages.empty());
}

// A Ctrl-Z that comes only in the bytes read ahead on another thread (past
// the reads in place) ends a mail there, at the start, inside and at the end
// of a piece read ahead, in pieces of a page as in those of the default size.
TEST_F(FileAndMemory, ACtrlZReadAheadEndsAMailThere)
{
    constexpr std::size_t page = 4096;
    std::string mail;
    while (mail.size() < 1200 * 1024)
        mail += "Subject: \x1B$B$\"$$\x1B(B plain text\r\n";
    const struct {
        std::size_t viewBytes;
        std::size_t ctrlZAt;
    } cases[] = {
        {page, 9 * page - 1}, {page, 9 * page}, {page, 9 * page + 1}, {page, 12 * page + 7}, {0, 1100 * 1024},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("view " + std::to_string(c.viewBytes) + ", Ctrl-Z at " + std::to_string(c.ctrlZAt));
        std::string input = mail;
        input[c.ctrlZAt] = '\x1A';
        for (const char* code : {"AUTO", "JIS"}) {
            TDecoder memory;
            std::string expected;
            memory.fromCode = code;
            ASSERT_TRUE(memory.Execute(input, expected));
            ASSERT_LT(expected.size(), c.ctrlZAt);

            TDecoder file;
            prepare(file, input, code);
            file.viewBytes = c.viewBytes;
            file.Execute();
            const std::string decoded = read(file.toFile);
            EXPECT_TRUE(decoded == expected) << code << ": " << decoded.size() << " bytes, not " << expected.size();
        }
    }
    EXPECT_TRUE(messages.empty());
}

// Execute given the code decodes what has begun as form data at once, into
// a descriptor or a sink that can be cut back, while the rest is looked at
// for ESC $ B; where one shows up, the kind is detected again and what was
// written is replaced. An ESC $ B behind a Ctrl-Z does not count.
TEST_F(FileAndMemory, FormDataIsDecodedWhileTheRestIsLookedAtForAMailStart)
{
    constexpr std::size_t page = 4096;
    std::string form = "a=%82%A0";
    while (form.size() < 1200 * 1024)  // past the reads in place, into those read ahead
        form += "&b=%82%A0%82%A2+text";
    std::vector<std::pair<std::string, std::string>> cases = {
        {"form data", form},
        {"a late segment", form + "\x1B$B$\"$$\x1B(B\r\n"},
        {"a late empty segment", form + "\x1B$B\x1B(B\r\n"},
        {"a segment behind a Ctrl-Z", form + "\x1A\x1B$B$\"\x1B(B"},
    };
    // ESC $ B at every place near the edges of reads in place (which carry a
    // few bytes over, so the edges move a little) and of those read ahead.
    for (const std::size_t edge : {3 * page, 7 * page})
        for (std::size_t shift = 1; shift <= 12; ++shift)
            cases.emplace_back("ESC $ B near an edge, shift " + std::to_string(shift),
                               form.substr(0, edge - shift) + "\x1B$B$\"\x1B(B" + form.substr(0, 2 * page));
    for (const auto& [name, input] : cases) {
        SCOPED_TRACE(name);
        for (const char* c : {"SJIS", "EUC"}) {
            SCOPED_TRACE(c);
            TDecoder reference;
            std::string expected;
            reference.fromCode = c;
            if (!reference.Execute(input, expected))
                expected.clear();

            TDecoder d;
            prepare(d, input, c);
            d.viewBytes = page;
            const std::string behind = executeAfterText(d, "before ");
            EXPECT_TRUE(behind == "before " + expected)
                << "into a descriptor: " << behind.size() << " bytes, not 7 + " << expected.size();
            TDecoder memoryKind;
            std::string kind, code;
            memoryKind.DetectKindAndCode(input, kind, code);
            EXPECT_EQ(d.lastKind(), kind);

            std::string handed;
            FunctionTarget sink;
            sink.take = [&](const unsigned char* data, std::size_t size, bool) {
                handed.append(reinterpret_cast<const char*>(data), size);
                return true;
            };
            sink.takeBack = [&] {
                handed.clear();
                return true;
            };
            d.Execute(sink);
            EXPECT_TRUE(handed == expected) << "into a sink: " << handed.size() << " bytes, not " << expected.size();
        }
    }
    EXPECT_TRUE(messages.empty());
}

}  // namespace

// Whatever Execute reads (the file, or its bytes in memory) and wherever it
// writes (a string, a descriptor, a target handed buffers that can or cannot
// take them back), it gives the text that Execute writes into toFile, and
// the same verdict: the guesses that these targets allow, right or wrong,
// come out as the settled decoding does.
TEST_F(FileAndMemory, EveryInputGivesTheSameTextIntoEveryTarget)
{
    std::string sevenBit, form;
    while (sevenBit.size() < 1200 * 1024) {  // past the reads in place, into those read ahead
        sevenBit += "Subject: \x1B$B$\"$$\x1B(B plain text\r\n";
        form += "&b=%82%A0%82%A2+text";
    }
    const struct {
        const char* name;
        std::string input;
    } inputs[] = {
        {"a 7-bit mail", sevenBit},
        {"a mail with a late Shift JIS pair", sevenBit + "\x1B$B\x82\xA0\x1B(B\r\n"},
        {"form data", form},
        {"form data with a late segment", form + "\x1B$B$\"$$\x1B(B\r\n"},
        {"form data with a late empty segment, so plain text", form + "\x1B$B\x1B(B\r\n"},
        {"plain text", std::string(300000, ' ') + "\r\n"},
    };
    enum class Into { Memory, Descriptor, RestartingBuffers, Buffers };
    const char* const intoNames[] = {"a string", "a descriptor", "buffers it can take back", "buffers"};
    for (const auto& in : inputs) {
        SCOPED_TRACE(in.name);
        for (const char* code : {"AUTO", "JIS", "SJIS", "EUC"}) {
            SCOPED_TRACE(code);
            TDecoder reference;
            prepare(reference, in.input, code);
            reference.Execute();
            const bool decodes = exists(reference.toFile);
            const std::string expected = decodes ? read(reference.toFile) : "";
            for (const bool fromMemory : {false, true}) {
                for (const Into into : {Into::Memory, Into::Descriptor, Into::RestartingBuffers, Into::Buffers}) {
                    SCOPED_TRACE(std::string(fromMemory ? "from memory into " : "from the file into ") +
                                 intoNames[static_cast<int>(into)]);
                    std::string text;
                    MemoryTarget memory(text);
                    const std::string given = path("given");
                    std::FILE* file = std::fopen(given.c_str(), "wb+");
                    ASSERT_NE(file, nullptr);
                    DescriptorTarget descriptor(::fileno(file));
                    FunctionTarget buffers;
                    buffers.take = [&](const unsigned char* data, std::size_t size, bool) {
                        text.append(reinterpret_cast<const char*>(data), size);
                        return true;
                    };
                    if (into == Into::RestartingBuffers) {
                        buffers.takeBack = [&] {
                            text.clear();
                            return true;
                        };
                    }
                    OutputTarget& target = into == Into::Memory       ? static_cast<OutputTarget&>(memory)
                                           : into == Into::Descriptor ? static_cast<OutputTarget&>(descriptor)
                                                                      : buffers;
                    TDecoder d;
                    prepare(d, in.input, code);
                    const bool decoded = fromMemory ? d.Execute(in.input, target) : d.Execute(target);
                    std::fclose(file);
                    if (into == Into::Descriptor)
                        text = read(given);
                    EXPECT_EQ(decoded, decodes);
                    EXPECT_TRUE(text == expected) << text.size() << " bytes, not " << expected.size();
                    EXPECT_EQ(d.lastKind() + " " + d.lastCode(), reference.lastKind() + " " + reference.lastCode());
                    EXPECT_FALSE(exists(d.toFile)) << "no output file is made";
                }
            }
        }
    }
    EXPECT_TRUE(messages.empty());
}
