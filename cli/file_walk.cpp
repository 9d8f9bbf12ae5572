/*
 * Turns one argument into calls of `input`, one for each input found. walkArgument() tells "-", a
 * folder to be walked and a plain name apart, and walkFolder() goes down depth first. Each
 * folder's listing is read and sorted in full by readFolder() before it is acted on, so no
 * directory stream stays open while callbacks or deeper levels run. A failure does not stop the
 * walk: it is passed on as an entry with a nonzero error.
 */
#include "cli/file_walk.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>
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
    bool linkedFolder;  // a link to a folder: not walked
    bool special;       // a FIFO, socket or device (or a link to one): never opened from a walk
};

bool isSpecialType(unsigned char type)
{
    return type == DT_FIFO || type == DT_SOCK || type == DT_CHR || type == DT_BLK;
}

// The entries of one folder, sorted; false with errno when it cannot be read.
bool readFolder(const std::string& folder, std::vector<Entry>& entries)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return false;
    int error = 0;
    for (;;) {
        // readdir() returns null both at the end and on failure, and only errno tells them apart,
        // so it is cleared before each call.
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
        // lstat() and not stat(), so that a link still shows as a link and reaches the check
        // below.
        if (e->d_type == DT_UNKNOWN && ::lstat((folder + "/" + name).c_str(), &st) == 0) {  // file systems that do not tell
            isFolder = S_ISDIR(st.st_mode);
            isLink = S_ISLNK(st.st_mode);
            special = !isFolder && !isLink && !S_ISREG(st.st_mode);
        }
        bool linkedFolder = false;
        if (isLink && ::stat((folder + "/" + name).c_str(), &st) == 0) {  // a broken link is opened, and named with its reason
            linkedFolder = S_ISDIR(st.st_mode);
            special = !linkedFolder && !S_ISREG(st.st_mode);
        }
        entries.push_back({name, isFolder, linkedFolder, special});
    }
    ::closedir(dir);
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    // Set last, because closedir() and the sort may change errno, and walkFolder() reads it after
    // a false return.
    errno = error;
    return error == 0;
}

void walkFolder(const std::string& folder, const std::string& relative, const NameMask& mask,
                const std::optional<FolderId>& passOver, const std::function<void(WalkedInput&&)>& input)
{
    std::vector<Entry> entries;
    if (!readFolder(folder, entries)) {
        // Entries read before the failure are dropped; the folder itself is reported instead.
        input({folder, relative, errno});
        return;
    }
    const std::string prefix = folder.back() == '/' ? folder : folder + "/";
    for (const Entry& e : entries) {
        const std::string below = relative.empty() ? e.name : relative + "/" + e.name;
        if (e.linkedFolder)
            continue;
        // Compared by device and inode, so the folder is recognised under any path that leads to
        // it. A folder that can no longer be looked up compares unequal and is walked, which then
        // reports the failure.
        if (e.folder && passOver && folderIdOf(prefix + e.name) == passOver)
            continue;
        // The mask is tried on file names only; a folder is walked whatever its name.
        if (e.folder)
            walkFolder(prefix + e.name, below, mask, passOver, input);
        else if (mask.matches(e.name))
            input({prefix + e.name, below, e.special ? kNotARegularFile : 0});
    }
}

}  // namespace

const int kNotARegularFile = -1;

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
        walkFolder(argument, "", mask, passOver, input);
        return;
    }
    // A folder also ends up here when `recursive` is false, and is passed on as an ordinary name
    // with no error.
    input({argument, lastName(argument), 0});
}
