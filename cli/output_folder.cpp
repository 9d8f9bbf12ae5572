#include "cli/output_folder.h"

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>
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
    // Made as any new file is (0666 less the umask).
    if (file_.open(folder, 0666))
        return true;
    // The folders below the output folder are made on first use.
    return errno == ENOENT && makeFolders(folder) && file_.open(folder, 0666);
}

bool FolderFile::commit(bool replace, std::string& path)
{
    for (int n = 1; n < kMostNumbers; ++n) {
        const std::string candidate = n == 1 ? path_ : numberedName(path_, n - 1);
        if (file_.placeAs(candidate.substr(candidate.rfind('/') + 1), replace)) {
            path = candidate;
            return true;
        }
        if (errno != EEXIST)
            break;
    }
    const int error = errno;
    file_.abandon();
    errno = error;
    return false;
}
