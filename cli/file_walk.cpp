// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "cli/file_walk.h"

#include "platform/pending_file.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace {

std::string lastName(const std::string& path)
{
    std::string trimmed = path;
    // "a/b//" is trimmed to "a/b" and gives "b". A lone "/" keeps its slash here and gives an
    // empty name.
    while (trimmed.size() > 1 && trimmed.back() == '/')
        trimmed.pop_back();
    const auto slash = trimmed.rfind('/');
    return slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
}

struct Entry {
    std::string name;
    bool folder;
    bool link;
    bool special;  // a FIFO, socket or device: never opened from a walk
};

bool isSpecialType(unsigned char type)
{
    return type == DT_FIFO || type == DT_SOCK || type == DT_CHR || type == DT_BLK;
}

bool isSpecial(const struct stat& st) { return !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode); }

bool isHidden(const std::string& name) { return name[0] == '.'; }

// The entries of one folder, sorted; false with errno when it cannot be read.
// The folder is never entered through a link (`top`: the argument itself,
// which the user named, may be one).
bool readFolder(const std::string& folder, bool top, std::vector<Entry>& entries)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | (top ? 0 : O_NOFOLLOW));
    DIR* dir = fd >= 0 ? ::fdopendir(fd) : nullptr;
    if (!dir) {
        const int error = errno;
        if (fd >= 0)
            ::close(fd);
        errno = error;
        return false;
    }
    int error = 0;
    for (;;) {
        errno = 0;
        const dirent* e = ::readdir(dir);
        if (!e) {
            error = errno;
            break;
        }
        const std::string name = e->d_name;
        if (name == "." || name == "..")
            continue;
        bool isFolder = e->d_type == DT_DIR;
        bool isLink = e->d_type == DT_LNK;
        bool special = isSpecialType(e->d_type);
        struct stat st {};
        if (e->d_type == DT_UNKNOWN && ::fstatat(::dirfd(dir), e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0) {
            isFolder = S_ISDIR(st.st_mode);  // file systems that do not tell
            isLink = S_ISLNK(st.st_mode);
            special = !isLink && isSpecial(st);
        }
        entries.push_back({name, isFolder, isLink, special});
    }
    ::closedir(dir);
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    errno = error;
    return error == 0;
}

// What the walk makes of an entry that is no folder: nothing (a link to a
// folder, passed over), or an input with its error, if any.
std::optional<int> inputError(const Entry& e, int walkedFolder, const std::string& walked, const std::string& path,
                              const std::string& below)
{
    if (!e.link)
        return e.special ? kNotARegularFile : 0;
    struct stat st {};
    const int fd = openInsideFolder(walkedFolder, walked, below, O_PATH);
    if (fd >= 0) {
        const bool ok = ::fstat(fd, &st) == 0;
        ::close(fd);
        if (ok && S_ISDIR(st.st_mode))
            return std::nullopt;
        return ok && isSpecial(st) ? kNotARegularFile : 0;
    }
    if (errno != EXDEV)
        return 0;  // a broken link is opened, and named with its reason
    if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return std::nullopt;
    return kLinkLeadsOut;
}

struct Walk {
    const std::string& walked;  // the argument: the folder walked
    int walkedFolder;           // open
    std::size_t walkedLength;   // its part at the start of every path
    const NameMask& mask;
    const std::optional<FolderId>& passOver;
    const std::function<void(WalkedInput&&)>& input;

    void folder(const std::string& path, const std::string& relative) const;
};

void Walk::folder(const std::string& path, const std::string& relative) const
{
    std::vector<Entry> entries;
    if (!readFolder(path, relative.empty(), entries)) {
        input({path, relative, errno});
        return;
    }
    const std::string prefix = path.back() == '/' ? path : path + "/";
    for (const Entry& e : entries) {
        if (isHidden(e.name) && (!mask.matches(e.name) || platform::isTemporaryFileName(e.name)))
            continue;
        const std::string below = relative.empty() ? e.name : relative + "/" + e.name;
        if (e.folder) {
            if (!passOver || folderIdOf(prefix + e.name) != passOver)
                folder(prefix + e.name, below);
            continue;
        }
        if (!mask.matches(e.name))
            continue;
        if (const std::optional<int> error = inputError(e, walkedFolder, walked, prefix + e.name, below))
            input({prefix + e.name, below, *error, walkedLength});
    }
}

long openBeneath(int folder, const std::string& relative, int flags)
{
    open_how how{};
    how.flags = static_cast<std::uint64_t>(flags | O_CLOEXEC);
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    return ::syscall(SYS_openat2, folder, relative.c_str(), &how, sizeof how);
}

// Where `relative` below `folder` leads, as a path below the folder; false
// (errno set) when it leads out or nowhere.
bool placeInside(const std::string& folder, const std::string& relative, std::string& inside)
{
    char top[PATH_MAX];
    char target[PATH_MAX];
    if (!::realpath(folder.c_str(), top) || !::realpath((folder + "/" + relative).c_str(), target))
        return false;
    std::string prefix = top;
    if (prefix.back() != '/')
        prefix += '/';
    const std::string place = target;
    if (place.compare(0, prefix.size(), prefix) != 0 || place.size() == prefix.size()) {
        errno = EXDEV;
        return false;
    }
    inside = place.substr(prefix.size());
    return true;
}

}  // namespace

const int kNotARegularFile = -1;
const int kLinkLeadsOut = -2;

std::optional<FolderId> folderIdOf(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return std::nullopt;
    return FolderId{st.st_dev, st.st_ino};
}

void walkArgument(const std::string& argument, bool recursive, const NameMask& mask,
                  const std::optional<FolderId>& passOver, const std::function<void(WalkedInput&&)>& input)
{
    if (argument == "-") {
        input({argument, "stdin", 0});
        return;
    }
    struct stat st {};
    if (recursive && ::stat(argument.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        const int folder = ::open(argument.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        const std::size_t length = argument.back() == '/' ? argument.size() : argument.size() + 1;
        Walk{argument, folder, length, mask, passOver, input}.folder(argument, "");
        if (folder >= 0)
            ::close(folder);
        return;
    }
    input({argument, lastName(argument), 0});
}

int openInsideFolder(int folder, const std::string& path, const std::string& relative, int flags)
{
    long fd = openBeneath(folder, relative, flags);
    if (fd < 0 && (errno == EXDEV || errno == ENOSYS)) {
        const bool noBeneath = errno == ENOSYS;  // a system without openat2: the place itself, found just now
        std::string inside;
        if (placeInside(path, relative, inside))
            fd = noBeneath ? ::openat(folder, inside.c_str(), flags | O_NOFOLLOW | O_CLOEXEC)
                           : openBeneath(folder, inside, flags);
    }
    return static_cast<int>(fd);
}
