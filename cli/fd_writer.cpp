/*
 * Gathers small writes in one buffer and passes them to the descriptor in order. A failure stays
 * in error_ and stops further output, so callers can write on and learn of it from flush().
 * Successful flushes are reported to writeback_.
 */
#include "cli/fd_writer.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

bool writeAllTo(int fd, const void* data, std::size_t size)
{
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        // Setting errno gives callers a reason, and returning avoids looping forever.
        if (n == 0) {
            errno = EIO;
            return false;
        }
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

FdWriter::FdWriter(int fd) : fd_(fd), buffer_(std::make_unique_for_overwrite<char[]>(kCapacity)) {}

void FdWriter::write(const void* data, std::size_t size)
{
    if (used_ + size > kCapacity) {
        flush();
        if (size > kCapacity) {
            if (error_ == 0 && !writeAllTo(fd_, data, size))
                error_ = errno;
            else
                writeback_.wrote(size);
            return;
        }
    }
    std::memcpy(buffer_.get() + used_, data, size);
    used_ += size;
}

bool FdWriter::flush()
{
    if (error_ == 0 && used_ > 0) {
        if (!writeAllTo(fd_, buffer_.get(), used_))
            error_ = errno;
        else
            writeback_.wrote(used_);
    }
    // Emptied after a failure too, so the copy in write() always has room.
    used_ = 0;
    return error_ == 0;
}

off_t FdWriter::regularFileOffset() const
{
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode))
        return -1;
    const off_t position = ::lseek(fd_, 0, SEEK_CUR);
    // Counts buffered bytes as written: position 100 with 20 waiting gives 120.
    return position < 0 ? -1 : position + static_cast<off_t>(used_);
}

bool FdWriter::truncateTo(off_t offset)
{
    if (!flush())
        return false;
    // Cutting does not move the position; without the seek, the next write would leave a gap of
    // zeros.
    if (::ftruncate(fd_, offset) != 0 || ::lseek(fd_, offset, SEEK_SET) != offset) {
        error_ = errno;
        return false;
    }
    return true;
}
