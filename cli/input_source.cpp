/*
 * Gives the decoder an input that can be read more than once. open() keeps a regular file's
 * descriptor together with its name, while openStream() duplicates the descriptor of an unread
 * regular file and has copyStream() copy other streams into memory or an unnamed file. Duplicates
 * and copies both end in useDescriptor(), which sets the read path and records the file's state in
 * opened_. size() and unchanged() rest on that record, and failures go through fail(), which
 * closes fd_ and keeps the reason.
 */
#include "cli/input_source.h"

#include "cli/unnamed_file.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/mman.h>
#include <sys/sendfile.h>
#include <unistd.h>

namespace {

bool writeAll(int fd, const char* data, std::size_t size)
{
    // write() may take fewer bytes than it is given, so the rest is offered again until none is
    // left.
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

InputSource::~InputSource()
{
    if (fd_ >= 0)
        ::close(fd_);
}

// Returns false so that callers can return its result directly. The error comes in by value, so
// the close() here cannot overwrite it.
bool InputSource::fail(int error)
{
    error_ = error;
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    return false;
}

bool InputSource::useDescriptor(int fd)
{
    fd_ = fd;
    // Opening this path starts at offset 0 with a position of its own, so it does not matter that
    // copying left fd at its end. It also reaches a file that has no name, but only while fd stays
    // open.
    readPath_ = "/proc/self/fd/" + std::to_string(fd);
    return ::fstat(fd, &opened_) == 0 || fail(errno);
}

bool InputSource::open(const std::string& argument)
{
    if (argument == "-")
        return openStream(STDIN_FILENO);
    const int fd = ::open(argument.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return fail(errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        // Saved first, because close() may change errno.
        const int error = errno;
        ::close(fd);
        return fail(error);
    }
    if (S_ISREG(st.st_mode)) {
        // Kept open for reads by descriptor; the decoder may also read it by
        // its own name, and unchanged() then compares the file behind the name
        // afterwards with the one found here.
        fd_ = fd;
        opened_ = st;
        readPath_ = argument;
        byName_ = true;
        return true;
    }
    // openStream() keeps a duplicate or a copy of its own, so this descriptor can be closed
    // whatever the result.
    const bool copied = openStream(fd);
    ::close(fd);
    return copied;
}

const std::string& InputSource::readPath() const
{
    // From this call on unchanged() looks at the name instead of the descriptor, since the decoder
    // may have opened the name for itself. For duplicates and copies byName_ is false and the
    // descriptor stays the measure.
    nameUsed_ = nameUsed_ || byName_;
    return readPath_;
}


bool InputSource::openStream(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return fail(errno);
    if (S_ISDIR(st.st_mode))
        return fail(EISDIR);
    // Standard input redirected from a regular file, unread so far: the file itself.
    if (S_ISREG(st.st_mode) && ::lseek(fd, 0, SEEK_CUR) == 0) {
        // The duplicate lets this object close its descriptor without closing the caller's.
        const int own = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
        return own >= 0 ? useDescriptor(own) : fail(errno);
    }
    return copyStream(fd);
}

bool InputSource::openReader(const std::function<ssize_t(char*, std::size_t)>& read)
{
    return copyStream(read);
}

bool InputSource::copyStream(int from)
{
    return copyStream([from](char* buffer, std::size_t size) { return ::read(from, buffer, size); });
}

bool InputSource::copyStream(const std::function<ssize_t(char*, std::size_t)>& read)
{
    copying_ = true;
    // The first bytes in memory; a stream longer than that goes on in a file.
    int copy = ::memfd_create("sorafumi-input", MFD_CLOEXEC);
    if (copy < 0)
        return fail(errno);
    // Held in fd_ from here on, so that fail() closes the copy on every error below.
    fd_ = copy;
    bool inMemory = true;
    std::size_t held = 0;
    const auto buffer = std::make_unique_for_overwrite<char[]>(256 * 1024);
    for (;;) {
        const ssize_t n = read(buffer.get(), 256 * 1024);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return fail(errno);
        if (n == 0)
            break;
        held += static_cast<std::size_t>(n);
        // `held` already counts the block just read, which is not written yet. With full 256 KiB
        // reads, sixteen blocks make exactly 4 MiB and stay in memory; the seventeenth raises
        // `held` to 4456448, so the 4194304 bytes before it are moved to the file and the block
        // itself is written after them.
        if (inMemory && held > kInMemory) {
            const int file = unnamedFile();
            if (file < 0)
                return fail(errno);
            const std::size_t before = held - static_cast<std::size_t>(n);
            off_t offset = 0;
            while (static_cast<std::size_t>(offset) < before) {
                // With an explicit offset sendfile() reads the copy from its start, whatever its
                // position, and leaves the file positioned behind the moved bytes, where the next
                // write goes on.
                const ssize_t moved = ::sendfile(file, fd_, &offset, before - static_cast<std::size_t>(offset));
                if (moved <= 0) {
                    // A count of 0 sets no errno, so running dry too early is reported as EIO.
                    const int error = moved < 0 ? errno : EIO;
                    ::close(file);
                    return fail(error);
                }
            }
            ::close(fd_);
            fd_ = file;
            inMemory = false;
        }
        if (!writeAll(fd_, buffer.get(), static_cast<std::size_t>(n)))
            return fail(errno);
    }
    const int fd = fd_;
    fd_ = -1;
    return useDescriptor(fd);
}

bool InputSource::readSmall(std::string& bytes) const
{
    if (fd_ < 0 || size() > kReadAtOnce)
        return false;
    bytes.resize(static_cast<std::size_t>(size()) + 1);
    std::size_t used = 0;
    for (;;) {
        if (used == bytes.size())
            bytes.resize(bytes.size() * 2);
        // pread() leaves the file position alone, which a duplicate of standard input shares with
        // the original. A 100-byte file is asked for 101 bytes, and the loop ends once 100 or more
        // have come.
        const ssize_t n = ::pread(fd_, bytes.data() + used, bytes.size() - used, static_cast<off_t>(used));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        used += static_cast<std::size_t>(n);
        if (used >= size())
            break;  // all that was there when it was opened; a change since is for unchanged() to see
    }
    bytes.resize(used);
    return true;
}

bool InputSource::unchanged() const
{
    struct stat now {};
    // A name or descriptor that can no longer be looked up counts as changed.
    if (nameUsed_ ? ::stat(readPath_.c_str(), &now) != 0 : (fd_ < 0 || ::fstat(fd_, &now) != 0))
        return false;
    return now.st_dev == opened_.st_dev && now.st_ino == opened_.st_ino && now.st_size == opened_.st_size &&
           now.st_mtim.tv_sec == opened_.st_mtim.tv_sec && now.st_mtim.tv_nsec == opened_.st_mtim.tv_nsec;
}
