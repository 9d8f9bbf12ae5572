#pragma once
// File names as the system gives them, to and from QString, without loss.
//
// Names are bytes on Linux. Valid UTF-8 is decoded as QFile::decodeName
// decodes it; every byte that is not part of a valid UTF-8 sequence (a name
// written in Shift JIS, say) becomes the lone surrogate U+DC80..U+DCFF that
// carries it, and encodeFileName turns that surrogate back into the byte.
// So a name decoded here and encoded again gives the same bytes, where
// QFile::decodeName would have replaced such bytes by U+FFFD for good.
// Paths that hold such names must reach the system through encodeFileName
// (not through QFile or QDir, which would encode them as UTF-8).

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace platform {

QString decodeFileName(QByteArrayView bytes);
QByteArray encodeFileName(const QString& name);

}  // namespace platform
