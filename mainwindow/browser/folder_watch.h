// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Follows the folder of a file list: when files are created, removed or
// renamed there, lists the folder's matching files anew and tells what
// changed. Changes that come in a burst are taken together: the listing
// starts once the folder has been quiet for kQuietMs, and at the latest
// kLatestMs after the first change of the burst. The listing, and its
// comparison with the one before, run on a thread of their own, so that a
// folder of a hundred thousand files does not hold the window up; one at a
// time, and the changes made while one runs bring one more.
//
// The folder is watched through an open descriptor of it (its /proc path),
// so that a folder whose name is not UTF-8 is followed by its own bytes.

#include "listed_name.h"
#include "listing_changes.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <thread>

class QFileSystemWatcher;

namespace browser {

class FolderWatch : public QObject {
    Q_OBJECT

public:
    static constexpr int kQuietMs = 250;
    static constexpr int kLatestMs = 700;

    explicit FolderWatch(QObject* parent = nullptr);
    // Waits for a listing under way.
    ~FolderWatch() override;

    // Follows `folder` (absolute) for the files that match `mask`, and
    // returns them as they are now (see listMatchingFiles); the first
    // change is told against this listing. What was followed before is
    // dropped, a listing of it under way included.
    QList<ListedName> follow(const QString& folder, const QString& mask);

signals:
    // The followed folder's matching files after a change there, and how
    // they differ from the listing told before.
    void filesChanged(const QList<browser::ListedName>& files, const browser::ListingChanges& changes);

private:
    void unwatch();
    void folderChanged();
    void startListing();
    void finishListing(std::uint64_t generation, const QList<ListedName>& files, const ListingChanges& changes);

    QFileSystemWatcher* watcher_;
    QString watchedPath_;
    int folderFd_ = -1;
    QString folder_;
    QString mask_;
    // The listing told last; handed to the listing under way, which lets
    // it go on its own thread.
    QList<ListedName> told_;
    std::uint64_t generation_ = 0;  // counts follow(); a listing of an older one is dropped
    QTimer quiet_;
    QElapsedTimer sinceFirstChange_;
    std::thread listing_;
    bool listingRuns_ = false;
    bool changedMeanwhile_ = false;
};

}  // namespace browser
