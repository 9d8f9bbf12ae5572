// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// Content kind and code of a file.

#include "decoder_fixture.h"

#include "reference_model.h"

#include <gtest/gtest.h>

#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

// Writes small files, lets DetectKindAndCode judge them and checks the kind and code it reports.
// The table also runs each input through a reference model, so decoder and model are held to the
// same expectations. The later tests cover a segment whose end is missed, paths that cannot be
// read, and when a remembered verdict may stand in for reading the file again. That last part
// depends on file size and modification time, which the tests set on purpose.
const std::string ESC = "\x1B";
const std::string openJIS = ESC + "$B";
const std::string closeJIS = ESC + "(B";

struct Case {
    const char* name;
    std::string file;
    const char* kind;
    const char* code;
};

class Detection : public DecoderFixture {};

TEST_F(Detection, Table)
{
    // The code follows from which pair rules accept the bytes: A4 A2 is a pair in EUC-JP but not
    // in Shift JIS, while E0 A1 is one in both and so needs the tie rule.
    const Case cases[] = {
        {"empty file", "", "NOURL", "JIS"},
        {"two ASCII bytes: one JIS pair in the second pass", "ab", "FORM", "JIS"},
        {"blanks and line ends only", "  \r\n \r\n\t ", "NOURL", "JIS"},
        {"an empty segment", openJIS + closeJIS, "NOURL", "JIS"},
        {"one JIS pair", openJIS + "$\"" + closeJIS, "MAIL", "JIS"},
        {"the last pair needs a third byte after it", openJIS + "$\"", "NOURL", "JIS"},
        {"escaped Shift JIS", "%82%A0", "FORM", "SJIS"},
        {"escaped EUC-JP", "%A4%A2", "FORM", "EUC"},
        {"a pair both codes accept: the tie goes to SJIS", "%E0%A1", "FORM", "SJIS"},
        {"raw Shift JIS", bytes({0x82, 0xA0, 0x82, 0xA2}), "FORM", "SJIS"},
        {"ESC $ @ opens no segment", ESC + "$@$\"" + closeJIS, "FORM", "JIS"},
        {"Ctrl-Z ends the input", "\x1A%82%A0", "NOURL", "JIS"},
        {"Ctrl-Z inside a segment", openJIS + "$\"$$\x1A" + bytes({0x82, 0xA0, 0x82, 0xA0}) + closeJIS, "MAIL", "JIS"},
        {"a soft line break inside a segment is skipped", openJIS + "=\r\n$\"" + closeJIS, "MAIL", "JIS"},
        {"EUC pairs in a segment", openJIS + bytes({0xA4, 0xA2, 0xA4, 0xA4}) + closeJIS, "MAIL", "EUC"},
        {"a percent sign at the very end", "ab%4", "FORM", "JIS"},
        {"digits of an escape may be anything", "%=\r", "NOURL", "JIS"},
        {"ESC $ B inside a segment is an escape to detection", openJIS + openJIS + closeJIS, "NOURL", "JIS"},
    };
    for (const auto& c : cases) {
        TDecoder d;
        d.fromFile = write("case", c.file);
        // Neither string may keep its old value, even for an empty file.
        std::string kind = "stale", code = "stale";
        d.DetectKindAndCode(kind, code);
        EXPECT_EQ(kind, c.kind) << c.name;
        EXPECT_EQ(code, c.code) << c.name;
        const auto model = reference::detect(c.file);
        EXPECT_EQ(model.kind, c.kind) << "model: " << c.name;
        EXPECT_EQ(model.code, c.code) << "model: " << c.name;
    }
}

TEST_F(Detection, OddSegmentHidesItsClosingEscape)
{
    // One byte before ESC ( B: the escape begins on the second byte of a step,
    // so the segment runs on and the later text is counted as pairs.
    TDecoder d;
    // After the opening escape the bytes are taken as 24 1B, 28 42 and then 82 A0 three times, so
    // ESC is never the first byte of a step.
    d.fromFile = write("odd", openJIS + "$" + closeJIS + bytes({0x82, 0xA0, 0x82, 0xA0, 0x82, 0xA0}) + "xyz");
    std::string kind, code;
    d.DetectKindAndCode(kind, code);
    EXPECT_EQ(kind, "MAIL");
    EXPECT_EQ(code, "SJIS");
}

// A missing file and a folder get the same verdict as an empty file in the table.
TEST_F(Detection, FilesThatCannotBeRead)
{
    TDecoder d;
    std::string kind, code;
    for (const std::string& p : {path("missing"), folder_.string()}) {
        d.fromFile = p;
        d.DetectKindAndCode(kind, code);
        EXPECT_EQ(kind, "NOURL") << p;
        EXPECT_EQ(code, "JIS") << p;
    }
    EXPECT_TRUE(messages.empty());
}

}  // namespace

namespace {

// Sets the access and modification times to a whole second, with zero nanoseconds, so two calls
// with the same value leave exactly equal times.
void setModified(const std::string& path, time_t seconds)
{
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

class DetectionMemory : public DecoderFixture {};

TEST_F(DetectionMemory, AFileIsReadAgainOnceItChanges)
{
    TDecoder d;
    std::string kind, code;
    // The times must lie well in the past, because a file changed just now is read again in any
    // case, as the next test shows.
    const time_t hourAgo = ::time(nullptr) - 3600;
    d.fromFile = write("form", "%82%A0");
    setModified(d.fromFile, hourAgo);
    d.DetectKindAndCode(kind, code);
    EXPECT_EQ(code, "SJIS");

    // Same size, same time: taken for the same file, not read again.
    write("form", "%A4%A2");
    // Writing moved the modification time to the present, so it has to be set back after each
    // write. Both contents are six bytes long, which leaves nothing to tell them apart.
    setModified(d.fromFile, hourAgo);
    d.DetectKindAndCode(kind, code);
    EXPECT_EQ(code, "SJIS");

    // Any change of its time, or of its size, and it is read again.
    setModified(d.fromFile, hourAgo + 1);
    // The content is still that of the second write; the one second added to its time is what
    // brings out EUC.
    d.DetectKindAndCode(kind, code);
    EXPECT_EQ(code, "EUC");
    write("form", "%82%A0ab");
    // The time stays as it was at the last detection, so only the size, now eight bytes instead of
    // six, gives the change away.
    setModified(d.fromFile, hourAgo + 1);
    d.DetectKindAndCode(kind, code);
    EXPECT_EQ(code, "SJIS");
}

TEST_F(DetectionMemory, AFileChangedJustNowIsAlwaysReadAgain)
{
    TDecoder d;
    std::string kind, code;
    for (int round = 0; round < 20; ++round) {  // rewritten faster than the file times tick
        // Both contents have the same size and two rounds may share one file time, so a remembered
        // verdict would show the code of the round before.
        d.fromFile = write("form", round % 2 ? "%A4%A2" : "%82%A0");
        d.DetectKindAndCode(kind, code);
        EXPECT_EQ(code, round % 2 ? "EUC" : "SJIS") << round;
    }
}

}  // namespace
