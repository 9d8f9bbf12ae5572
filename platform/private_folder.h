// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// The program's private folder and the files it makes there.
//
// The folder is used only when it is a folder itself (no symbolic link to
// one), belongs to the user and gives group and others no access at all. A
// folder that another user made, or can write into, could hold a link in
// the place of one of our files, or let others read what we put there.
//
// Files in it are created exclusively and never through a symbolic link,
// inside the folder as it was checked (openat on the checked folder's
// descriptor, so a folder swapped in after the check is not used). A regular
// file of the user's own under the new file's name, left by a run that was
// cut short, is removed first; anything else there (a link, a file of
// another user, a folder) is left alone and the file is not made.
//
// Header-only, so that the decoder can use it without linking anything of
// the platform layer.

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform {

enum class FolderState {
    usable,        // a folder of the user's, closed to everyone else
    missing,       // nothing there, or it cannot be looked at (see `error`)
    notAFolder,    // a file or something else stands in its place
    symbolicLink,  // a link, wherever it points
    otherOwner,    // a folder of another user
    openToOthers,  // the user's folder, but group or others have some access
};

struct FolderCheck {
    FolderState state = FolderState::missing;
    int error = 0;    // errno of the failed look, for `missing`
    uid_t owner = 0;  // of what stands there
    mode_t mode = 0;  // its permission bits
    bool usable() const { return state == FolderState::usable; }
    // There is a folder (or a link) there that others could get into: it is
    // not used, not even to be written through once.
    bool unsafe() const
    {
        return state == FolderState::symbolicLink || state == FolderState::otherOwner ||
               state == FolderState::openToOthers;
    }
};

// The verdict on what lstat() or fstat() says of the folder.
inline FolderCheck judgeFolder(const struct stat& st)
{
    FolderCheck check;
    check.owner = st.st_uid;
    check.mode = st.st_mode & 07777;
    if (S_ISLNK(st.st_mode))
        check.state = FolderState::symbolicLink;
    else if (!S_ISDIR(st.st_mode))
        check.state = FolderState::notAFolder;
    else if (st.st_uid != ::geteuid())
        check.state = FolderState::otherOwner;
    else if ((st.st_mode & 077) != 0)
        check.state = FolderState::openToOthers;
    else
        check.state = FolderState::usable;
    return check;
}

inline FolderCheck checkPrivateFolder(const std::filesystem::path& folder)
{
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0) {
        FolderCheck check;
        check.error = errno;
        return check;
    }
    return judgeFolder(st);
}

// Creates every missing folder of `folder`, the last one with mode 0700, and
// checks the last one, whoever made it.
inline FolderCheck makePrivateFolder(const std::filesystem::path& folder)
{
    std::error_code ignored;
    std::filesystem::create_directories(folder.parent_path(), ignored);
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        FolderCheck check;
        check.error = errno;
        return check;
    }
    return checkPrivateFolder(folder);
}

namespace private_folder_detail {

inline std::string octal(mode_t mode)
{
    char text[8];
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
    return text;
}

}  // namespace private_folder_detail

// What is wrong with the folder, as a sentence; empty when it is usable.
inline std::string folderProblem(const std::filesystem::path& folder, const FolderCheck& check)
{
    const std::string name = folder.string();
    switch (check.state) {
    case FolderState::usable: return {};
    case FolderState::missing: return "the folder " + name + " cannot be made: " + std::strerror(check.error);
    case FolderState::notAFolder: return name + " is not a folder";
    case FolderState::symbolicLink: return "the folder " + name + " is a symbolic link, so it is not used";
    case FolderState::otherOwner:
        return "the folder " + name + " belongs to another user (uid " + std::to_string(check.owner) +
               "), so it is not used";
    case FolderState::openToOthers:
        return "the folder " + name + " is open to other users (mode " + private_folder_detail::octal(check.mode) +
               "), so it is not used; chmod 700 makes it usable";
    }
    return {};
}

// A file made in the private folder.
struct PrivateFile {
    int fd = -1;
    int error = 0;        // errno when fd < 0
    std::string refusal;  // when fd < 0 because the folder or what stands under the name is not ours alone: why
};

enum class PrivateName { kept, removed };

namespace private_folder_detail {

// Why an entry under the name of a file to be made is left alone; empty for
// a regular file of the user's own, which may be removed.
inline std::string entryProblem(const std::filesystem::path& file, const struct stat& st)
{
    if (S_ISLNK(st.st_mode))
        return file.string() + " is a symbolic link and is left alone";
    if (!S_ISREG(st.st_mode))
        return file.string() + " is not a regular file and is left alone";
    if (st.st_uid != ::geteuid())
        return file.string() + " belongs to another user (uid " + std::to_string(st.st_uid) + ") and is left alone";
    return {};
}

inline PrivateFile failed(int error, std::string refusal = {})
{
    PrivateFile file;
    file.error = error;
    file.refusal = std::move(refusal);
    return file;
}

// Creates `name` in the checked folder `dir`: exclusively, never through a
// link; a stale regular file of ours under that name is removed first.
inline PrivateFile createIn(int dir, const std::filesystem::path& file, int access, PrivateName name)
{
    const std::string entry = file.filename().string();
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int fd = ::openat(dir, entry.c_str(), access | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            if (name == PrivateName::removed)
                ::unlinkat(dir, entry.c_str(), 0);
            PrivateFile made;
            made.fd = fd;
            return made;
        }
        const int error = errno;
        if (error != EEXIST || attempt > 0)
            return failed(error);
        struct stat st {};
        if (::fstatat(dir, entry.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT)
                continue;  // gone meanwhile
            return failed(errno);
        }
        if (std::string problem = entryProblem(file, st); !problem.empty())
            return failed(EEXIST, std::move(problem));
        if (::unlinkat(dir, entry.c_str(), 0) != 0 && errno != ENOENT)
            return failed(errno);
    }
    return failed(EEXIST);
}

// The descriptor of `folder` once it is found fit, or -1 with `failure`
// filled.
inline int openCheckedFolder(const std::filesystem::path& folder, PrivateFile& failure)
{
    FolderCheck check = checkPrivateFolder(folder);
    if (check.unsafe()) {
        failure = failed(EPERM, folderProblem(folder, check));
        return -1;
    }
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dir < 0) {
        const int error = errno;
        check = checkPrivateFolder(folder);  // changed since the first look?
        failure = failed(error, check.unsafe() ? folderProblem(folder, check) : std::string());
        return -1;
    }
    struct stat st {};
    if (::fstat(dir, &st) != 0) {
        failure = failed(errno);
        ::close(dir);
        return -1;
    }
    check = judgeFolder(st);
    if (!check.usable()) {
        failure = failed(EPERM, folderProblem(folder, check));
        ::close(dir);
        return -1;
    }
    return dir;
}

}  // namespace private_folder_detail

// Makes `file` in its folder, a private folder that is there already
// (makePrivateFolder). `access` is O_WRONLY or O_RDWR; with
// PrivateName::removed the file's name is gone again at once.
inline PrivateFile createPrivateFile(const std::filesystem::path& file, int access,
                                     PrivateName name = PrivateName::kept)
{
    using namespace private_folder_detail;
    PrivateFile made;
    const int dir = openCheckedFolder(file.parent_path(), made);
    if (dir < 0)
        return made;
    made = createIn(dir, file, access, name);
    ::close(dir);
    return made;
}

// A file without a name in the private folder `folder`, open for reading
// and writing. Where the file system cannot make one without a name, the
// file gets a name of its own that is removed at once.
inline PrivateFile createUnnamedPrivateFile(const std::filesystem::path& folder)
{
    using namespace private_folder_detail;
    PrivateFile made;
    const int dir = openCheckedFolder(folder, made);
    if (dir < 0)
        return made;
    made.fd = ::openat(dir, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    made.error = made.fd < 0 ? errno : 0;
    if (made.fd < 0 && (made.error == EOPNOTSUPP || made.error == EISDIR)) {
        static std::atomic<unsigned> serial{0};
        const std::string name = "spool." + std::to_string(::getpid()) + "." + std::to_string(serial++);
        made = createIn(dir, folder / name, O_RDWR, PrivateName::removed);
    }
    ::close(dir);
    return made;
}

}  // namespace platform
