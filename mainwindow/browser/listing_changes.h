// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// How one listing of a folder becomes the next: both sorted in the order of
// the lists (sortListedNames), compared name by name in one pass, so that
// the rows a list keeps stay as they are (with their selection) and only
// the names that came or went are taken out or put in.

#include "listed_name.h"

namespace browser {

struct ListingChanges {
    qsizetype rowsBefore = 0;      // the size of the listing before
    QList<qsizetype> removedRows;  // rows of the listing before, ascending
    QList<qsizetype> addedRows;    // rows of the listing after, ascending

    qsizetype size() const { return removedRows.size() + addedRows.size(); }
};

ListingChanges listingChanges(const QList<ListedName>& before, const QList<ListedName>& after);

}  // namespace browser
