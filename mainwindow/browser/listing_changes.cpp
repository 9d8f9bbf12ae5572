// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "listing_changes.h"

namespace browser {

// Walks both listings once with two indexes, which works only if both are in listsBefore() order.
// Names match by bytes alone. From a, c to b, c: a is removed row 0, b is added row 0, and c
// stays.
ListingChanges listingChanges(const QList<ListedName>& before, const QList<ListedName>& after)
{
    ListingChanges changes;
    changes.rowsBefore = before.size();
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < before.size() && j < after.size()) {
        if (before[i].bytes == after[j].bytes) {
            ++i;
            ++j;
        } else if (listsBefore(before[i], after[j])) {
            changes.removedRows.append(i++);
        } else {
            changes.addedRows.append(j++);
        }
    }
    for (; i < before.size(); ++i)
        changes.removedRows.append(i);
    for (; j < after.size(); ++j)
        changes.addedRows.append(j);
    return changes;
}

}  // namespace browser
