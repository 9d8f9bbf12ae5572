// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// One pass over a folder's entries, and the order the lists show names in.

#include "listed_name.h"

#include <QStringList>

namespace browser {

struct FolderEntries {
    QStringList folders;      // subfolders, and links to folders
    QList<ListedName> files;  // regular files, and links to them
};

// The entries of `folder`, unsorted, names decoded with
// platform::decodeFileName (the files' with their bytes). Hidden entries (names beginning with ".") are
// left out, as the Windows controls leave out hidden files and folders;
// so are sockets, pipes, devices and broken links. An unreadable folder
// gives no entries.
FolderEntries scanFolder(const QString& folder);

// Sorts names without regard to case; names equal but for case keep a
// fixed order (upper case first).
void sortNames(QStringList& names);

// The files of `folder` whose names match `mask` (see FileMask), in the
// order of the lists (sortListedNames).
QList<ListedName> listMatchingFiles(const QString& folder, const QString& mask);

}  // namespace browser
