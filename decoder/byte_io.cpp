#include "decoder/byte_io.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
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

off_t pageSize()
{
    static const off_t size = ::sysconf(_SC_PAGESIZE);
    return size;
}

}  // namespace

InputFile::~InputFile() { close(); }

bool InputFile::open(const std::string& path, bool ctrlZEndsInput, std::size_t windowBytes)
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
    // Files that say they are empty may still have bytes to read (those of
    // /proc, for one), so only files with a size are mapped.
    mapped_ = S_ISREG(st.st_mode) && st.st_size > 0;
    const auto page = static_cast<std::size_t>(pageSize());
    windowBytes_ = windowBytes ? (windowBytes + page - 1) / page * page : kWindowBytes;
    if (!mapped_ && !buffer_)
        buffer_ = std::make_unique_for_overwrite<byte[]>(kReadCapacity);
    return rewind();
}

void InputFile::close()
{
    unmap();
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    pos_ = end_ = nullptr;
    ended_ = true;
    failed_ = false;
    window_.truncated = 0;
}

bool InputFile::rewind()
{
    if (fd_ < 0)
        return false;
    unmap();
    window_.truncated = 0;
    failed_ = false;
    ended_ = false;
    windowOffset_ = 0;
    if (mapped_) {
        pos_ = end_ = nullptr;
        return true;
    }
    pos_ = end_ = buffer_.get();
    if (::lseek(fd_, 0, SEEK_SET) != 0 && errno != ESPIPE) {
        endWith(true);
        return false;
    }
    return true;
}

void InputFile::unmap()
{
    if (!window_.begin)
        return;
    truncation_guard::leave(window_);
    ::munmap(const_cast<byte*>(window_.begin), window_.length);
    window_.begin = nullptr;
    window_.length = 0;
}

void InputFile::endWith(bool failure)
{
    failed_ = failed_ || failure;
    ended_ = true;
}

// Ends the input at the first 0x1A in [from, end_), if there is one.
void InputFile::endAtCtrlZ(const byte* from)
{
    if (!ctrlZEnds_ || from >= end_)
        return;
    if (const void* ctrlZ = std::memchr(from, 0x1A, static_cast<std::size_t>(end_ - from))) {
        end_ = static_cast<const byte*>(ctrlZ);
        ended_ = true;
    }
}

std::size_t InputFile::refill(std::size_t want)
{
    return mapped_ ? refillMapped() : refillRead(want);
}

// Maps the next window, starting at the page that holds the position, so
// that the bytes not yet consumed stay in view.
std::size_t InputFile::refillMapped()
{
    const off_t size = identity_.size;
    const off_t position = window_.begin ? windowOffset_ + (pos_ - window_.begin) : 0;
    const off_t scanned = window_.begin ? windowOffset_ + (end_ - window_.begin) : 0;
    if (failed() || scanned >= size) {  // the window already reaches the end
        endWith(false);
        return static_cast<std::size_t>(end_ - pos_);
    }
    unmap();
    const off_t start = position & ~(pageSize() - 1);
    const off_t wanted = std::max<off_t>(static_cast<off_t>(windowBytes_), position - start + static_cast<off_t>(kLookAhead));
    const auto length = static_cast<std::size_t>(std::min<off_t>(wanted, size - start));
    void* mapping = ::mmap(nullptr, length, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd_, start);
    if (mapping == MAP_FAILED) {
        pos_ = end_ = nullptr;
        endWith(true);
        return 0;
    }
    window_.begin = static_cast<const byte*>(mapping);
    window_.length = (length + static_cast<std::size_t>(pageSize()) - 1) & ~static_cast<std::size_t>(pageSize() - 1);
    truncation_guard::enter(window_);
    windowOffset_ = start;
    pos_ = window_.begin + (position - start);
    end_ = window_.begin + length;
    if (start + static_cast<off_t>(length) >= size)
        ended_ = true;
    endAtCtrlZ(window_.begin + (scanned - start));
    return static_cast<std::size_t>(end_ - pos_);
}

std::size_t InputFile::refillRead(std::size_t want)
{
    std::size_t available = static_cast<std::size_t>(end_ - pos_);
    byte* start = buffer_.get();
    std::memmove(start, pos_, available);
    pos_ = start;
    end_ = start + available;
    while (static_cast<std::size_t>(end_ - pos_) < want && !ended_) {
        byte* fresh = start + (end_ - start);
        const ssize_t n = ::read(fd_, fresh, kReadCapacity - static_cast<std::size_t>(fresh - start));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            endWith(true);
            break;
        }
        if (n == 0) {
            endWith(false);
            break;
        }
        end_ = fresh + n;
        endAtCtrlZ(fresh);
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
    fd_ = fd;
    owned_ = false;
    failed_ = fd < 0;
}

void OutputFile::writeLarge(const byte* data, std::size_t size)
{
    flush();
    if (size >= capacity_) {
        if (!failed_ && !writeAll(fd_, data, size))
            failed_ = true;
        return;
    }
    std::memcpy(buffer_, data, size);
    used_ = size;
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
    if (!failed_ && used_ > 0 && !writeAll(fd_, buffer_, used_))
        failed_ = true;
    used_ = 0;
}

bool OutputFile::close()
{
    if (fd_ < 0)
        return !failed_;
    flush();
    if (owned_ && ::close(fd_) != 0)
        failed_ = true;
    fd_ = -1;
    return !failed_;
}
