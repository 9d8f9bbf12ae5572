// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// Whole writes: a write that a signal breaks into goes on, a descriptor
// that takes nothing is an error with its reason, and a positioned write
// leaves the descriptor's offset alone.

#include "platform/text/write_all.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <string>
#include <sys/mman.h>
#include <thread>
#include <unistd.h>

namespace {

std::atomic<int> signalsCaught{0};
void countSignal(int) { ++signalsCaught; }

std::string contents(int fd)
{
    std::string all;
    char buffer[4096];
    ssize_t n;
    while ((n = ::pread(fd, buffer, sizeof buffer, static_cast<off_t>(all.size()))) > 0)
        all.append(buffer, static_cast<std::size_t>(n));
    return all;
}

}  // namespace

// The writer waits on a full pipe while signals without SA_RESTART come in:
// write(2) returns what it wrote so far at the first, and, called again on
// the pipe that is still full, fails with EINTR at the second.
TEST(WriteAll, GoesOnWhereASignalBrokeIn)
{
    struct sigaction action {};
    action.sa_handler = countSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    struct sigaction previous {};
    ASSERT_EQ(::sigaction(SIGUSR1, &action, &previous), 0);
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);

    std::string sent(1024 * 1024, '\0');
    for (std::size_t i = 0; i < sent.size(); ++i)
        sent[i] = static_cast<char>(i * 7 + i / 4096);
    std::atomic<bool> written{false}, done{false};
    std::thread writer([&] {
        written = platform::writeAll(ends[1], sent.data(), sent.size());
        done = true;
        ::close(ends[1]);  // the reader sees the end, whatever was written
    });
    const int before = signalsCaught;
    std::string received;
    char buffer[64 * 1024];
    while (received.size() < sent.size()) {
        // Each time the pipe has filled up: two signals, then a piece read.
        for (int signal = 0; signal < 2 && !done; ++signal) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            ::pthread_kill(writer.native_handle(), SIGUSR1);
        }
        const ssize_t n = ::read(ends[0], buffer, sizeof buffer);
        if (n <= 0 && errno != EINTR)
            break;
        if (n > 0)
            received.append(buffer, static_cast<std::size_t>(n));
    }
    writer.join();
    ::close(ends[0]);
    ::sigaction(SIGUSR1, &previous, nullptr);

    EXPECT_GT(signalsCaught - before, 0);
    EXPECT_TRUE(written);
    EXPECT_TRUE(received == sent) << received.size() << " of " << sent.size() << " bytes";
}

TEST(WriteAll, ADeviceThatIsFullGivesItsError)
{
    const int fd = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    errno = 0;
    EXPECT_FALSE(platform::writeAll(fd, "abc", 3));
    EXPECT_EQ(errno, ENOSPC);
    ::close(fd);
}

TEST(WriteAll, ACallThatMovesNothingIsAnInputOutputError)
{
    errno = 0;
    EXPECT_FALSE(platform::transferAll(5, [](std::size_t, std::size_t) { return ssize_t{0}; }));
    EXPECT_EQ(errno, EIO);
}

TEST(WriteAll, ShortStepsAreTakenUntilAllHasGone)
{
    std::string moved;
    const std::string bytes = "abcdefg";
    EXPECT_TRUE(platform::transferAll(bytes.size(), [&](std::size_t done, std::size_t left) {
        const std::size_t n = std::min<std::size_t>(left, 3);
        moved += bytes.substr(done, n);
        return static_cast<ssize_t>(n);
    }));
    EXPECT_EQ(moved, bytes);
}

TEST(WriteAllAt, WritesAtItsPlaceAndLeavesTheDescriptorsOffset)
{
    const int fd = ::memfd_create("text", MFD_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(platform::writeAll(fd, "0123456789", 10));
    ASSERT_EQ(::lseek(fd, 2, SEEK_SET), 2);
    EXPECT_TRUE(platform::writeAllAt(fd, "abc", 3, 5));
    EXPECT_TRUE(platform::writeAllAt(fd, "xyz", 3, 12));
    EXPECT_EQ(::lseek(fd, 0, SEEK_CUR), 2);
    EXPECT_EQ(contents(fd), std::string("01234abc89\0\0xyz", 15));
    ::close(fd);
}
