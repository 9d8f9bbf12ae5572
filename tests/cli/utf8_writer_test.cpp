// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// Utf8Writer's fast forms against its look-up of one character at a time
// (the scalar level), at each SIMD level: the same bytes for the edges of
// the 64-byte blocks (a run of lead-range bytes of either parity, a lead
// byte last in a block, a pair without a character, bytes without one),
// wherever a block begins and wherever the writes split, and for random
// text.

#include "cli/fd_writer.h"
#include "cli/utf8_writer.h"
#include "support/block_edges.h"
#include "support/descriptor_contents.h"
#include "support/simd_levels.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// `bytes` through a Utf8Writer at `level`, in writes of `step` bytes.
std::string converted(SimdLevel level, const std::string& bytes, std::size_t step)
{
    setSimdLevel(level);
    const int fd = ::memfd_create("utf8", MFD_CLOEXEC);
    EXPECT_GE(fd, 0);
    {
        FdWriter out(fd);
        Utf8Writer utf8(out);
        for (std::size_t at = 0; at < bytes.size(); at += step)
            utf8.write(bytes.data() + at, std::min(step, bytes.size() - at));
        utf8.finish();
        EXPECT_TRUE(out.flush());
    }
    const std::string utf8 = descriptorContents(fd);
    ::close(fd);
    return utf8;
}

class Utf8WriterLevels : public AtSimdLevel {
protected:
    // The test's level gives what the scalar one gives, written whole and
    // in writes of each of `steps` bytes.
    static void expectSameAsScalar(const std::string& bytes, std::initializer_list<std::size_t> steps,
                                   const std::string& what)
    {
        const SimdLevel level = GetParam();
        const std::string expected = converted(SimdLevel::Scalar, bytes, bytes.size() + 1);
        if (converted(level, bytes, bytes.size()) != expected) {
            ADD_FAILURE() << what << " at " << simdLevelName(level) << ", written whole";
            return;
        }
        for (std::size_t step : steps) {
            if (converted(level, bytes, step) != expected) {
                ADD_FAILURE() << what << " at " << simdLevelName(level) << ", writes of " << step;
                return;
            }
        }
    }
};

const BlockEdge kEdges[] = {
    {"a kanji whose trail is in the lead range", "\x88\x9F"},
    {"three lead-range bytes, then ASCII", "\x88\x9F\x88" "A"},
    {"a run of lead-range pairs", "\x88\x9F\x88\x9F\x88\x9F\x88\xE0\xE0\x9F"},
    {"a lone lead byte before a line end", "\x81\r\n"},
    {"a lead byte before a byte without a trail", "\x82\x20\x82\x7F"},
    {"a pair without a character", "\x85\x40\xEB\x40"},
    {"bytes without a character", "\x80\xA0\xFD\xFE\xFF"},
    {"half-width katakana", "\xA1\xB1\xDF\xA5"},
    {"NEC and IBM rows", "\x87\x40\x87\x9C\xED\x40\xEE\xFC\xFA\x40\xFC\x4B"},
    {"hiragana and katakana", "\x82\xA0\x82\xF1\x83\x40\x83\x96"},
    {"a two-byte UTF-8 character", "\x81\x98\x81\x7E"},
};

// Each edge at every place of a block, between ASCII or between kanji, so
// that it straddles a block's end once and its lead byte is last in a block.
TEST_P(Utf8WriterLevels, GiveTheSameBytesAtEveryEdgeWhereverABlockBegins)
{
    forEachEdgePlace(kEdges, 66, [](const std::string& bytes, const std::string& what) {
        expectSameAsScalar(bytes, {1, 63, 64, 65}, what);
    });
}

// A character split between two writes at every offset of a block.
TEST_P(Utf8WriterLevels, JoinACharacterSplitAtEveryOffset)
{
    std::string bytes;
    for (int i = 0; i < 100; ++i)
        bytes += i % 7 == 0 ? std::string("x") : std::string("\x93\xFA");
    for (std::size_t step = 1; step <= 130; ++step)
        expectSameAsScalar(bytes, {step}, "writes of " + std::to_string(step));
}

TEST_P(Utf8WriterLevels, GiveTheSameBytesForWholeBlocksOfOneKind)
{
    expectSameAsScalar(std::string(1000, 'q'), {1000, 64, 7}, "ASCII only");
    std::string kanji;
    while (kanji.size() < 1000)
        kanji += "\x8A\xBF\x8E\x9A";
    expectSameAsScalar(kanji, {1000, 64, 7}, "kanji only");
    expectSameAsScalar(std::string(1000, '\x81'), {1000, 64, 7}, "one lead byte over and over");
    expectSameAsScalar(std::string(1000, '\xFF'), {1000, 64, 7}, "a byte without a character");
}

// Random bytes, and random text of the kinds of character above (where
// the blocks are seldom left for a pair without a character).
TEST_P(Utf8WriterLevels, GiveTheSameBytesForRandomText)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> anyByte(0, 255);
    std::string bytes;
    for (int i = 0; i < 200000; ++i)
        bytes += static_cast<char>(anyByte(random));
    expectSameAsScalar(bytes, {bytes.size(), 65536, 4093, 3}, "random bytes");

    std::string text;
    std::uniform_int_distribution<std::size_t> anyEdge(0, std::size(kEdges) - 1);
    std::uniform_int_distribution<int> kind(0, 3);
    while (text.size() < 200000) {
        switch (kind(random)) {
        case 0: text += kEdges[anyEdge(random)].bytes; break;
        case 1: text += "name=\r\n"; break;
        case 2: text += "\x88\x9F\x8A\xBF\x82\xA0"; break;
        default: text += "\xB1"; break;
        }
    }
    expectSameAsScalar(text, {text.size(), 65536, 4093, 3}, "random text");
}

INSTANTIATE_TEST_SUITE_P(EachSimdLevel, Utf8WriterLevels, everySimdLevel(), simdLevelCaseName);

}  // namespace
