// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "cli/output_folder.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kMostNumbers = 100000;
// O_PATH gives a descriptor that serves as a starting point for the *at calls and needs no read
// permission on the folder.
constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;

bool exists(const std::string& path)
{
    struct stat st {};
    // lstat does not follow links, so a link that points nowhere still counts as a name taken.
    return ::lstat(path.c_str(), &st) == 0;
}

bool makeFolders(const std::string& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        // The library reports through error_code, while the callers here read errno.
        errno = error.value();
        return false;
    }
    return true;
}

// The folder `name` in `folder`, made when it is missing; never a link.
int openOrMake(int folder, const std::string& name)
{
    const int fd = ::openat(folder, name.c_str(), kFolderFlags | O_NOFOLLOW);
    if (fd >= 0 || errno != ENOENT)
        return fd;
    // Another job may make the same folder between the two calls. EEXIST is therefore no failure,
    // and the second open decides whether the name can be entered.
    if (::mkdirat(folder, name.c_str(), 0777) != 0 && errno != EEXIST)
        return -1;
    return ::openat(folder, name.c_str(), kFolderFlags | O_NOFOLLOW);
}

bool isLink(int folder, const std::string& name)
{
    struct stat st {};
    return ::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode);
}

std::string baseNameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

}  // namespace

std::string numberedName(const std::string& path, int n)
{
    // Relies on a path that ends in ".txt", as those from pathOf() do: "a.txt" with 2 gives
    // "a.2.txt".
    const std::string stem = path.substr(0, path.size() - 4);  // without ".txt"
    return stem + "." + std::to_string(n) + ".txt";
}

OutputFolder::OutputFolder(std::string folder, bool force) : folder_(std::move(folder)), force_(force)
{
    // openFolderOf() finds the names below by the length of folder_, so trailing slashes go; a
    // lone "/" stays.
    while (folder_.size() > 1 && folder_.back() == '/')
        folder_.pop_back();
    // A folder that is not there yet holds no file to keep: no name needs looking up.
    struct stat st {};
    fresh_ = ::stat(folder_.c_str(), &st) != 0 && errno == ENOENT;
}

OutputFolder::~OutputFolder()
{
    if (root_ >= 0)
        ::close(root_);
}

std::string OutputFolder::plan(const std::string& relative, bool several)
{
    const std::string path = pathOf(relative);
    std::string candidate = path;
    for (int n = 1; n < kMostNumbers; ++n) {
        // Names planned in this run are avoided even with `force`, so that two inputs do not end
        // up in one file. If "a.txt" and "a.1.txt" are taken, the third round settles on
        // "a.2.txt".
        if (!planned_.count(candidate) && (force_ || fresh_ || !exists(candidate)))
            break;
        candidate = numberedName(path, n);
    }
    if (several)
        planned_.insert(candidate);
    return candidate;
}

int OutputFolder::root()
{
    // Jobs that arrive together wait here, so the folder is opened once. A failure leaves root_ at
    // -1, and the next call tries again.
    std::unique_lock lock(mutex_);
    if (root_ >= 0)
        return root_;
    int root = ::open(folder_.c_str(), kFolderFlags);
    if (root < 0 && errno == ENOENT && makeFolders(folder_))
        root = ::open(folder_.c_str(), kFolderFlags);
    root_ = root;
    // tidy() takes the same mutex, which is not recursive; holding it across the call would
    // deadlock.
    lock.unlock();
    if (root >= 0)
        tidy(root);
    return root;
}

int OutputFolder::openFolderOf(const std::string& path, bool& owned, std::string& linkInTheWay)
{
    int folder = root();
    owned = false;
    std::size_t start = folder_.size() + 1;  // path is folder_ + "/" + the names below it
    // With folder_ "out" and the path "out/a/b/x.txt", start is 4 and the loop enters "a", then
    // "b"; "x.txt" has no slash after it and is left to the caller.
    for (std::size_t slash; folder >= 0 && (slash = path.find('/', start)) != std::string::npos; start = slash + 1) {
        const std::string name = path.substr(start, slash - start);
        const int below = openOrMake(folder, name);
        // Saved because isLink() and close() can overwrite the errno that the caller is to see.
        const int error = errno;
        if (below < 0 && isLink(folder, name))
            linkInTheWay = path.substr(0, slash);
        // Closes the level above only if this loop opened it; the root's descriptor is shared by
        // all jobs.
        if (owned)
            ::close(folder);
        folder = below;
        owned = true;
        errno = error;
    }
    // root() has already tidied the output folder itself.
    if (folder >= 0 && owned)
        tidy(folder);
    return folder;
}

void OutputFolder::tidy(int folder)
{
    struct stat st {};
    if (fresh_ || ::fstat(folder, &st) != 0)
        return;
    {
        std::lock_guard lock(mutex_);
        // Device and inode identify a folder whatever path led to it. Only the job whose insert
        // succeeds goes on to the removal, which runs outside the lock.
        if (!tidied_.insert({st.st_dev, st.st_ino}).second)
            return;
    }
    platform::removeLeftTemporaryFiles(folder);
}

FolderFile::~FolderFile()
{
    file_.abandon();
    // False when the file lies directly in the output folder, whose descriptor OutputFolder
    // closes.
    if (ownsFolder_)
        ::close(folder_);
}

bool FolderFile::open(OutputFolder& folder, const std::string& path, mode_t mode, std::string& linkInTheWay)
{
    path_ = path;
    folder_ = folder.openFolderOf(path, ownsFolder_, linkInTheWay);
    return folder_ >= 0 && file_.openIn(folder_, mode);
}

bool FolderFile::commit(bool replace, std::string& path)
{
    for (int n = 1; n < kMostNumbers; ++n) {
        // The first try is the planned path, and numbers are added to that: if "a.1.txt" was
        // planned and is taken by now, "a.1.1.txt" comes next.
        const std::string candidate = n == 1 ? path_ : numberedName(path_, n - 1);
        if (file_.placeAs(baseNameOf(candidate), replace)) {
            path = candidate;
            return true;
        }
        // Only a taken name is worth another number; other errors would come back for each of
        // them.
        if (errno != EEXIST)
            break;
    }
    // Keeps the reason for the failure from being overwritten while the file is dropped.
    const int error = errno;
    file_.abandon();
    errno = error;
    return false;
}
