// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "folder_scan.h"

#include "file_mask.h"

#include "platform/file_name_codec.h"

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace browser {
namespace {

// Other covers devices, sockets, broken links and the like, which the scan leaves out.
enum class EntryKind { Folder, File, Other };

EntryKind kindOfType(mode_t mode)
{
    if (S_ISDIR(mode))
        return EntryKind::Folder;
    if (S_ISREG(mode))
        return EntryKind::File;
    return EntryKind::Other;
}

// The kind from the folder entry itself when the file system tells it;
// links and unknown types are looked up (a link counts as what it points to).
EntryKind kindOfEntry(int folderFd, const dirent& entry)
{
    switch (entry.d_type) {
    case DT_DIR:
        return EntryKind::Folder;
    case DT_REG:
        return EntryKind::File;
    case DT_LNK:
    case DT_UNKNOWN:
        break;
    default:
        return EntryKind::Other;
    }
    // Flags of 0 make fstatat follow links. A link whose target is gone fails here and counts as
    // Other.
    struct stat st {};
    if (::fstatat(folderFd, entry.d_name, &st, 0) != 0)
        return EntryKind::Other;
    return kindOfType(st.st_mode);
}

}  // namespace

// A folder that cannot be opened gives the same empty result as one without entries. The entries
// come in the order of the file system; sorting is left to the callers.
FolderEntries scanFolder(const QString& folder)
{
    FolderEntries entries;
    DIR* dir = ::opendir(platform::encodeFileName(folder).constData());
    if (!dir)
        return entries;
    // This descriptor belongs to `dir` and is closed by closedir, so it must not be closed
    // separately.
    const int fd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        // Leaves out "." and ".." together with all hidden entries.
        if (entry->d_name[0] == '.')
            continue;
        switch (kindOfEntry(fd, *entry)) {
        case EntryKind::Folder:
            entries.folders.append(platform::decodeFileName(entry->d_name));
            break;
        case EntryKind::File:
            // The name's bytes are kept beside the shown form, so the file can be named to the
            // system exactly as the folder has it.
            entries.files.append({platform::decodeFileName(entry->d_name), QByteArray(entry->d_name)});
            break;
        case EntryKind::Other:
            break;
        }
    }
    ::closedir(dir);
    return entries;
}

void sortNames(QStringList& names)
{
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int order = QString::compare(a, b, Qt::CaseInsensitive);
        // Names that differ only in case would otherwise count as equal, and std::sort gives equal
        // elements no fixed order. With the tie-break "A.txt" always comes before "a.txt".
        return order != 0 ? order < 0 : a < b;
    });
}

QList<ListedName> listMatchingFiles(const QString& folder, const QString& mask)
{
    QList<ListedName> files = scanFolder(folder).files;
    const FileMask fileMask(mask);
    // A mask such as "*.*" skips the matching altogether; otherwise the shown name is tested, and
    // only the files that remain are sorted.
    if (!fileMask.matchesEverything())
        files.removeIf([&](const ListedName& file) { return !fileMask.matches(file.shown); });
    sortListedNames(files);
    return files;
}

}  // namespace browser
