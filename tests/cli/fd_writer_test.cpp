// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// FdWriter on a long output, where the writing goes on a thread of its own
// after a few buffers: the bytes in order through writes and reservations
// of every size, also where the output begins inside a unit of the file and
// one writer follows another, the file's place and cutting back in the
// middle, and the first failure kept, before the thread and on it.

#include "cli/fd_writer.h"
#include "platform/text/write_all.h"
#include "support/descriptor_contents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/mman.h>
#include <thread>
#include <unistd.h>

namespace {

// Pieces of random sizes up to `largest`, half of them written in place.
void writePieces(FdWriter& out, std::string& expected, std::size_t total, std::size_t largest, std::mt19937& random)
{
    std::uniform_int_distribution<std::size_t> size(1, largest);
    std::uniform_int_distribution<int> byte(0, 255);
    const std::size_t end = expected.size() + total;
    while (expected.size() < end) {
        std::string piece(size(random), '\0');
        for (char& c : piece)
            c = static_cast<char>(byte(random));
        if (piece.size() <= FdWriter::kLargestReserve && random() % 2) {
            char* at = out.reserve(piece.size());
            std::copy(piece.begin(), piece.end(), at);
            out.commit(at + piece.size());
        } else {
            out.write(piece.data(), piece.size());
        }
        expected += piece;
    }
}

TEST(FdWriters, WriteALongOutputInOrderWhateverThePieces)
{
    std::mt19937 random(3);
    for (std::size_t largest : {std::size_t{100}, std::size_t{70000}, FdWriter::kCapacity + 1000}) {
        const int fd = ::memfd_create("out", MFD_CLOEXEC);
        ASSERT_GE(fd, 0);
        std::string expected;
        FdWriter out(fd);
        writePieces(out, expected, 8 * FdWriter::kCapacity, largest, random);
        ASSERT_TRUE(out.flush());
        EXPECT_TRUE(descriptorContents(fd) == expected) << "pieces up to " << largest << " bytes";
        ::close(fd);
    }
}

// As the inputs of one run follow each other on standard output: each
// writer begins where the one before left the file, mostly inside a unit.
TEST(FdWriters, FollowEachOtherFromAnyPlaceOfTheFile)
{
    std::mt19937 random(7);
    const int fd = ::memfd_create("out", MFD_CLOEXEC);
    ASSERT_GE(fd, 0);
    std::string expected(1000, 'p');
    ASSERT_TRUE(platform::writeAll(fd, expected.data(), expected.size()));
    for (const std::size_t total : {std::size_t{3} * FdWriter::kUnit + 12345, std::size_t{77}, 5 * FdWriter::kUnit}) {
        FdWriter out(fd);
        writePieces(out, expected, total, 70000, random);
        ASSERT_TRUE(out.flush());
        EXPECT_EQ(out.regularFileOffset(), static_cast<off_t>(expected.size()));
    }
    EXPECT_TRUE(descriptorContents(fd) == expected);
    ::close(fd);
}

TEST(FdWriters, KnowTheirPlaceAndCutBackInTheMiddleOfALongOutput)
{
    std::mt19937 random(5);
    const int fd = ::memfd_create("out", MFD_CLOEXEC);
    ASSERT_GE(fd, 0);
    std::string expected;
    FdWriter out(fd);
    writePieces(out, expected, 5 * FdWriter::kCapacity, 70000, random);
    const off_t middle = out.regularFileOffset();
    EXPECT_EQ(middle, static_cast<off_t>(expected.size()));
    std::string dropped;
    writePieces(out, dropped, 5 * FdWriter::kCapacity, 70000, random);
    ASSERT_TRUE(out.truncateTo(middle));
    writePieces(out, expected, 5 * FdWriter::kCapacity, 70000, random);
    ASSERT_TRUE(out.flush());
    EXPECT_TRUE(descriptorContents(fd) == expected);
    ::close(fd);
}

TEST(FdWriters, KeepTheFirstFailureOfAShortOrLongOutput)
{
    std::mt19937 random(9);
    for (std::size_t total : {std::size_t{1000}, 6 * FdWriter::kCapacity}) {
        const int fd = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        std::string written;
        FdWriter out(fd);
        writePieces(out, written, total, 70000, random);
        EXPECT_FALSE(out.flush()) << total << " bytes";
        EXPECT_EQ(out.error(), ENOSPC) << total << " bytes";
        ::close(fd);
    }
}

// A reader that goes away once the writing is on the thread.
TEST(FdWriters, KeepAFailureOfTheirThread)
{
    const auto oldHandler = std::signal(SIGPIPE, SIG_IGN);
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    std::thread reader([&] {
        std::string bytes(65536, '\0');
        for (std::size_t left = (FdWriter::kBuffersBeforeThread + 2) * FdWriter::kCapacity; left > 0;) {
            const ssize_t n = ::read(ends[0], bytes.data(), std::min(left, bytes.size()));
            if (n <= 0)
                break;
            left -= static_cast<std::size_t>(n);
        }
        ::close(ends[0]);
    });
    std::mt19937 random(13);
    std::string written;
    {
        FdWriter out(ends[1]);
        writePieces(out, written, 12 * FdWriter::kCapacity, 70000, random);
        EXPECT_FALSE(out.flush());
        EXPECT_EQ(out.error(), EPIPE);
    }
    reader.join();
    ::close(ends[1]);
    std::signal(SIGPIPE, oldHandler);
}

}  // namespace
