// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "platform/pending_file.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdint>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// Writes a new file out of sight and gives it its final name only when it is complete. openIn()
// creates it without a name where the system allows that, else under a temporary name; placeAs()
// links or renames it into place, and abandon() throws it away. An open fd_ with an empty
// temporary_ means that the file has no name yet, and folder_ must stay open until the file is
// placed or dropped. Temporary names carry machine and process, so removeLeftTemporaryFiles() can
// tell which ones a dead process left behind.
constexpr int kNameAttempts = 100;
constexpr const char* kOwnDescriptors = "/proc/self/fd";
constexpr const char* kTemporaryPrefix = ".sorafumi-";
constexpr std::size_t kLetters = 16;

// The errors of an O_TMPFILE open that mean the file system has none.
bool unnamedFilesUnsupported(int error) { return error == EOPNOTSUPP || error == EISDIR || error == EINVAL; }

std::string randomLetters()
{
    // One generator per thread needs no lock; its address in the seed sets the threads' generators
    // apart.
    static thread_local std::mt19937_64 random(std::random_device{}() ^ reinterpret_cast<std::uintptr_t>(&random));
    char letters[kLetters + 1];
    // Padded to exactly kLetters digits, which readTemporaryName() relies on: 255 gives
    // "00000000000000ff".
    std::snprintf(letters, sizeof letters, "%016llx", static_cast<unsigned long long>(random()));
    return letters;
}

// This machine's name as a part of a file name: letters, digits, '.', '-'
// and '_' kept, anything else '_'.
const std::string& machineName()
{
    static const std::string name = [] {
        // The last byte stays zero, since gethostname() may leave a name that it cuts short
        // without a terminator.
        char host[256] = {};
        if (::gethostname(host, sizeof host - 1) != 0 || host[0] == '\0')
            return std::string("localhost");
        std::string kept(host);
        // Keeps the whole file name far below the usual limit of 255 bytes: 10 + 64 + 1 + 10 + 1 +
        // 16 = 102 with a ten-digit pid.
        kept.resize(std::min<std::size_t>(kept.size(), 64));
        for (char& c : kept)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '_')
                c = '_';
        return kept;
    }();
    return name;
}

bool allOf(const std::string& text, std::size_t from, std::size_t to, int (*kind)(int))
{
    // An empty range does not match. The cast matters because the <cctype> functions are undefined
    // for negative values.
    return from < to &&
           std::all_of(text.begin() + static_cast<std::ptrdiff_t>(from), text.begin() + static_cast<std::ptrdiff_t>(to),
                       [&](char c) { return kind(static_cast<unsigned char>(c)) != 0; });
}

struct TemporaryName {
    std::string machine;
    pid_t pid = 0;
};

// The parts of a temporary name: its machine's name and process; nothing
// for any other name.
bool readTemporaryName(const std::string& name, TemporaryName& parts)
{
    const std::size_t prefix = std::char_traits<char>::length(kTemporaryPrefix);
    // The 4 stands for the least that can come between prefix and letters: one character of
    // machine name, a dash, one digit, a dash.
    if (name.compare(0, prefix, kTemporaryPrefix) != 0 || name.size() < prefix + kLetters + 4)
        return false;
    // Read from the right, because a machine name may itself hold dashes: ".sorafumi-my-pc-412-"
    // and 16 letters give "my-pc" and 412.
    const std::size_t letters = name.size() - kLetters;
    if (name[letters - 1] != '-' || !allOf(name, letters, name.size(), ::isxdigit))
        return false;
    const std::size_t dash = name.rfind('-', letters - 2);
    // At most ten digits, so that std::stoll below cannot overflow and throw.
    if (dash == std::string::npos || dash < prefix + 1 || letters - 1 - (dash + 1) > 10 ||
        !allOf(name, dash + 1, letters - 1, ::isdigit))
        return false;
    parts.machine = name.substr(prefix, dash - prefix);
    parts.pid = static_cast<pid_t>(std::stoll(name.substr(dash + 1, letters - 1 - (dash + 1))));
    return true;
}

// Signal 0 only asks whether the process exists. EPERM means that it does, under another user, so
// ESRCH alone counts. Zero and negative numbers would address process groups.
bool processHasEnded(pid_t pid) { return pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH; }

}  // namespace

std::string temporaryFileName(pid_t pid, const std::string& letters)
{
    // readTemporaryName() takes this layout apart again; the two must change together.
    return kTemporaryPrefix + machineName() + "-" + std::to_string(pid) + "-" + letters;
}

bool isTemporaryFileName(const std::string& name)
{
    TemporaryName parts;
    return readTemporaryName(name, parts);
}

void removeLeftTemporaryFiles(int folder)
{
    // A descriptor of its own, because closedir() closes it and the caller keeps `folder`; a
    // folder opened with O_PATH could not be listed either.
    const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = listing >= 0 ? ::fdopendir(listing) : nullptr;
    if (!dir) {
        // fdopendir() takes the descriptor over only when it succeeds.
        if (listing >= 0)
            ::close(listing);
        return;
    }
    const pid_t self = ::getpid();
    while (const dirent* e = ::readdir(dir)) {
        TemporaryName parts;
        if (e->d_name[0] != '.' || !readTemporaryName(e->d_name, parts))
            continue;
        struct stat st {};
        // A process number means something only on its own machine, and the folder may be shared
        // by several. This process's own files may still be in use. Links and folders that happen
        // to have such a name are left alone.
        if (parts.machine == machineName() && parts.pid != self && processHasEnded(parts.pid) &&
            ::fstatat(folder, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
            ::unlinkat(folder, e->d_name, 0);
    }
    ::closedir(dir);
}

// `make` must set errno when it fails: EEXIST leads to another name, anything else ends the
// search. temporary_ is set only after success, so abandon() does not remove a file that belongs
// to someone else.
template <class Make>
bool PendingFile::withFreeTemporaryName(Make make)
{
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string candidate = temporaryFileName(::getpid(), randomLetters());
        if (make(candidate)) {
            temporary_ = candidate;
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

bool PendingFile::open(const std::string& folder, mode_t mode, Naming naming)
{
    const int fd = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    if (!openIn(fd, mode, naming)) {
        // close() may change errno, which the caller reads for the reason.
        const int error = errno;
        ::close(fd);
        errno = error;
        return false;
    }
    // Set only now: openIn() begins with abandon(), which clears the flag, and when it fails the
    // descriptor is closed here and must not be closed twice.
    ownsFolder_ = true;
    return true;
}

bool PendingFile::openIn(int folder, mode_t mode, Naming naming)
{
    // An object used again drops its unplaced file first.
    abandon();
    folder_ = folder;
    // An unnamed file gets its name through /proc later, so without /proc it could never be
    // placed.
    static const bool canLinkUnnamed = ::access(kOwnDescriptors, X_OK) == 0;
    if (naming == Naming::UnnamedWherePossible && canLinkUnnamed) {
        fd_ = ::openat(folder_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
        if (fd_ >= 0)
            return true;
        // Only a file system without unnamed files leads on to a named one; an error such as
        // EACCES is final.
        if (!unnamedFilesUnsupported(errno)) {
            const int error = errno;
            closeFolder();
            errno = error;
            return false;
        }
    }
    if (withFreeTemporaryName([&](const std::string& name) {
            // O_EXCL makes sure that the file is new and that no symbolic link of that name is
            // followed.
            fd_ = ::openat(folder_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
            return fd_ >= 0;
        }))
        return true;
    const int error = errno;
    closeFolder();
    errno = error;
    return false;
}

bool PendingFile::link(const std::string& name) const
{
    // The entry in /proc is a link to the open file; AT_SYMLINK_FOLLOW makes linkat() name that
    // file and not the entry.
    const std::string self = std::string(kOwnDescriptors) + "/" + std::to_string(fd_);
    return ::linkat(AT_FDCWD, self.c_str(), folder_, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

bool PendingFile::closeDescriptor()
{
    const int fd = fd_;
    // Forgotten before the result is known, since Linux frees the descriptor even when close()
    // reports an error.
    fd_ = -1;
    return fd < 0 || ::close(fd) == 0;
}

void PendingFile::closeFolder()
{
    // A folder handed to openIn() still belongs to the caller.
    if (ownsFolder_)
        ::close(folder_);
    ownsFolder_ = false;
    folder_ = -1;
}

bool PendingFile::placeAs(const std::string& name, bool replace)
{
    const bool unnamed = fd_ >= 0 && temporary_.empty();
    // A link never takes a name that is there; where none is, it is the
    // whole placing, with no second name.
    if (unnamed && link(name)) {
        const bool closed = closeDescriptor();
        closeFolder();
        return closed;
    }
    // The file stays pending here, so the caller can try another name or abandon it.
    if (unnamed && (errno != EEXIST || !replace))
        return false;
    // linkat() cannot replace a file but a rename can, so the unnamed file first gets a temporary
    // name.
    if (unnamed && !withFreeTemporaryName([&](const std::string& candidate) { return link(candidate); }))
        return false;
    // Under its temporary name: closed first, so that a failure to close
    // keeps the old file.
    if (!closeDescriptor())
        return false;
    // Either call works in one step, so nobody sees a half-placed file; RENAME_NOREPLACE fails
    // with EEXIST when the name is taken.
    const int renamed = replace ? ::renameat(folder_, temporary_.c_str(), folder_, name.c_str())
                                : ::renameat2(folder_, temporary_.c_str(), folder_, name.c_str(), RENAME_NOREPLACE);
    if (renamed != 0)
        return false;
    // The temporary name is gone, and abandon() must not try to remove it.
    temporary_.clear();
    closeFolder();
    return true;
}

void PendingFile::abandon()
{
    // Closing is enough for an unnamed file, which vanishes with its last descriptor.
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    // Done before closeFolder(), because the name is relative to folder_. After a successful
    // placeAs() nothing is left to remove.
    if (!temporary_.empty() && folder_ >= 0)
        ::unlinkat(folder_, temporary_.c_str(), 0);
    temporary_.clear();
    closeFolder();
}

}  // namespace platform
