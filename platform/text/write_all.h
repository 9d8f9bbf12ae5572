// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Writing a whole buffer to a file descriptor, the one way every program
// here does it: the call again for what is left, and again after a signal
// broke in (EINTR). Header-only, for the decoder as for the rest.

#include <cerrno>
#include <cstddef>
#include <sys/types.h>
#include <unistd.h>

namespace platform {

// Calls `step(done, left)`, a system call that moves up to `left` bytes
// once `done` have gone and gives how many it moved, until all `size`
// bytes have gone. False, with errno set, when the system refuses; a call
// that moves nothing is EIO.
template <typename Step>
bool transferAll(std::size_t size, Step step)
{
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = step(done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Writes the `size` bytes at `data` to `fd`.
inline bool writeAll(int fd, const void* data, std::size_t size)
{
    const char* bytes = static_cast<const char*>(data);
    return transferAll(size, [&](std::size_t done, std::size_t left) { return ::write(fd, bytes + done, left); });
}

// Writes them at `offset` of the file (pwrite(2)), which leaves the
// descriptor's own offset where it is.
inline bool writeAllAt(int fd, const void* data, std::size_t size, off_t offset)
{
    const char* bytes = static_cast<const char*>(data);
    return transferAll(size, [&](std::size_t done, std::size_t left) {
        return ::pwrite(fd, bytes + done, left, offset + static_cast<off_t>(done));
    });
}

}  // namespace platform
