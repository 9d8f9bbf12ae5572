// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// The volumes that stand for drives: the mounted file systems, each named by
// its root path.

#include <QString>
#include <QStringList>

namespace browser {

struct Volume {
    QString root;         // the mount point, "/" for the root file system
    QString displayName;  // the volume's label, or its root when it has none
};

// The mounted volumes that are valid, ready and mounted on a folder (not the
// files that containers bind-mount), in the order of orderVolumeRoots.
// "/" is always among them.
QList<Volume> mountedVolumes();

// Removes repeated roots, then puts "/" first and the others after it in
// name order.
QStringList orderVolumeRoots(QStringList roots);

// The root among `roots` that holds `folder` (absolute): the longest one
// that is the folder itself or a folder above it. Empty when none does.
QString volumeRootOf(const QString& folder, const QStringList& roots);

}  // namespace browser
