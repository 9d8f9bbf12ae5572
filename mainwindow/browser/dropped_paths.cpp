// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "dropped_paths.h"

#include "platform/file_name_codec.h"

#include <QMimeData>
#include <QUrl>

namespace browser {
namespace {

// QUrl::toLocalFile would decode the percent escapes as UTF-8 and lose the
// bytes of a name in another code; the escapes are decoded to bytes here.
QByteArray localPathOf(const QUrl& url)
{
    QByteArray path = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    const QString host = url.host();
    if (!host.isEmpty() && host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) != 0)
        path.prepend("//" + platform::encodeFileName(host));
    return path;
}

}  // namespace

QStringList droppedPaths(const QMimeData& drop)
{
    QStringList paths;
    for (const QByteArray& path : droppedPathBytes(drop))
        paths.append(platform::decodeFileName(path));
    return paths;
}

QByteArrayList droppedPathBytes(const QMimeData& drop)
{
    QByteArrayList paths;
    for (const QUrl& url : drop.urls()) {
        if (url.isLocalFile())
            paths.append(localPathOf(url));
    }
    return paths;
}

}  // namespace browser
