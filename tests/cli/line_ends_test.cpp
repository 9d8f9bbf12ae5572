// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// CR LF turned into LF as the output is written, in Shift JIS as decoded
// (LfWriter) and in the pass that turns it into UTF-8 (Utf8Writer): only a
// CR that an LF follows goes, wherever the 64-byte blocks begin, wherever
// the writes split, at every SIMD level.

#include "cli/fd_writer.h"
#include "cli/line_ends.h"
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

// The rule, one byte at a time.
std::string withoutCrBeforeLf(const std::string& bytes)
{
    std::string kept;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n'))
            kept += bytes[i];
    return kept;
}

enum class Writer { Lf, Utf8, Utf8Lf };

// `bytes` through the writer at `level`, in writes of `step` bytes.
std::string written(Writer kind, SimdLevel level, const std::string& bytes, std::size_t step)
{
    setSimdLevel(level);
    const int fd = ::memfd_create("line-ends", MFD_CLOEXEC);
    EXPECT_GE(fd, 0);
    {
        FdWriter out(fd);
        LfWriter lf(out);
        Utf8Writer utf8(out, kind == Writer::Utf8Lf);
        for (std::size_t at = 0; at < bytes.size(); at += step) {
            const std::size_t size = std::min(step, bytes.size() - at);
            if (kind == Writer::Lf)
                lf.write(bytes.data() + at, size);
            else
                utf8.write(bytes.data() + at, size);
        }
        lf.finish();
        utf8.finish();
        EXPECT_TRUE(out.flush());
    }
    const std::string contents = descriptorContents(fd);
    ::close(fd);
    return contents;
}

class LineEnds : public ::testing::Test {
protected:
    void TearDown() override { setSimdLevel(defaultSimdLevel()); }
};

class LineEndsAtLevel : public AtSimdLevel {
protected:
    // The test's level, written whole and in writes of each of `steps`
    // bytes, gives the rule's bytes: of the text itself (LfWriter), of its
    // UTF-8 with CR LF (Utf8Writer with LF line ends).
    static void expectTheRule(const std::string& bytes, std::initializer_list<std::size_t> steps,
                              const std::string& what)
    {
        const SimdLevel level = GetParam();
        const std::string lf = withoutCrBeforeLf(bytes);
        const std::string utf8Lf = withoutCrBeforeLf(written(Writer::Utf8, SimdLevel::Scalar, bytes, bytes.size() + 1));
        for (std::size_t step : steps) {
            const std::size_t size = step == 0 ? bytes.size() + 1 : step;
            if (written(Writer::Lf, level, bytes, size) != lf) {
                ADD_FAILURE() << what << ": LfWriter at " << simdLevelName(level) << ", writes of " << step;
                return;
            }
            if (written(Writer::Utf8Lf, level, bytes, size) != utf8Lf) {
                ADD_FAILURE() << what << ": Utf8Writer at " << simdLevelName(level) << ", writes of " << step;
                return;
            }
        }
    }
};

TEST_F(LineEnds, OnlyACrBeforeAnLfGoes)
{
    const struct {
        const char* bytes;
        const char* lf;
    } cases[] = {
        {"a\r\nb\r\n", "a\nb\n"},
        {"a\rb\nc", "a\rb\nc"},
        {"\r\r\n", "\r\n"},
        {"\n\r", "\n\r"},
        {"\r\n\r\n", "\n\n"},
        {"a\r", "a\r"},
        {"\x82\xA0\r\n\x82\xA2", "\x82\xA0\n\x82\xA2"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(written(Writer::Lf, availableSimdLevels().back(), c.bytes, 100), c.lf) << c.bytes;
        for (std::size_t step = 1; step < 4; ++step)
            EXPECT_EQ(written(Writer::Lf, SimdLevel::Scalar, c.bytes, step), c.lf) << c.bytes << ", writes of " << step;
    }
    EXPECT_EQ(written(Writer::Utf8Lf, SimdLevel::Scalar, "\x82\xA0\r\n\r\x81\r\n", 100), "あ\n\r\xEF\xBF\xBD\n");
}

const BlockEdge kEdges[] = {
    {"CR LF", "\r\n"},
    {"a CR on its own", "\r"},
    {"an LF on its own", "\n"},
    {"CR CR LF", "\r\r\n"},
    {"LF CR", "\n\r"},
    {"a lead byte before CR LF", "\x81\r\n"},
    {"a kanji before CR LF", "\x8A\xBF\r\n"},
    {"CR LF before a kanji whose trail is in the lead range", "\r\n\x88\x9F"},
    {"CR LF between lead-range pairs", "\x88\x9F\r\n\x88\xE0"},
};

// Each edge at every place of a block, between ASCII or between kanji, so
// that its CR is last in a block once and its LF first in the next.
TEST_P(LineEndsAtLevel, FollowTheRuleAtEveryEdgeWhereverABlockBegins)
{
    forEachEdgePlace(kEdges, 132, [](const std::string& bytes, const std::string& what) {
        expectTheRule(bytes, {0, 1, 64, 65}, what);
    });
}

TEST_P(LineEndsAtLevel, FollowTheRuleForACrLfSplitAtEveryOffset)
{
    std::string bytes;
    for (int i = 0; i < 100; ++i)
        bytes += i % 5 == 0 ? std::string("x\r\n") : std::string("\x93\xFA");
    for (std::size_t step = 1; step <= 130; ++step)
        expectTheRule(bytes, {step}, "writes of " + std::to_string(step));
}

// Random text of lines with every kind of line end, longer than a piece
// of either writer.
TEST_P(LineEndsAtLevel, FollowTheRuleForRandomText)
{
    std::mt19937 random(5);
    std::uniform_int_distribution<int> kind(0, 7);
    std::string text;
    while (text.size() < 400000) {
        switch (kind(random)) {
        case 0: text += "\r\n"; break;
        case 1: text += "\r"; break;
        case 2: text += "\n"; break;
        case 3: text += "\x88\x9F\x8A\xBF"; break;
        case 4: text += "\x81"; break;
        default: text += "name=value&"; break;
        }
    }
    expectTheRule(text, {0, 65536, 4093, 3}, "random text");
}

INSTANTIATE_TEST_SUITE_P(EachSimdLevel, LineEndsAtLevel, everySimdLevel(), simdLevelCaseName);

}  // namespace
