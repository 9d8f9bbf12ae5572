// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// A file list's mask: patterns separated by ";", each with the wildcards
// "*" (any run of characters) and "?" (any one character), matched against
// a whole name without regard to case. Blanks around a pattern do not count.
// "*.*" matches every name, also one without a dot, as it does on Windows.
// A mask without any pattern (empty, or only ";" and blanks) matches every
// name too, so that a badly written filter never hides the whole folder.

#include <QList>
#include <QRegularExpression>
#include <QString>

namespace browser {

class FileMask {
public:
    explicit FileMask(const QString& mask = QStringLiteral("*.*"));

    bool matches(const QString& name) const;
    bool matchesEverything() const { return matchesEverything_; }

private:
    QList<QRegularExpression> patterns_;
    bool matchesEverything_ = false;
};

}  // namespace browser
