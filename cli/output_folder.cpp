#include "cli/output_folder.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <random>
#include <unistd.h>

namespace {

constexpr int kMostNumbers = 100000;

bool exists(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

bool makeFolders(const std::string& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        errno = error.value();
        return false;
    }
    return true;
}

}  // namespace

std::string numberedName(const std::string& path, int n)
{
    const std::string stem = path.substr(0, path.size() - 4);  // without ".txt"
    return stem + "." + std::to_string(n) + ".txt";
}

OutputFolder::OutputFolder(std::string folder, bool force) : folder_(std::move(folder)), force_(force)
{
    while (folder_.size() > 1 && folder_.back() == '/')
        folder_.pop_back();
    // A folder that is not there yet holds no file to keep: no name needs looking up.
    struct stat st {};
    fresh_ = ::stat(folder_.c_str(), &st) != 0 && errno == ENOENT;
}

std::string OutputFolder::plan(const std::string& relative, bool several)
{
    const std::string path = pathOf(relative);
    std::string candidate = path;
    for (int n = 1; n < kMostNumbers; ++n) {
        if (!planned_.count(candidate) && (force_ || fresh_ || !exists(candidate)))
            break;
        candidate = numberedName(path, n);
    }
    if (several)
        planned_.insert(candidate);
    return candidate;
}

bool FolderFile::open(const std::string& path)
{
    path_ = path;
    const auto slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    const std::string stem = folder + "/." + path.substr(slash + 1) + ".";
    static thread_local std::mt19937_64 random(std::random_device{}() ^ reinterpret_cast<std::uintptr_t>(&random));
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[17];
        std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(random()));
        const std::string candidate = stem + suffix;
        // Created as any new file is (0666 less the umask), and only if the name is free.
        fd_ = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ >= 0) {
            temporary_ = candidate;
            return true;
        }
        if (errno == ENOENT && attempt == 0 && makeFolders(folder))
            continue;  // the folders below the output folder are made on first use
        if (errno != EEXIST)
            return false;
    }
    return false;
}

bool FolderFile::commit(bool replace, std::string& path)
{
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) {
        const int error = errno;
        abandon();
        errno = error;
        return false;
    }
    for (int n = 1; n < kMostNumbers; ++n) {
        const std::string candidate = n == 1 ? path_ : numberedName(path_, n - 1);
        const int renamed = replace ? ::rename(temporary_.c_str(), candidate.c_str())
                                    : ::renameat2(AT_FDCWD, temporary_.c_str(), AT_FDCWD, candidate.c_str(),
                                                  RENAME_NOREPLACE);
        if (renamed == 0) {
            temporary_.clear();
            path = candidate;
            return true;
        }
        if (errno != EEXIST)
            break;
    }
    const int error = errno;
    abandon();
    errno = error;
    return false;
}

void FolderFile::abandon()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    if (!temporary_.empty())
        ::unlink(temporary_.c_str());
    temporary_.clear();
}
