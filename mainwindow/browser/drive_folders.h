// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// The last folder shown on each volume, as Windows keeps one current folder
// per drive, so that going back to a volume goes back to that folder.

#include <QHash>
#include <QString>

namespace browser {

class DriveFolders {
public:
    void setFolderOfDrive(const QString& root, const QString& folder);

    // The folder last shown on the volume `root` while it can still be
    // entered; otherwise (never shown, or since removed) the root itself.
    QString folderOfDrive(const QString& root) const;

private:
    QHash<QString, QString> folders_;
};

}  // namespace browser
