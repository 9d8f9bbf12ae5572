// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "cli/destination.h"

#include "platform/background_release.h"
#include "platform/text/error_text.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string folderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    // A bare name such as "out" lies in the current folder.
    if (slash == std::string::npos)
        return ".";
    // For "/out" the slash is at 0, and cutting there would give an empty string instead of the
    // root.
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string baseNameOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A replaced file this large is let go of in the background, where the
// system's work of dropping it takes longer than starting the child does.
constexpr off_t kReleasedInBackground = 16 * 1024 * 1024;

mode_t creationMode()
{
    // The mask can only be read by setting it, so it is cleared and put straight back. A mask of
    // 022 gives 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

Destination::~Destination() { abandon(); }

bool Destination::fail(const std::string& what)
{
    // Callers come here with errno still set by the call that failed, so it is turned into text
    // before anything else can change it.
    reason_ = platform::errorText(errno);
    error_ = what + ": " + reason_;
    return false;
}

bool Destination::open(const std::string& path)
{
    path_ = path;
    replacedBytes_ = 0;
    if (path.empty()) {
        fd_ = STDOUT_FILENO;
        return true;
    }
    struct stat st {};
    const bool exists = ::stat(path.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) {
        errno = EISDIR;
        return fail(path);
    }
    if (exists && !S_ISREG(st.st_mode)) {
        fd_ = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        // pending_ stays unopened here, which is how commit() knows to close this descriptor
        // rather than place a file.
        ownsDescriptor_ = fd_ >= 0;
        return fd_ >= 0 || fail(path);
    }
    if (!pending_.open(folderOf(path), 0600))
        return fail(path);
    platform::removeLeftTemporaryFiles(pending_.folder());
    replacedBytes_ = exists ? st.st_size : 0;
    if (exists)
        replaced_ = st;
    fd_ = pending_.descriptor();
    // A replaced file passes on its permissions, the set-id and sticky bits included. fchmod()
    // does not apply the umask, so creationMode() has taken it off already.
    mode_ = exists ? (st.st_mode & 07777) : creationMode();
    ::fchmod(fd_, mode_);
    return true;
}

bool Destination::isReplacedFile(int fd) const
{
    struct stat st {};
    // Inode numbers are unique only within one device, so both must match.
    return replaced_.st_ino != 0 && ::fstat(fd, &st) == 0 && st.st_dev == replaced_.st_dev &&
           st.st_ino == replaced_.st_ino;
}

bool Destination::commit(mode_t permitted)
{
    bool ok = true;
    if (pending_.descriptor() >= 0) {
        // With `permitted` 0640, 0026 is withheld and a mode of 0644 becomes 0640. Execute bits
        // are never withheld.
        const mode_t withheld = 0666 & ~permitted;
        ok = (mode_ & withheld) == 0 || ::fchmod(fd_, mode_ & ~withheld) == 0 || fail(path_);
        // This must come before placeAs(), since afterwards the path names the new file.
        const int replaced = ok ? holdReplaced() : -1;
        ok = ok && (pending_.placeAs(baseNameOf(path_), true) || fail(path_));
        letGoOf(replaced);
    } else if (ownsDescriptor_) {
        // close() can report a write error that came late. The ownership flag is cleared even
        // then, so that abandon() does not close the number again.
        ok = ::close(fd_) == 0 || fail(path_);
        ownsDescriptor_ = false;
    }
    fd_ = -1;
    if (!ok)
        abandon();
    return ok;
}

int Destination::holdReplaced() const
{
    if (replacedBytes_ < kReleasedInBackground)
        return -1;
    // O_NONBLOCK keeps a FIFO put at the path meanwhile from stalling the open. A failure here
    // only means that nothing is held.
    const int replaced = ::open(path_.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat st {};
    if (replaced >= 0 && (::fstat(replaced, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(replaced);
        return -1;
    }
    return replaced;
}

void Destination::letGoOf(int replaced)
{
    struct stat st {};
    // Only a file without names is dropped by its last close. With another hard link, or when
    // placing failed, a plain close is enough.
    if (replaced >= 0 && ::fstat(replaced, &st) == 0 && st.st_nlink == 0)
        platform::releaseInBackground(replaced);
    else if (replaced >= 0)
        ::close(replaced);
}

void Destination::abandon()
{
    if (ownsDescriptor_)
        ::close(fd_);
    ownsDescriptor_ = false;
    pending_.abandon();
    fd_ = -1;
}
