// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "path_parts.h"

#include <QDir>

namespace browser {

// Splits, joins and cleans paths purely as text, without asking the file system whether they
// exist.
FolderAndName splitFolderAndName(const QString& path)
{
    // Without a "/" this is -1, so the folder becomes left(0), which is empty, and the name
    // mid(0), the whole path.
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return {path.left(slash + 1), path.mid(slash + 1)};
}

QString absoluteFolderPath(const QString& base, const QString& path)
{
    const QString absolute = path.startsWith(QLatin1Char('/')) ? path : joinPath(base, path);
    return QDir::cleanPath(absolute);
}

QString joinPath(const QString& folder, const QString& name)
{
    if (folder.endsWith(QLatin1Char('/')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

QList<FolderLevel> foldersFromRoot(const QString& folder)
{
    // The split skips empty parts and so never yields the root, which is put in here; for "/" it
    // stays the only level.
    QList<FolderLevel> levels{{QStringLiteral("/"), QStringLiteral("/")}};
    QString path;
    for (const QString& part : folder.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        path += QLatin1Char('/') + part;
        levels.append({path, part});
    }
    return levels;
}

}  // namespace browser
