// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// Where the copies of streams and the texts waiting for their turn are
// kept: in memory, in the private folder, in memory again where the folder
// fails, and never beyond their bounds.

#include "cli/decode_input.h"
#include "cli/input_source.h"
#include "cli/options.h"
#include "cli/stream_copy.h"
#include "cli/text_spool.h"
#include "decoder/tdecoder.h"
#include "support/descriptor_contents.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <random>
#include <sys/mman.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The size is also the seed, so a given size yields the same bytes on every run and a failing case
// can be repeated; size 0 gives an empty string.
std::string streamBytes(std::size_t size)
{
    std::string bytes(size, '\0');
    std::mt19937 random(static_cast<unsigned>(size));
    for (char& c : bytes)
        c = static_cast<char>(random());
    return bytes;
}

// Gives -1 where fstat fails. Cast to std::uint64_t, as in the last test here, that becomes the
// largest value there is, so a failed call shows up as a text past its bound and not as an empty
// one.
off_t sizeOf(int fd)
{
    struct stat st {};
    return ::fstat(fd, &st) == 0 ? st.st_size : -1;
}

// Stand-ins for the private folder: a real unnamed file in a test folder,
// its file system's room as the case says.
class Copies : public ::testing::Test {
protected:
    // The two limits handed to StreamCopy. The sizes in the tests are chosen around them: 50 KiB
    // is below both, 800 and 900 KiB lie between them, and 2 MiB is above both.
    static constexpr std::uint64_t kInMemory = 64 * 1024;
    static constexpr std::uint64_t kMemory = 1024 * 1024;

    // O_TMPFILE makes a file without a name, so nothing has to be deleted: it is gone once its
    // last descriptor is closed.
    int folderFile() const { return ::open(folder_.path().c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600); }

    // What one copy came to; `bytes` stays empty when the copy was refused.
    struct Outcome {
        bool copied;
        bool tooLarge;
        bool inFolder;
        std::string bytes;
        int folderFiles;  // how many the copy opened in the folder
    };

    // Copies `size` bytes in pieces of an uneven length.
    Outcome copy(std::size_t size, const std::function<int()>& folder, const std::function<std::uint64_t(int)>& room)
    {
        // Counted by the opener below through a reference, so it has to be declared before the
        // copy that holds the opener.
        int opened = 0;
        StreamCopy copy({[] { return ::memfd_create("test-copy", MFD_CLOEXEC); },
                         [&] {
                             ++opened;
                             return folder();
                         },
                         room, kInMemory, kMemory});
        const std::string bytes = streamBytes(size);
        bool copied = true;
        // A piece of 10007 bytes does not divide the limits, so they are crossed inside a piece:
        // the seventh one runs from 60042 to 70049, over the 65536 of kInMemory. The first append
        // that fails ends the loop.
        for (std::size_t at = 0; copied && at < bytes.size(); at += 10007)
            copied = copy.append(bytes.data() + at, std::min<std::size_t>(10007, bytes.size() - at));
        // The state is read while the copy still has its file, before take() hands the descriptor
        // over to be read and closed here.
        Outcome outcome{copied, copy.tooLarge(), copy.inFolder(), {}, opened};
        if (copied) {
            const int fd = copy.take();
            outcome.bytes = descriptorContents(fd);
            EXPECT_TRUE(outcome.bytes == bytes) << size << " bytes copied as " << outcome.bytes.size();
            ::close(fd);
        } else {
            // A refused copy has to leave a reason behind, not only a false result.
            EXPECT_NE(copy.error(), 0);
        }
        return outcome;
    }

    TestFolder folder_{"sorafumi-spool"};
};

TEST_F(Copies, GoWhereTheyFitAndNoFurther)
{
    const auto plenty = [](int) { return std::uint64_t{1} << 40; };
    const auto none = [](int) { return std::uint64_t{0}; };
    // A file system that holds 600 KiB in all.
    const auto small = [](int fd) { return static_cast<std::uint64_t>(std::max<off_t>(0, 600 * 1024 - sizeOf(fd))); };
    const std::function<int()> inFolder = [this] { return folderFile(); };
    // Fails the way open does, with -1 and errno set.
    const std::function<int()> noFolder = [] {
        errno = EACCES;
        return -1;
    };
    // /dev/full opens without trouble and refuses each write with ENOSPC, so here the folder fails
    // at the first bytes and not at the opening.
    const std::function<int()> full = [] { return ::open("/dev/full", O_RDWR | O_CLOEXEC); };
    // The sizes decide which way out is left. With `small`, 900 KiB passes the 600 KiB of the file
    // system but fits the 1 MiB of kMemory, so the copy must end whole in memory; 2 MiB fits
    // neither and must be refused.
    const struct {
        const char* name;
        std::size_t size;
        std::function<int()> folder;
        std::function<std::uint64_t(int)> room;
        bool copied;
        bool inFolder;
    } cases[] = {
        {"short: memory", 50 * 1024, inFolder, plenty, true, false},
        {"empty", 0, inFolder, plenty, true, false},
        {"long: the folder", 2 * kMemory, inFolder, plenty, true, true},
        {"no folder: memory", 800 * 1024, noFolder, plenty, true, false},
        {"no folder, too long for memory", 2 * kMemory, noFolder, plenty, false, false},
        {"the folder refuses the first bytes", 800 * 1024, full, plenty, true, false},
        {"no room in the folder", 800 * 1024, inFolder, none, true, false},
        {"no room in the folder, too long for memory", 2 * kMemory, inFolder, none, false, false},
        {"the folder's room runs out: memory", 900 * 1024, inFolder, small, true, false},
        {"the folder's room runs out, too long for memory", 2 * kMemory, inFolder, small, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome r = copy(c.size, c.folder, c.room);
        EXPECT_EQ(r.copied, c.copied);
        // Size is the one reason for refusal in this table, so tooLarge is expected exactly where
        // the copy fails, even if the folder failed first.
        EXPECT_EQ(r.tooLarge, !c.copied);
        EXPECT_EQ(r.inFolder, c.inFolder);
        EXPECT_LE(r.folderFiles, 1) << "a folder that failed once is not asked again";
    }
}

// The folder's disk fills up while the copy goes on there (the room it
// reported was not there after all): the copy goes on in memory, whole.
TEST_F(Copies, AFolderWhoseDiskFillsGivesWayToMemory)
{
    const fs::path small = folder_.path() / "small";
    fs::create_directory(small);
    // Mounting needs privileges that an ordinary run lacks, hence a skip and not a failure.
    if (::mount("tmpfs", small.c_str(), "tmpfs", 0, "size=512k") != 0)
        GTEST_SKIP() << "no tmpfs could be mounted here (needs root)";
    const auto plenty = [](int) { return std::uint64_t{1} << 40; };
    const std::function<int()> onSmall = [&] { return ::open(small.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600); };
    // `plenty` promises 1 TiB while the file system holds 512 KiB, so the lack of room shows only
    // when a write fails. Of the two sizes, 900 KiB still fits kMemory and 2 MiB does not. Both
    // copies run before the checks, so the mount is taken down first.
    const Outcome fits = copy(900 * 1024, onSmall, plenty);
    const Outcome tooLong = copy(2 * kMemory, onSmall, plenty);
    ::umount(small.c_str());
    EXPECT_TRUE(fits.copied);
    EXPECT_FALSE(fits.inFolder);
    EXPECT_FALSE(tooLong.copied);
    EXPECT_TRUE(tooLong.tooLarge);
}

TEST(RoomLeft, KeepsAMarginFree)
{
    const int fd = ::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct statvfs st {};
    ASSERT_EQ(::fstatvfs(fd, &st), 0);
    // f_bavail is what unprivileged users may still fill, counted in units of f_frsize.
    const std::uint64_t free = std::uint64_t{st.f_bavail} * st.f_frsize;
    // The margin is added on the left, not taken from the right, because the numbers are unsigned
    // and would wrap on a nearly full disk. With 1 GiB free the room may be 768 MiB at most; with
    // 100 MiB free the right side is 256 MiB, so the room must be 0.
    EXPECT_LE(roomLeftOn(fd) + 256 * 1024 * 1024, std::max<std::uint64_t>(free, 256 * 1024 * 1024));
    ::close(fd);
    // A descriptor that cannot be asked counts as having no room.
    EXPECT_EQ(roomLeftOn(-1), 0u);
}

// A stream whose first bytes settle its decoding is read no further than
// they; one that they do not settle is copied whole.
TEST(StreamPrefix, IsReadOnlyAsFarAsTheTestAsks)
{
    const std::string bytes = streamBytes(3 * InputSource::kInMemory);
    // The last two values stand on either side of the limit: a prefix can grow to kInMemory, so
    // the first of them is still met, while one byte more is never reached and forces the whole
    // copy.
    for (const std::size_t settleAt : {std::size_t{1}, std::size_t{100000}, std::size_t{InputSource::kInMemory},
                                       std::size_t{InputSource::kInMemory + 1}}) {
        SCOPED_TRACE(settleAt);
        int ends[2];
        ASSERT_EQ(::pipe(ends), 0);
        ASSERT_GE(::fcntl(ends[1], F_SETPIPE_SZ, 1024 * 1024), 0);
        // A write blocks while the pipe is full, so the stream is fed from a second thread.
        // Closing the write end there is what gives the reader its end of input.
        std::thread writer([&] {
            for (std::size_t at = 0; at < bytes.size();) {
                const ssize_t n = ::write(ends[1], bytes.data() + at, std::min<std::size_t>(65536, bytes.size() - at));
                if (n <= 0)
                    break;
                at += static_cast<std::size_t>(n);
            }
            ::close(ends[1]);
        });
        // Keeps the length of the last prefix the test was asked about, to be compared with what
        // the source holds afterwards.
        std::size_t asked = 0;
        InputSource input;
        ASSERT_TRUE(input.openStream(ends[0], [&](std::string_view prefix) {
            EXPECT_TRUE(prefix == std::string_view(bytes).substr(0, prefix.size()));
            asked = prefix.size();
            return prefix.size() >= settleAt;
        }));
        const bool settles = settleAt <= InputSource::kInMemory;
        EXPECT_EQ(input.readsOnce(), settles);
        if (settles) {
            EXPECT_GE(input.prefix().size(), settleAt);
            EXPECT_EQ(input.prefix().size(), asked);
            // Reads the pipe to its end: prefix and remainder must join without a byte lost or
            // repeated.
            std::string rest = descriptorContents(input.streamDescriptor());
            EXPECT_TRUE(std::string(input.prefix()) + rest == bytes) << "the rest is still in the stream";
        } else {
            EXPECT_EQ(asked, InputSource::kInMemory) << "asked about all that memory holds, at the end";
            EXPECT_TRUE(descriptorContents(input.descriptor()) == bytes);
        }
        // The thread can finish because the pipe has been drained on both paths, by the read of
        // the rest or by the full copy.
        writer.join();
        ::close(ends[0]);
    }
}

TEST(TextSpoolMemory, HoldsNoMoreThanItsBound)
{
    // The spools are counted by what they ask for: a and b take 200 of the 250, so a third 100 is
    // refused although nothing has been written yet.
    TextSpools spools(250);
    TextSpools::Spool a = spools.inMemory(100), b = spools.inMemory(100);
    ASSERT_GE(a.fd, 0);
    ASSERT_GE(b.fd, 0);
    EXPECT_LT(spools.inMemory(100).fd, 0) << "300 bytes would pass the bound";
    ASSERT_EQ(::write(a.fd, "0123456789", 10), 10);
    // Settling brings a's share down from 100 to 10. With b that makes 110, so c fits at 210 and
    // one more at 310 does not.
    spools.settle(a);  // it holds 10 of its 100
    TextSpools::Spool c = spools.inMemory(100);
    EXPECT_GE(c.fd, 0);
    EXPECT_LT(spools.inMemory(100).fd, 0);
    spools.release(b);
    spools.release(c);
    // Only a's 10 bytes are still counted, so 240 more come to exactly 250: the bound itself is
    // allowed.
    TextSpools::Spool d = spools.inMemory(240);
    EXPECT_GE(d.fd, 0) << "what the others held is given back";
    spools.release(a);
    spools.release(d);
    // Nothing is held any more, so this one is refused for its own size alone.
    EXPECT_LT(spools.inMemory(251).fd, 0);

    EXPECT_GE(spools.inFolder().fd, 0);
    spools.folderFailed();
    EXPECT_LT(spools.inFolder().fd, 0) << "a folder that failed is passed over";
}

// The memory bound of the texts waiting for their turn counts on this: no
// text is larger than textBound of its input, whatever the input's bytes.
TEST(TextSpoolMemory, NoTextIsLargerThanTheBoundOfItsInput)
{
    const char* pieces[] = {"\x1B$B", "\x1B(B", "\x1B(J", "\x1B(I", "$\"", "=\r\n", "%82%A0", "%B1", "\x82\xA0",
                            "\xA4\xA2", "\x8E\xB1", "\xB1", "\xFF", "\x80", "a", "\n", "\r", "+", "%", "=", "\x1A"};
    std::mt19937 random(11);
    std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1);
    std::uniform_int_distribution<int> count(0, 40);
    TDecoder decoder;
    std::uint64_t largest = 0;
    // Each piece alone, many times over (the largest growth), then pieces at random.
    for (std::size_t round = 0; round < std::size(pieces) * 2 + 1500; ++round) {
        std::string input;
        // Two rounds for each piece: round / 2 picks it, and the odd round puts an escape sequence
        // before each of the 50 repeats. Round 9, for example, repeats "\x1B$B$\"" and gives 250
        // bytes.
        if (round < std::size(pieces) * 2) {
            for (int n = 0; n < 50; ++n)
                input += std::string(round % 2 ? "\x1B$B" : "") + pieces[round / 2];
        } else {
            // The count may be 0, so the bound is also tried on an empty input.
            for (int n = count(random); n > 0; --n)
                input += pieces[piece(random)];
        }
        // Each input goes through eight settings, and the one decoder is used again for all of
        // them, without being made anew between texts.
        for (const char* code : {"auto", "sjis", "euc", "jis"}) {
            for (const bool utf8 : {false, true}) {
                CliOptions options;
                options.code = code;
                options.toUtf8 = utf8;
                std::size_t at = 0;
                InputSource source;
                // Hands out the input in whatever sizes are asked for and returns 0 once it is
                // used up, which marks the end. It refers to `at` and `input`, so both must
                // outlive the decoding.
                ASSERT_TRUE(source.openReader([&](char* buffer, std::size_t size) {
                    const std::size_t n = std::min(size, input.size() - at);
                    std::copy_n(input.data() + at, n, buffer);
                    at += n;
                    return static_cast<ssize_t>(n);
                }));
                const int out = ::memfd_create("test-text", MFD_CLOEXEC);
                std::string messages;
                decodeInput(decoder, source, "input", options, out, messages);
                const auto size = static_cast<std::uint64_t>(sizeOf(out));
                ::close(out);
                largest = std::max(largest, size);
                ASSERT_LE(size, TextSpools::textBound(input.size(), utf8))
                    << code << (utf8 ? " to UTF-8" : "") << ", input of " << input.size() << " bytes";
            }
        }
    }
    // Guards against an empty success: if no text were ever written, each size would be 0 and pass
    // the bound.
    EXPECT_GT(largest, 0u);
}

}  // namespace
