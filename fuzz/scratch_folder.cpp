// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "fuzz/scratch_folder.h"

#include "fuzz/fuzz_check.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

// The folder is made on the first call and then shared by the whole process, because a
// function-local static is set up once. Its destructor runs at normal exit and removes the folder
// with all its contents; a process that aborts leaves it behind.
ScratchFolder& ScratchFolder::instance()
{
    static ScratchFolder folder;
    return folder;
}

ScratchFolder::ScratchFolder()
{
    // mkdtemp writes the final name over the six X's in place, so the pattern has to be a writable
    // string.
    std::string pattern = (std::filesystem::temp_directory_path() / "decoder-fuzz-XXXXXX").string();
    require(::mkdtemp(pattern.data()) != nullptr, "cannot create a scratch folder: " + std::string(std::strerror(errno)));
    folder_ = pattern;
}

ScratchFolder::~ScratchFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

void writeWholeFile(const std::string& path, const std::string& bytes, mode_t mode)
{
    ::unlink(path.c_str());
    // With the old name unlinked first, O_EXCL makes this a new file, never one reached through an
    // existing link.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    require(fd >= 0, "cannot create " + path + ": " + std::strerror(errno));
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    require(written == static_cast<ssize_t>(bytes.size()), "cannot write " + path);
    // fchmod is not subject to the umask, so the file gets exactly the bits of `mode`.
    require(::fchmod(fd, mode) == 0 && ::close(fd) == 0, "cannot finish " + path);
}

std::optional<std::string> readWholeFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // Only a missing file gives nullopt; an empty one gives an empty string.
        require(errno == ENOENT, "cannot open " + path + ": " + std::strerror(errno));
        return std::nullopt;
    }
    std::string bytes;
    char buffer[64 * 1024];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) != 0;) {
        require(n > 0, "cannot read " + path);
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return bytes;
}

mode_t permissionsOf(const std::string& path)
{
    struct stat st {};
    require(::stat(path.c_str(), &st) == 0, "cannot examine " + path);
    // Drops the file type bits: 0100600 becomes 0600.
    return st.st_mode & 07777;
}
