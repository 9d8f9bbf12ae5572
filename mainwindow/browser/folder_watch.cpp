// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "folder_watch.h"

#include "folder_scan.h"

#include "platform/file_name_codec.h"

#include <QFileSystemWatcher>

#include <algorithm>
#include <fcntl.h>
#include <unistd.h>

namespace browser {

// Keeps a folder's matching files listed while the folder changes. follow() lists them at once on
// the caller's thread and keeps the result in told_. Later directory signals restart quiet_, whose
// timeout starts a listing on a worker thread; a queued call brings the result back to
// finishListing(), which emits filesChanged. The worker reads only what its lambda captured, and
// generation_ ties each result to the follow() it belongs to.
FolderWatch::FolderWatch(QObject* parent) : QObject(parent), watcher_(new QFileSystemWatcher(this))
{
    quiet_.setSingleShot(true);
    connect(&quiet_, &QTimer::timeout, this, &FolderWatch::startListing);
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, &FolderWatch::folderChanged);
}

FolderWatch::~FolderWatch()
{
    ++generation_;
    // Destroying a joinable std::thread would end the program. A finishListing() call still queued
    // is dropped together with this object.
    if (listing_.joinable())
        listing_.join();
    unwatch();
}

// The folder is watched before it is read, so that nothing created in
// between is missed.
QList<ListedName> FolderWatch::follow(const QString& folder, const QString& mask)
{
    ++generation_;
    quiet_.stop();
    sinceFirstChange_.invalidate();
    changedMeanwhile_ = false;
    unwatch();
    folder_ = folder;
    mask_ = mask;
    folderFd_ = ::open(platform::encodeFileName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd_ >= 0) {
        watchedPath_ = QStringLiteral("/proc/self/fd/%1").arg(folderFd_);
        if (!watcher_->addPath(watchedPath_))
            watchedPath_.clear();
    }
    told_ = listMatchingFiles(folder, mask);
    return told_;
}

void FolderWatch::unwatch()
{
    // The watched path contains the descriptor's number, so the watch has to go before the close;
    // a later open may get the same number for another folder.
    if (!watchedPath_.isEmpty())
        watcher_->removePath(watchedPath_);
    watchedPath_.clear();
    if (folderFd_ >= 0)
        ::close(folderFd_);
    folderFd_ = -1;
}

// Each change puts the listing off until the folder has been quiet for a
// moment, but never beyond kLatestMs after the first change.
void FolderWatch::folderChanged()
{
    if (!sinceFirstChange_.isValid())
        sinceFirstChange_.start();
    // With the first change 600 ms ago, 100 ms are left and the timer runs 100 instead of 250;
    // beyond 700 ms the negative rest is clamped to 0.
    const qint64 left = kLatestMs - sinceFirstChange_.elapsed();
    quiet_.start(static_cast<int>(std::clamp<qint64>(left, 0, kQuietMs)));
}

void FolderWatch::startListing()
{
    sinceFirstChange_.invalidate();
    // The running listing has taken told_ with it, so a second one would have nothing to compare
    // against; it waits for finishListing().
    if (listingRuns_) {
        changedMeanwhile_ = true;
        return;
    }
    if (listing_.joinable())
        listing_.join();
    listingRuns_ = true;
    listing_ = std::thread([this, generation = generation_, folder = folder_, mask = mask_, before = std::move(told_)]() mutable {
        const QList<ListedName> files = listMatchingFiles(folder, mask);
        const ListingChanges changes = listingChanges(before, files);
        before = {};  // freed here rather than on the window's thread
        QMetaObject::invokeMethod(
            this, [this, generation, files, changes] { finishListing(generation, files, changes); }, Qt::QueuedConnection);
    });
}

void FolderWatch::finishListing(std::uint64_t generation, const QList<ListedName>& files, const ListingChanges& changes)
{
    listing_.join();
    listingRuns_ = false;
    // After a newer follow(), told_ already holds that call's listing and must not be overwritten
    // by this older one.
    if (generation == generation_) {
        told_ = files;
        if (changes.size() > 0)
            emit filesChanged(files, changes);
    }
    if (changedMeanwhile_) {
        changedMeanwhile_ = false;
        startListing();
    }
}

}  // namespace browser
