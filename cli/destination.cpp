#include "cli/destination.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string folderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string baseNameOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

mode_t creationMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

Destination::~Destination() { abandon(); }

bool Destination::fail(const std::string& what)
{
    reason_ = std::strerror(errno);
    error_ = what + ": " + reason_;
    return false;
}

bool Destination::open(const std::string& path)
{
    path_ = path;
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
        ownsDescriptor_ = fd_ >= 0;
        return fd_ >= 0 || fail(path);
    }
    if (!pending_.open(folderOf(path), baseNameOf(path), 0600))
        return fail(path);
    fd_ = pending_.descriptor();
    ::fchmod(fd_, exists ? (st.st_mode & 07777) : creationMode());
    return true;
}

bool Destination::commit()
{
    bool ok = true;
    if (pending_.descriptor() >= 0) {
        ok = pending_.placeAt(path_, true) || fail(path_);
    } else if (ownsDescriptor_) {
        ok = ::close(fd_) == 0 || fail(path_);
        ownsDescriptor_ = false;
    }
    fd_ = -1;
    if (!ok)
        abandon();
    return ok;
}

void Destination::abandon()
{
    if (ownsDescriptor_)
        ::close(fd_);
    ownsDescriptor_ = false;
    pending_.abandon();
    fd_ = -1;
}
