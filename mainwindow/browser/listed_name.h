// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// A name as a list shows it, with the bytes the system gave for it. Two
// names can read alike and still be two files (日本語.eml in UTF-8 and in
// Shift JIS, side by side in one folder: see platform::decodeFileName), so
// a listed name is opened by its bytes, never by the text shown.

#include <QByteArray>
#include <QList>
#include <QString>

class QListWidgetItem;

namespace browser {

struct ListedName {
    QString shown;
    QByteArray bytes;

    bool isEmpty() const { return bytes.isEmpty(); }
    friend bool operator==(const ListedName&, const ListedName&) = default;
};

// The item data role under which the browser's lists keep each row's bytes.
inline constexpr int NameBytesRole = Qt::UserRole + 2;

// A name that no list gave: the text as the system would spell it.
ListedName listedNameOf(const QString& shown);
// The name of a list's item: its text with the bytes it keeps, or, for an
// item put in without them, the text as the system would spell it.
ListedName listedNameOf(const QListWidgetItem& item);

// The order of the lists: without regard to case; names equal but for case
// upper case first; names that read alike by their bytes.
bool listsBefore(const ListedName& a, const ListedName& b);
void sortListedNames(QList<ListedName>& names);

}  // namespace browser
