#include "decoder/byte_io.h"

#include <algorithm>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t kReadCapacity = 256 * 1024;

bool writeAll(int fd, const byte* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

InputFile::~InputFile() { close(); }

bool InputFile::open(const std::string& path, bool ctrlZEndsInput, std::size_t bufferBytes)
{
    close();
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0)
        return false;
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || S_ISDIR(st.st_mode)) {
        close();
        return false;
    }
    identity_ = {st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
    ctrlZEnds_ = ctrlZEndsInput;
    const std::size_t capacity = std::max(bufferBytes ? bufferBytes : kBufferBytes, 2 * kLookAhead);
    if (!buffer_ || capacity_ != capacity) {
        buffer_ = std::make_unique_for_overwrite<byte[]>(capacity);
        capacity_ = capacity;
    }
    ended_ = failed_ = false;
    pos_ = end_ = buffer_.get();
    return true;
}

void InputFile::close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    ended_ = true;
    pos_ = end_ = buffer_.get();
}

bool InputFile::rewind()
{
    if (fd_ < 0 || ::lseek(fd_, 0, SEEK_SET) != 0) {
        failed_ = failed_ || fd_ >= 0;
        ended_ = true;
        pos_ = end_ = buffer_.get();
        return false;
    }
    ended_ = failed_ = false;
    pos_ = end_ = buffer_.get();
    return true;
}

std::size_t InputFile::refill(std::size_t want)
{
    std::size_t available = static_cast<std::size_t>(end_ - pos_);
    byte* start = buffer_.get();
    std::memmove(start, pos_, available);
    pos_ = start;
    end_ = start + available;
    while (static_cast<std::size_t>(end_ - pos_) < want && !ended_) {
        byte* fresh = start + (end_ - start);
        const ssize_t n = ::read(fd_, fresh, capacity_ - static_cast<std::size_t>(fresh - start));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            failed_ = ended_ = true;
            break;
        }
        if (n == 0) {
            ended_ = true;
            break;
        }
        end_ = fresh + n;
        if (ctrlZEnds_) {
            if (const void* eof = std::memchr(fresh, 0x1A, static_cast<std::size_t>(n))) {
                end_ = static_cast<const byte*>(eof);
                ended_ = true;
            }
        }
    }
    return static_cast<std::size_t>(end_ - pos_);
}

OutputFile::OutputFile() : storage_(std::make_unique_for_overwrite<byte[]>(kCapacity))
{
    buffer_ = storage_.get();
    capacity_ = kCapacity;
}

OutputFile::~OutputFile() { close(); }

bool OutputFile::create(const std::string& path, const InputFile& source)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && st.st_dev == source.identity().device && st.st_ino == source.identity().inode)
        return false;
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    owned_ = true;
    failed_ = fd_ < 0;
    return fd_ >= 0;
}

void OutputFile::attach(int fd)
{
    sink_ = nullptr;
    fd_ = fd;
    owned_ = false;
    failed_ = fd < 0;
}

void OutputFile::attach(std::function<bool(const byte*, std::size_t)> sink)
{
    sink_ = std::move(sink);
    fd_ = -1;
    owned_ = false;
    failed_ = false;
}

void OutputFile::writeLarge(const byte* data, std::size_t size)
{
    flush();
    if (size >= capacity_) {
        if (!failed_ && !writeOut(data, size))
            failed_ = true;
        return;
    }
    std::memcpy(buffer_, data, size);
    used_ = size;
}

bool OutputFile::writeOut(const byte* data, std::size_t size)
{
    return sink_ ? sink_(data, size) : writeAll(fd_, data, size);
}

void OutputFile::makeRoom(std::size_t size)
{
    flush();
    if (size > capacity_) {
        storage_ = std::make_unique_for_overwrite<byte[]>(size);
        buffer_ = storage_.get();
        capacity_ = size;
    }
}

void OutputFile::flush()
{
    if (!failed_ && used_ > 0 && !writeOut(buffer_, used_))
        failed_ = true;
    used_ = 0;
}

bool OutputFile::close()
{
    if (sink_) {
        flush();
        sink_ = nullptr;
        return !failed_;
    }
    if (fd_ < 0)
        return !failed_;
    flush();
    if (owned_ && ::close(fd_) != 0)
        failed_ = true;
    fd_ = -1;
    return !failed_;
}
