/*
 * A PendingFile goes from open() through writing on its descriptor to placeAt() or abandon(). Its
 * state lies in fd_ and temporary_: an open descriptor with an empty temporary_ means a file
 * without a name, while a non-empty temporary_ is a name that abandon() must unlink. The hidden
 * name is gained either in open() or, when an unnamed file is to replace another, in placeAt().
 */
#include "platform/pending_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdint>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr int kNameAttempts = 100;
constexpr const char* kOwnDescriptors = "/proc/self/fd";

// The errors of an O_TMPFILE open that mean the file system has none.
bool unnamedFilesUnsupported(int error) { return error == EOPNOTSUPP || error == EISDIR || error == EINVAL; }

std::string randomLetters()
{
    static thread_local std::mt19937_64 random(std::random_device{}() ^ reinterpret_cast<std::uintptr_t>(&random));
    char letters[17];
    std::snprintf(letters, sizeof letters, "%016llx", static_cast<unsigned long long>(random()));
    return letters;
}

}  // namespace

template <class Make>
bool PendingFile::withFreeTemporaryName(Make make)
{
    // `make` must leave errno set on failure: EEXIST draws another name, anything else ends the
    // search. After the last attempt errno is still EEXIST.
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string candidate = folder_ + "/." + base_ + "." + randomLetters();
        if (make(candidate)) {
            temporary_ = candidate;
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

bool PendingFile::open(const std::string& folder, const std::string& base, mode_t mode, Naming naming)
{
    // An earlier file that was not placed is removed first, so the object can be used again.
    abandon();
    folder_ = folder;
    base_ = base;
    static const bool canLinkUnnamed = ::access(kOwnDescriptors, X_OK) == 0;
    if (naming == Naming::UnnamedWherePossible && canLinkUnnamed) {
        fd_ = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
        // Errors such as ENOENT or EACCES are final; those that mean no O_TMPFILE support fall
        // through to a file with a hidden name.
        if (fd_ >= 0 || !unnamedFilesUnsupported(errno))
            return fd_ >= 0;
    }
    return withFreeTemporaryName([&](const std::string& name) {
        fd_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        return fd_ >= 0;
    });
}

bool PendingFile::link(const std::string& path) const
{
    const std::string self = std::string(kOwnDescriptors) + "/" + std::to_string(fd_);
    // The /proc entry is a symbolic link; without AT_SYMLINK_FOLLOW linkat would take that link
    // itself instead of the open file.
    return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

bool PendingFile::closeDescriptor()
{
    const int fd = fd_;
    fd_ = -1;
    // No open descriptor counts as success, so placeAt() can be tried again after a renameat2 that
    // failed with EEXIST.
    return fd < 0 || ::close(fd) == 0;
}

bool PendingFile::placeAt(const std::string& path, bool replace)
{
    const bool unnamed = fd_ >= 0 && temporary_.empty();
    if (unnamed && !replace)  // a link never takes a name that is there
        return link(path) && closeDescriptor();
    if (unnamed && !withFreeTemporaryName([&](const std::string& name) { return link(name); }))
        return false;
    // Under its temporary name: closed first, so that a failure to close
    // keeps the old file.
    if (!closeDescriptor())
        return false;
    const int renamed = replace ? ::rename(temporary_.c_str(), path.c_str())
                                : ::renameat2(AT_FDCWD, temporary_.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE);
    if (renamed != 0)
        return false;
    temporary_.clear();
    return true;
}

void PendingFile::abandon()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    if (!temporary_.empty())
        ::unlink(temporary_.c_str());
    temporary_.clear();
}

}  // namespace platform
