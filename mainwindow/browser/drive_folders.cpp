// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "drive_folders.h"

#include "folder_access.h"

namespace browser {

void DriveFolders::setFolderOfDrive(const QString& root, const QString& folder)
{
    folders_.insert(root, folder);
}

QString DriveFolders::folderOfDrive(const QString& root) const
{
    // An unknown root gives an empty string here. The folder is tested on every call and stays
    // recorded, so it is used again once it can be entered.
    const QString folder = folders_.value(root);
    if (!folder.isEmpty() && canEnterFolder(folder))
        return folder;
    return root;
}

}  // namespace browser
