// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Which view of the current file the view window shows: the file as it lies
// on disk, or a copy of the editor's decoded text. The main window notes the
// last one asked for in its hidden item View0, by the mode's name.

#include <QString>

enum class ViewMode {
    original,     // "Oliginal"
    decodedText,  // "DeCode Text"
};

inline QString viewModeName(ViewMode mode)
{
    return mode == ViewMode::original ? QStringLiteral("Oliginal") : QStringLiteral("DeCode Text");
}
