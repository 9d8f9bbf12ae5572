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
        if (n == 0) {
            errno = EIO;
            return false;
        }
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

FdWriter::FdWriter(int fd) : fd_(fd), own_(std::make_unique_for_overwrite<char[]>(kCapacity)), buffer_(own_.get()) {}

// What was queued is written, as it would have been at once before the
// thread; what is still buffered is dropped, as without it.
FdWriter::~FdWriter()
{
    used_ = 0;
    settle();
}

void FdWriter::write(const void* data, std::size_t size)
{
    if (size > kCapacity) {
        flush();
        if (error_ == 0)
            error_ = drain(data, size);
        return;
    }
    if (used_ + size > kCapacity)
        handOver();
    std::memcpy(buffer_ + used_, data, size);
    used_ += size;
}

int FdWriter::drain(const void* data, std::size_t size)
{
    if (!writeAllTo(fd_, data, size))
        return errno;
    writeback_.wrote(size);
    return 0;
}

void FdWriter::handOver()
{
    if (!background_ && ++handedOver_ > kBuffersBeforeThread && error_ == 0) {
        background_ = std::make_unique<BackgroundWriter>(
            [this](const unsigned char* data, std::size_t size) { return drain(data, size); }, kCapacity, 2);
    }
    if (!background_) {
        flush();
        return;
    }
    if (filling_)
        background_->queue(std::move(filling_), used_);
    else if (error_ == 0 && used_ > 0)
        error_ = drain(buffer_, used_);  // own_, written before the thread's buffers take over
    filling_ = background_->emptyBuffer();
    buffer_ = reinterpret_cast<char*>(filling_.get());
    used_ = 0;
}

void FdWriter::settle()
{
    if (!background_)
        return;
    if (filling_ && used_ > 0)
        background_->queue(std::move(filling_), used_);
    if (!background_->finish() && error_ == 0)
        error_ = errno;
    background_.reset();
    filling_.reset();
    buffer_ = own_.get();
    used_ = 0;
}

bool FdWriter::flush()
{
    if (background_) {
        settle();
    } else if (error_ == 0 && used_ > 0) {
        error_ = drain(buffer_, used_);
    }
    used_ = 0;
    return error_ == 0;
}

off_t FdWriter::regularFileOffset()
{
    settle();
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode))
        return -1;
    const off_t position = ::lseek(fd_, 0, SEEK_CUR);
    return position < 0 ? -1 : position + static_cast<off_t>(used_);
}

bool FdWriter::truncateTo(off_t offset)
{
    if (!flush())
        return false;
    if (::ftruncate(fd_, offset) != 0 || ::lseek(fd_, offset, SEEK_SET) != offset) {
        error_ = errno;
        return false;
    }
    return true;
}
