// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// The parts of sorafumi-decode on their own: options, masks, the UTF-8
// conversion against the C library's, streams kept once, an input that
// changes while it is read, output files that appear only when whole, the
// progress text.

#include "cli/decode_input.h"
#include "cli/destination.h"
#include "cli/fd_writer.h"
#include "cli/input_source.h"
#include "cli/name_mask.h"
#include "cli/options.h"
#include "cli/output_folder.h"
#include "cli/progress_line.h"
#include "cli/utf8_writer.h"
#include "decoder/tdecoder.h"
#include "platform/text/write_all.h"
#include "support/descriptor_contents.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iconv.h>
#include <iterator>
#include <random>
#include <set>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A file that can't be opened gives an empty string rather than an error, so a comparison with
// expected text fails by itself.
std::string contentsOf(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class TemporaryFolder : public ::testing::Test {
protected:
    // The stream is a temporary, so it is flushed and closed at the end of its statement, before
    // the path is handed back. An existing file of that name is emptied first, which the tests use
    // to restore a file they have changed.
    std::string write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(folder_ / name, std::ios::binary) << bytes;
        return (folder_ / name).string();
    }
    TestFolder testFolder_{"sorafumi-cli-parts"};
    // Initialised from testFolder_, so it must stay declared after it: members are built in the
    // order of their declaration.
    const fs::path& folder_ = testFolder_.path();
};

TEST(CliOptions, ValuesInAnyCaseAndEveryForm)
{
    // The fields after `valid` count only in rows that parse. There, jobs is 0 when no -j was
    // given, and files holds a single "-" when no input was named.
    const struct {
        std::vector<std::string> args;
        bool valid;
        std::string code;
        bool toUtf8;
        unsigned jobs;
        std::vector<std::string> files;
    } cases[] = {
        {{}, true, "auto", false, 0, {"-"}},
        {{"--code", "JIS", "--to", "UTF-8"}, true, "jis", true, 0, {"-"}},
        {{"--code=Sjis", "--to=Utf8", "a"}, true, "sjis", true, 0, {"a"}},
        {{"--to", "SJIS", "-j", "3", "a", "-", "b"}, true, "auto", false, 3, {"a", "-", "b"}},
        {{"-j4", "--", "-x"}, true, "auto", false, 4, {"-x"}},
        {{"--jobs=2"}, true, "auto", false, 2, {"-"}},
        {{"--code", "utf-8"}, false, "", false, 0, {}},
        {{"--to", "euc"}, false, "", false, 0, {}},
        {{"-j", "0"}, false, "", false, 0, {}},
        {{"-j", "2x"}, false, "", false, 0, {}},
        {{"--code"}, false, "", false, 0, {}},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto options = parseOptions(c.args, error);
        // An assertion that fails ends the whole test here, so options is not read when it is
        // empty; rows expected to be refused stop at the check below.
        ASSERT_EQ(options.has_value(), c.valid) << testing::PrintToString(c.args) << error;
        if (!options)
            continue;
        EXPECT_EQ(options->code, c.code);
        EXPECT_EQ(options->toUtf8, c.toUtf8);
        EXPECT_EQ(options->jobs, c.jobs);
        EXPECT_EQ(options->files, c.files);
    }
}

TEST(NameMasks, MatchAsTheWindowsFilters)
{
    // Case is ignored beyond ASCII too (\xC3\xA4 matches \xC3\x84), and "?" takes one character,
    // not one byte, so it covers the two bytes of \xC3\xA4. Brackets and backslashes stand for
    // themselves, and blanks around a pattern are dropped. A mask without patterns, such as ";;",
    // accepts any name that doesn't begin with a dot.
    const struct {
        const char* mask;
        const char* name;
        bool matches;
    } cases[] = {
        {"*.eml", "A.EML", true},          {"*.eml", "a.eml.txt", false},   {"*.eml;*.txt", "x.TxT", true},
        {" *.eml ; *.att ", "b.att", true}, {"?.eml", "ab.eml", false},      {"?.eml", "\xC3\xA4.eml", true},
        {"*.*", "README", true},           {"", "anything", true},          {";;", "anything", true},
        {"[ab].eml", "a.eml", false},      {"[ab].eml", "[ab].EML", true},  {"a\\b", "a\\b", true},
        {"\xC3\xA4*", "\xC3\x84x", true},  {"*.eml", "\xFF\xFE.EML", true}, {"*.txt", "\xFF.eml", false},
        // A name that begins with a dot only for a pattern that begins with one.
        {"*.*", ".profile", false},        {"*", ".profile", false},        {"", ".profile", false},
        {"*.eml", ".a.eml", false},        {"?a.eml", ".a.eml", false},     {".*", ".profile", true},
        {"*.eml;.P*", ".profile", true},   {".*", "a.profile", false},      {"*.*", "a.", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NameMask(c.mask).matches(c.name), c.matches) << c.mask << " / " << c.name;
}

// What the C library's CP932 converter gives, skipping a byte it refuses as U+FFFD.
std::string throughIconv(const std::string& bytes)
{
    iconv_t cd = iconv_open("UTF-8", "CP932");
    std::string out;
    // iconv wants a pointer to non-const input but does not write through it, so the cast leaves
    // the caller's string as it was.
    char* in = const_cast<char*>(bytes.data());
    std::size_t left = bytes.size();
    // iconv moves `in` forward and lowers `left` even when it returns an error, so each pass goes
    // on where the last one stopped.
    while (left > 0) {
        char buffer[4096];
        char* o = buffer;
        std::size_t room = sizeof buffer;
        const std::size_t r = iconv(cd, &in, &left, &o, &room);
        // `room` is what is still free, so the difference is what was written. It is appended
        // before the error is looked at, since text converted ahead of a refused byte is good.
        out.append(buffer, sizeof buffer - room);
        // E2BIG means the buffer is full, and the next pass simply starts with a fresh one. Any
        // other error costs one byte: a lone 0x81 at the end fails as incomplete, becomes one
        // U+FFFD, and brings left from 1 to 0.
        if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
            out += "\xEF\xBF\xBD";
            ++in;
            --left;
        }
    }
    iconv_close(cd);
    return out;
}

class Utf8Conversion : public TemporaryFolder {};

TEST_F(Utf8Conversion, GivesWhatTheCLibrarysCodePage932GivesWhereverTheWritesSplit)
{
    // The fixed seed gives the same bytes on every run with the same library, so a mismatch can be
    // repeated.
    std::mt19937 random(11);
    std::uniform_int_distribution<int> anyByte(0, 255);
    std::string bytes;
    for (int i = 0; i < 300000; ++i)
        bytes += static_cast<char>(anyByte(random));
    // With the last byte's partner missing, what becomes of it is settled in finish() and not in a
    // write.
    bytes += "ascii only for a while, then \x82\xA0\x88\x9F\xED\x40\xFA\x40\xF0\x40\x81";  // ends on a lead byte
    const std::string expected = throughIconv(bytes);
    // A step of 1 parts both bytes of every pair, and 7 moves the split through the data. With
    // 300040 bytes, a step of 65536 makes four full writes and one of 37896, and the last step is
    // a single write.
    for (std::size_t step : {std::size_t{1}, std::size_t{2}, std::size_t{7}, std::size_t{65536}, bytes.size()}) {
        // O_TMPFILE makes a file without a name, which is gone once closed. It is open for reading
        // as well, so the result can be read back through the same descriptor.
        const int fd = ::open(folder_.c_str(), O_TMPFILE | O_RDWR, 0600);
        ASSERT_GE(fd, 0);
        {
            FdWriter out(fd);
            Utf8Writer utf8(out);
            for (std::size_t at = 0; at < bytes.size(); at += step)
                utf8.write(bytes.data() + at, std::min(step, bytes.size() - at));
            // finish() must come before the flush, as what it adds goes through `out`, too.
            utf8.finish();
            ASSERT_TRUE(out.flush());
        }
        // Comparing inside EXPECT_TRUE keeps a failure from printing both strings of several
        // hundred thousand bytes.
        EXPECT_TRUE(descriptorContents(fd) == expected) << "writes of " << step << " bytes";
        ::close(fd);
    }
}

class Inputs : public TemporaryFolder {};

TEST_F(Inputs, AStreamIsKeptOnceAndReadFromTheCopy)
{
    // An empty stream, a small one, and one larger than kInMemory, so that both sides of that
    // limit are covered.
    for (std::size_t size : {std::size_t{0}, std::size_t{1000}, InputSource::kInMemory + 12345}) {
        std::string bytes(size, 'q');
        // Marks every 4093rd byte with the low eight bits of its position, 0xFD at 4093 and 0xFA
        // at 8186, so that blocks lost, repeated or swapped in a long stream show up among the
        // equal letters.
        for (std::size_t i = 0; i < size; i += 4093)
            bytes[i] = static_cast<char>(i);
        int ends[2];
        ASSERT_EQ(::pipe(ends), 0);
        // A pipe holds a limited amount, so writing the largest case from this thread would block
        // before anyone reads. Closing the writing end is what tells openStream() that the input
        // is over.
        std::thread writer([&] {
            platform::writeAll(ends[1], bytes.data(), bytes.size());
            ::close(ends[1]);
        });
        InputSource input;
        ASSERT_TRUE(input.openStream(ends[0])) << input.error();
        writer.join();
        ::close(ends[0]);
        EXPECT_EQ(input.size(), size);
        // Both ends of the pipe are closed by now, so these bytes can come only from the copy that
        // was kept.
        std::ifstream copy(input.readPath(), std::ios::binary);
        EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(copy), {}) == bytes) << size;
        EXPECT_TRUE(input.unchanged());
    }
}

TEST_F(Inputs, OpeningFailsWithTheSystemsReason)
{
    // Linux lets a folder be opened for reading, so EISDIR needs more than the result of a plain
    // open.
    const struct {
        std::string path;
        int error;
    } cases[] = {
        {(folder_ / "missing").string(), ENOENT},
        {folder_.string(), EISDIR},
        {(folder_ / "missing" / "below").string(), ENOENT},
    };
    for (const auto& c : cases) {
        InputSource input;
        EXPECT_FALSE(input.open(c.path));
        EXPECT_EQ(input.error(), c.error) << c.path;
        EXPECT_FALSE(input.failedWhileCopying());
    }
}

TEST_F(Inputs, AFileThatShrinksWhileItIsReadFailsAndIsNamed)
{
    // The part up to the blank line takes 14 bytes, so cutting the file to 20 leaves 6 bytes of
    // the body, in the middle of its Japanese text.
    const std::string path = write("m.eml", "Subject: x\r\n\r\n\x1B$B$\"$$\x1B(B\r\n" + std::string(100000, 'y'));
    CliOptions options;
    for (const bool detect : {false, true}) {
        InputSource input;
        // The file is opened at full length and cut afterwards, so the change falls between
        // opening and decoding.
        ASSERT_TRUE(input.open(path));
        ::truncate(path.c_str(), 20);  // as another program might while we read
        TDecoder decoder;
        std::string messages, line;
        const int out = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        const bool ok = detect ? detectInput(decoder, input, "m.eml", line, messages)
                               : decodeInput(decoder, input, "m.eml", options, out, messages);
        ::close(out);
        EXPECT_FALSE(ok);
        EXPECT_EQ(messages, "sorafumi-decode: [m.eml] システムエラーです。 (the file changed while it was read)\n");
        // Puts back the bytes the truncation took, as the second pass needs the whole file again.
        write("m.eml", "Subject: x\r\n\r\n\x1B$B$\"$$\x1B(B\r\n" + std::string(100000, 'y'));
    }
}

TEST_F(Inputs, PlannedNamesAreNumberedInTheOrderAsked)
{
    // This file makes the first plan take number 1. The second gets 2 although nothing was written
    // in between, because the folder remembers the names it has given out.
    write("a.eml.txt", "exists");
    OutputFolder folder(folder_.string() + "/", false);
    EXPECT_EQ(folder.plan("a.eml"), folder_.string() + "/a.eml.1.txt");
    EXPECT_EQ(folder.plan("a.eml"), folder_.string() + "/a.eml.2.txt");
    EXPECT_EQ(folder.plan("sub/b"), folder_.string() + "/sub/b.txt");
    // With true, a file already there no longer forces a number, but a name given out earlier by
    // this object still does.
    OutputFolder forced(folder_.string(), true);
    EXPECT_EQ(forced.plan("a.eml"), folder_.string() + "/a.eml.txt");
    EXPECT_EQ(forced.plan("a.eml"), folder_.string() + "/a.eml.1.txt") << "never twice in one run";

    FolderFile file;
    std::string link;
    ASSERT_TRUE(file.open(forced, folder_.string() + "/a.eml.txt", 0644, link));
    ASSERT_TRUE(platform::writeAll(file.descriptor(), "new", 3));
    std::string used;
    // `used` goes in as the name wanted and comes back as the name taken. a.eml.txt still exists
    // from the start of the test, so the output ends up under number 1.
    used = folder_.string() + "/a.eml.txt";
    ASSERT_TRUE(file.commit(false, used));
    EXPECT_EQ(used, folder_.string() + "/a.eml.1.txt") << "a name taken meanwhile is not replaced";
}

class OutputFiles : public TemporaryFolder {
protected:
    // The names in the folder and below it, hidden ones too.
    std::set<std::string> names() const
    {
        std::set<std::string> found;
        for (const auto& entry : fs::recursive_directory_iterator(folder_))
            found.insert(fs::relative(entry.path(), folder_).string());
        return found;
    }
};

// However a run ends while an output is being written (here the process
// ends at once, as on a kill), the folder holds what it held before: an
// old file as it was, and no half-written or temporary file.
TEST_F(OutputFiles, AnOutputCutOffLeavesTheFolderAsItWas)
{
    write("out.txt", "old");
    const std::set<std::string> before = names();
    // Each opens its output and gives the descriptor to write to; the output
    // is never committed nor abandoned, as the process ends with it open.
    const struct {
        const char* what;
        std::function<int()> open;
    } outputs[] = {
        {"-o over an old file", [&] {
             // Left undeleted on purpose of the case: a local object would be destroyed when the
             // lambda returns, before anything is written to its descriptor.
             auto* destination = new Destination;
             return destination->open((folder_ / "out.txt").string()) ? destination->descriptor() : -1;
         }},
        {"-o to a new file", [&] {
             auto* destination = new Destination;
             return destination->open((folder_ / "new.txt").string()) ? destination->descriptor() : -1;
         }},
        {"-O in a new folder below", [&] {
             auto* folder = new OutputFolder(folder_.string(), false);
             auto* file = new FolderFile;
             std::string link;
             return file->open(*folder, (folder_ / "sub" / "a.eml.txt").string(), 0644, link) ? file->descriptor()
                                                                                                : -1;
         }},
    };
    for (const auto& output : outputs) {
        // The statement runs in a child process, so the parent sees only the exit status and the
        // folder. _Exit runs no destructors or exit handlers, as in a kill. Status 7 means the
        // partial bytes were written, 1 that opening or writing failed, so a case that never got
        // its output can't pass.
        EXPECT_EXIT(
            {
                const int fd = output.open();
                if (fd < 0 || !platform::writeAll(fd, "partial", 7))
                    std::_Exit(1);
                std::_Exit(7);
            },
            ::testing::ExitedWithCode(7), "")
            << output.what;
        std::set<std::string> after = names();
        // Erasing a name that isn't in the set does nothing, so this suits the outputs that need
        // no new folder.
        after.erase("sub");  // the folder itself may have been made
        EXPECT_EQ(after, before) << output.what;
        EXPECT_EQ(contentsOf(folder_ / "out.txt"), "old") << output.what;
    }
}

// A large file replaced by an output is let go of in the background: the
// output is in its place, no descriptor of the old file stays open here,
// and another name of the old file keeps its bytes.
TEST_F(OutputFiles, ALargeReplacedFileIsLetGoOfWithoutHoldingIt)
{
    const std::string large(17 * 1024 * 1024, 'o');
    for (const bool otherName : {false, true}) {
        // In the second pass out.txt holds "new" from the first, so it is made large again before
        // being replaced.
        const std::string old = write("out.txt", large);
        fs::remove(folder_ / "other.txt");
        if (otherName)
            fs::create_hard_link(old, folder_ / "other.txt");
        Destination destination;
        ASSERT_TRUE(destination.open(old)) << destination.error();
        ASSERT_TRUE(platform::writeAll(destination.descriptor(), "new", 3));
        ASSERT_TRUE(destination.commit()) << destination.error();
        EXPECT_EQ(contentsOf(old), "new");
        if (otherName) {
            // Both names were one file before the commit. Had the output been written into it, or
            // had it been shortened in place, this name would show the change too.
            EXPECT_EQ(contentsOf(folder_ / "other.txt").size(), large.size());
        }
        // Each entry here is a link to what one open descriptor refers to. For a removed file
        // Linux adds a suffix to the old path, so the path is searched for within the target
        // instead of compared whole.
        for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
            // With an error code, a descriptor closed between the listing and this call gives an
            // empty target instead of an exception.
            std::error_code error;
            const std::string target = fs::read_symlink(entry.path(), error).string();
            EXPECT_EQ(target.find((folder_ / "out.txt").string()), std::string::npos)
                << "descriptor " << entry.path().filename() << " still holds " << target;
        }
    }
}

TEST(ProgressText, FilesBytesSpeedAndTimeLeft)
{
    // No time has passed and no file is done, so the speed is shown as 0.0 and no time left is
    // given.
    EXPECT_EQ(ProgressLine::text(0, 10, 0, 0.0), "sorafumi-decode: 0/10 files, 0.0 MiB, 0.0 MiB/s");
    // 10 MiB in 2 seconds is 5.0 MiB/s. The time left follows from the files: 5 took 2 seconds, so
    // the other 5 need 2 more.
    EXPECT_EQ(ProgressLine::text(5, 10, 10 * 1048576, 2.0), "sorafumi-decode: 5/10 files, 10.0 MiB, 5.0 MiB/s, 0:02 left");
    // One file a second with 3600 to go makes 3600 seconds, which is where the hours appear.
    EXPECT_EQ(ProgressLine::text(1, 3601, 1048576, 1.0), "sorafumi-decode: 1/3601 files, 1.0 MiB, 1.0 MiB/s, 1:00:00 left");
    // With every file done, the time left is dropped from the text.
    EXPECT_EQ(ProgressLine::text(4, 4, 0, 1.0), "sorafumi-decode: 4/4 files, 0.0 MiB, 0.0 MiB/s");
}

}  // namespace
