// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// File names as the system gives them, to and from QString, without loss.
//
// Names are bytes on Linux. Each component of a path is decoded on its own:
// - valid UTF-8 as QFile::decodeName decodes it;
// - else, a name whose every byte belongs to a code page 932 character (a
//   Shift JIS name from a Windows archive) as that text, so the user reads
//   it; the bytes it stands for are remembered for the rest of the run and
//   encodeFileName gives them back;
// - else every byte that is not part of a valid UTF-8 sequence becomes the
//   lone surrogate U+DC80..U+DCFF that carries it, and encodeFileName turns
//   that surrogate back into the byte.
// So a name decoded here and encoded again gives the same bytes, where
// QFile::decodeName would have replaced such bytes by U+FFFD for good.
// Paths that hold such names must reach the system through encodeFileName
// (not through QFile or QDir, which would encode them as UTF-8). A UTF-8 name
// that reads exactly as a Shift JIS name seen earlier in the run is taken for
// that name.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace platform {

QString decodeFileName(QByteArrayView bytes);
QByteArray encodeFileName(const QString& name);

}  // namespace platform
