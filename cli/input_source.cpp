// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "cli/input_source.h"

#include "cli/stream_copy.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace {

constexpr std::size_t kReadBytes = 256 * 1024;
// The prefix test is asked first when this much has come, then at each
// doubling: a mail settles on its first lines, and the tests of a stream
// that does not settle cost no more than twice reading kInMemory once.
constexpr std::size_t kFirstTest = 64 * 1024;

}  // namespace

InputSource::~InputSource()
{
    // Both descriptors were opened, duplicated or taken over by this object, so the caller's own
    // descriptor is not closed here.
    if (fd_ >= 0)
        ::close(fd_);
    if (stream_ >= 0)
        ::close(stream_);
}

bool InputSource::fail(int error)
{
    // The error comes in as a value, so the close() below cannot overwrite it.
    error_ = error;
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    return false;
}

bool InputSource::useDescriptor(int fd)
{
    fd_ = fd;
    // This path lets a reader that wants a name open the file even if it has none.
    readPath_ = "/proc/self/fd/" + std::to_string(fd);
    // The descriptor belongs to the object from here on, and fail() closes it if fstat() does not
    // work.
    return ::fstat(fd, &opened_) == 0 || fail(errno);
}

bool InputSource::open(const std::string& argument, const PrefixTest& readOnceWhen)
{
    if (argument == "-")
        return openStream(STDIN_FILENO, readOnceWhen);
    const int fd = ::open(argument.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return fail(errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        // Kept before close(), which may set errno itself.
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
    // The descriptor can be closed afterwards either way: openStream() leaves behind a copy or a
    // duplicate of its own.
    const bool copied = openStream(fd, readOnceWhen);
    ::close(fd);
    return copied;
}

const std::string& InputSource::readPath() const
{
    // Once the name has been handed out, a reader may have opened the file through it, so
    // unchanged() has to check the name and not just the descriptor.
    nameUsed_ = nameUsed_ || byName_;
    return readPath_;
}


bool InputSource::openStream(int fd, const PrefixTest& readOnceWhen)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return fail(errno);
    if (S_ISDIR(st.st_mode))
        return fail(EISDIR);
    // Standard input redirected from a regular file, unread so far: the file itself.
    if (S_ISREG(st.st_mode) && ::lseek(fd, 0, SEEK_CUR) == 0) {
        // A duplicate leaves the caller free to close its own. A regular file that has been read
        // in part does not come here: it is copied from where it stands, as a stream is.
        const int own = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
        return own >= 0 ? useDescriptor(own) : fail(errno);
    }
    return copyStream([fd](char* buffer, std::size_t size) { return ::read(fd, buffer, size); }, readOnceWhen, fd);
}

bool InputSource::openReader(const std::function<ssize_t(char*, std::size_t)>& read)
{
    return copyStream(read);
}

// Gathers the start of the stream in prefix_ until the test settles, the stream ends or kInMemory
// bytes are there. A stream that ends before a test is due is not tested, and is simply copied.
InputSource::PrefixRead InputSource::readPrefix(const Reader& read, const PrefixTest& test)
{
    std::size_t nextTest = kFirstTest;
    while (prefix_.size() < kInMemory) {
        const std::size_t used = prefix_.size();
        prefix_.resize(std::min(used + kReadBytes, kInMemory));
        const ssize_t n = read(prefix_.data() + used, prefix_.size() - used);
        // The string was grown to make room for the read and is cut back to what came. A failed
        // read counts as 0 bytes, so prefix_ holds nothing but data when it is tried again.
        prefix_.resize(used + static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return PrefixRead::Failed;
        if (n == 0)
            return PrefixRead::Ended;
        if (prefix_.size() >= nextTest || prefix_.size() == kInMemory) {
            if (test(prefix_))
                return PrefixRead::Settled;
            // When a pipe brings 4 KiB at a time, the tests fall at 64, 128 and 256 KiB and so on.
            // A read that jumps past several steps leads to one test, and the next is due at twice
            // the size reached.
            nextTest = std::max(nextTest, prefix_.size()) * 2;
        }
    }
    return PrefixRead::Longer;
}

// Without a test or a descriptor (`stream` is -1 from openReader()), the prefix step is skipped
// and everything goes to the copy.
bool InputSource::copyStream(const Reader& read, const PrefixTest& readOnceWhen, int stream)
{
    copying_ = true;
    StreamCopy copy;
    const auto copyFailed = [&] {
        tooLarge_ = copy.tooLarge();
        return fail(copy.error());
    };
    bool ended = false;
    if (readOnceWhen && stream >= 0) {
        switch (readPrefix(read, readOnceWhen)) {
        case PrefixRead::Settled:
            // The prefix stays in prefix_ and the rest is still unread in the stream. The
            // duplicate shares the stream's position, so reading goes on right after the prefix.
            // fd_ stays -1, as there is no file.
            stream_ = ::fcntl(stream, F_DUPFD_CLOEXEC, 0);
            return stream_ >= 0 || fail(errno);
        case PrefixRead::Failed:
            return fail(errno);
        case PrefixRead::Ended:
            ended = true;
            break;
        case PrefixRead::Longer:
            break;
        }
        // These bytes have left the stream already, so they must go into the copy before the loop
        // below adds what follows.
        if (!copy.append(prefix_.data(), prefix_.size()))
            return copyFailed();
        // Swapping with an empty string gives the memory back before the rest is copied.
        std::string().swap(prefix_);
    }
    const auto buffer = std::make_unique_for_overwrite<char[]>(kReadBytes);
    // If the prefix met the end, the stream is not read again: a terminal would wait for more
    // input.
    while (!ended) {
        const ssize_t n = read(buffer.get(), kReadBytes);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return fail(errno);
        if (n == 0)
            break;
        if (!copy.append(buffer.get(), static_cast<std::size_t>(n)))
            return copyFailed();
    }
    const int fd = copy.take();
    return fd >= 0 ? useDescriptor(fd) : fail(errno);
}

bool InputSource::readSmall(std::string& bytes) const
{
    // A stream that is read once has no file in fd_, so it is refused here.
    if (fd_ < 0 || size() > kReadAtOnce)
        return false;
    bytes.resize(static_cast<std::size_t>(size()) + 1);
    std::size_t used = 0;
    for (;;) {
        if (used == bytes.size())
            bytes.resize(bytes.size() * 2);
        // pread() leaves the file position alone, which a duplicated standard input shares with
        // the caller's descriptor.
        const ssize_t n = ::pread(fd_, bytes.data() + used, bytes.size() - used, static_cast<off_t>(used));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        // A file that has shrunk since it was opened ends early. The shorter bytes still count as
        // read, and unchanged() tells the difference.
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
    // There is no file to compare for such a stream.
    if (readsOnce())
        return true;
    struct stat now {};
    // A name given to another file leads stat() to that file, whose device or inode differs, while
    // fstat() would still see the old one. A name that is gone counts as changed.
    if (nameUsed_ ? ::stat(readPath_.c_str(), &now) != 0 : (fd_ < 0 || ::fstat(fd_, &now) != 0))
        return false;
    return now.st_dev == opened_.st_dev && now.st_ino == opened_.st_ino && now.st_size == opened_.st_size &&
           now.st_mtim.tv_sec == opened_.st_mtim.tv_sec && now.st_mtim.tv_nsec == opened_.st_mtim.tv_nsec;
}
