// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// A file let go of in the background: the descriptor is closed here at
// once, and the child that drops the file ends by itself.

#include "platform/background_release.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

TEST(BackgroundRelease, ClosesTheDescriptorHereAndTheChildEndsByItself)
{
    const TestFolder folder("sorafumi-release");
    const std::filesystem::path file = folder.path() / "old.txt";
    std::ofstream(file) << "old";
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::unlink(file.c_str()), 0);

    const pid_t child = platform::releaseInBackground(fd);
    EXPECT_EQ(::fcntl(fd, F_GETFD), -1);
    EXPECT_EQ(errno, EBADF) << "the descriptor is still open here";
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

}  // namespace
