// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "volume_roots.h"

#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>

namespace browser {
namespace {

// Lists the mounted volumes by root path and finds which of a set of roots a folder lies under.
// mountedVolumes() gathers the usable volumes and leaves order and repeats to orderVolumeRoots().
bool isUsableVolume(const QStorageInfo& volume)
{
    return volume.isValid() && volume.isReady() && QFileInfo(volume.rootPath()).isDir();
}

// The added slash keeps matches to whole path parts: "/mnt/a" holds "/mnt/a/x" but not "/mnt/ab".
bool holds(const QString& root, const QString& folder)
{
    if (root == QLatin1String("/"))
        return folder.startsWith(QLatin1Char('/'));
    return folder == root || folder.startsWith(root + QLatin1Char('/'));
}

}  // namespace

QList<Volume> mountedVolumes()
{
    // "/" is put in beforehand, so it is listed even if no usable volume reports it; its name is
    // then the path itself. A second "/" goes out as a repeat.
    QStringList roots{QStringLiteral("/")};
    QHash<QString, QString> names;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!isUsableVolume(volume))
            continue;
        roots.append(volume.rootPath());
        names.insert(volume.rootPath(), volume.displayName());
    }
    QList<Volume> volumes;
    for (const QString& root : orderVolumeRoots(roots))
        volumes.append({root, names.value(root, root)});
    return volumes;
}

QStringList orderVolumeRoots(QStringList roots)
{
    roots.removeDuplicates();
    std::sort(roots.begin(), roots.end(), [](const QString& a, const QString& b) {
        const bool aIsRoot = a == QLatin1String("/");
        const bool bIsRoot = b == QLatin1String("/");
        if (aIsRoot != bIsRoot)
            return aIsRoot;
        return a < b;
    });
    return roots;
}

QString volumeRootOf(const QString& folder, const QStringList& roots)
{
    QString best;
    for (const QString& root : roots) {
        if (holds(root, folder) && root.size() > best.size())
            best = root;
    }
    return best;
}

}  // namespace browser
