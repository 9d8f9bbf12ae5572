// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Path arithmetic of the file browser. Paths use "/"; a folder path has no
// trailing "/" except the root "/" itself.

#include <QList>
#include <QString>

namespace browser {

struct FolderAndName {
    QString folder;  // up to and including the last "/"; empty when there is none
    QString name;    // everything after it
};

FolderAndName splitFolderAndName(const QString& path);

// `path` made absolute against `base` (an absolute folder) and cleaned:
// "." and ".." resolved by name, repeated and trailing "/" removed.
QString absoluteFolderPath(const QString& base, const QString& path);

// `name` inside `folder`, with one "/" between them.
QString joinPath(const QString& folder, const QString& name);

struct FolderLevel {
    QString path;   // the folder itself
    QString label;  // what a list shows for it: "/" for the root, else its name
};

// The folders from the root down to `folder` (absolute, clean), one level
// each: "/a/b" gives "/", "/a", "/a/b".
QList<FolderLevel> foldersFromRoot(const QString& folder);

}  // namespace browser
