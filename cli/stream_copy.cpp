// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "cli/stream_copy.h"

#include "cli/unnamed_file.h"
#include "platform/text/write_all.h"

#include <algorithm>
#include <cerrno>
#include <sys/sendfile.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

// The folder's room is looked at again after this many bytes, since other
// programs use the same disk meanwhile.
constexpr std::uint64_t kRoomStep = 64 * 1024 * 1024;
constexpr std::uint64_t kLeastMargin = 256 * 1024 * 1024;

// Appends the first `size` bytes of `from` to `to`.
bool copyStart(int from, int to, std::uint64_t size)
{
    off_t offset = 0;  // sendfile moves it on
    return platform::transferAll(size, [&](std::size_t, std::size_t left) { return ::sendfile(to, from, &offset, left); });
}

}  // namespace

std::uint64_t roomLeftOn(int fd)
{
    struct statvfs st {};
    if (::fstatvfs(fd, &st) != 0)
        return 0;
    const std::uint64_t unit = st.f_frsize ? st.f_frsize : st.f_bsize;
    const std::uint64_t free = std::uint64_t{st.f_bavail} * unit;
    const std::uint64_t margin = std::max(kLeastMargin, std::uint64_t{st.f_blocks} * unit / 20);
    return free > margin ? free - margin : 0;
}

StreamCopy::Places StreamCopy::defaultPlaces()
{
    return {unnamedFileInMemory, unnamedFileInPrivateFolder, roomLeftOn};
}

StreamCopy::StreamCopy(Places places) : places_(std::move(places)) {}

StreamCopy::~StreamCopy()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool StreamCopy::fail(int error)
{
    error_ = error;
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    return false;
}

bool StreamCopy::append(const char* data, std::size_t size)
{
    if (size == 0)
        return true;
    if (fd_ < 0 && (fd_ = places_.memoryFile()) < 0)
        return fail(errno);
    if (!inFolder_ && !folderRefused_ && held_ + size > places_.inMemory && !moveToFolder(size))
        return false;
    if (inFolder_ && !folderRoomFor(size) && !moveToMemory(size))
        return false;
    if (!inFolder_ && held_ + size > places_.memoryBytes) {
        tooLarge_ = true;
        return fail(EFBIG);
    }
    if (!platform::writeAll(fd_, data, size)) {
        if (!inFolder_)
            return fail(errno);
        // The disk is full after all, or a quota or a file size limit is
        // reached: what the file holds goes into memory, where this fits.
        if (!moveToMemory(size))
            return false;
        if (!platform::writeAll(fd_, data, size))
            return fail(errno);
    }
    held_ += size;
    return true;
}

bool StreamCopy::moveToFolder(std::size_t adding)
{
    const int file = places_.folderFile();
    const std::uint64_t room = file >= 0 ? places_.room(file) : 0;
    if (file < 0 || room < held_ + adding || !copyStart(fd_, file, held_)) {
        if (file >= 0)
            ::close(file);
        folderRefused_ = true;  // memory it is
        return true;
    }
    ::close(fd_);
    fd_ = file;
    inFolder_ = true;
    folderLimit_ = std::min(room, held_ + kRoomStep);
    return true;
}

bool StreamCopy::folderRoomFor(std::size_t size)
{
    if (held_ + size <= folderLimit_)
        return true;
    folderLimit_ = held_ + std::min(places_.room(fd_), kRoomStep);
    return held_ + size <= folderLimit_;
}

bool StreamCopy::moveToMemory(std::uint64_t adding)
{
    if (held_ + adding > places_.memoryBytes) {
        tooLarge_ = true;
        return fail(EFBIG);
    }
    const int memory = places_.memoryFile();
    if (memory < 0)
        return fail(errno);
    if (!copyStart(fd_, memory, held_)) {
        const int error = errno;
        ::close(memory);
        return fail(error);
    }
    ::close(fd_);
    fd_ = memory;
    inFolder_ = false;
    folderRefused_ = true;
    return true;
}

int StreamCopy::take()
{
    int fd = fd_;
    fd_ = -1;
    if (fd < 0 && error_ == 0)
        fd = places_.memoryFile();  // an empty stream
    return fd;
}
