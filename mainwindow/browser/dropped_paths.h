// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// The paths of files dropped on a window.

#include <QByteArrayList>
#include <QStringList>

class QMimeData;

namespace browser {

// The local files among the drop's URLs, as full paths in the order the drop
// gives them. Each path is whole, however long, and keeps the bytes of its
// name (see platform::decodeFileName); URLs of other schemes are left out.
QStringList droppedPaths(const QMimeData& drop);
// The same paths as the system's bytes.
QByteArrayList droppedPathBytes(const QMimeData& drop);

}  // namespace browser
