// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "listed_name.h"

#include "platform/file_name_codec.h"

#include <QListWidgetItem>

#include <algorithm>

namespace browser {

// Pairs the text of a name with its file name bytes and puts such pairs in order. An item's pair
// comes from its text and NameBytesRole, or by encoding the text when that role is unset.
ListedName listedNameOf(const QString& shown)
{
    return {shown, platform::encodeFileName(shown)};
}

ListedName listedNameOf(const QListWidgetItem& item)
{
    const QVariant bytes = item.data(NameBytesRole);
    if (!bytes.isValid())
        return listedNameOf(item.text());
    return {item.text(), bytes.toByteArray()};
}

bool listsBefore(const ListedName& a, const ListedName& b)
{
    if (const int order = QString::compare(a.shown, b.shown, Qt::CaseInsensitive); order != 0)
        return order < 0;
    // Reached only by names equal but for case; comparing code units puts "A.eml" before "a.eml".
    if (a.shown != b.shown)
        return a.shown < b.shown;
    return a.bytes < b.bytes;
}

void sortListedNames(QList<ListedName>& names)
{
    std::sort(names.begin(), names.end(), listsBefore);
}

}  // namespace browser
