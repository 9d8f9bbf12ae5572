// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// The test for a running instance: a per-user lock file named after the
// main window's title, held for the whole run.
//
// The lock lives in $XDG_RUNTIME_DIR (per user, emptied at logout) or, when
// that is not set, in the private folder of user_folders.h; where that
// folder is not ours alone (private_folder.h), the run goes without a lock
// rather than let others hold it or read it. A lock left
// behind by an instance that crashed or was killed is recognised by its
// process id and taken over; a lock held by a live instance is never taken,
// however long that instance has been running.

#include <QLockFile>
#include <QString>

#include <memory>

namespace platform {

class SingleInstance {
public:
    // Locks in the standard folder.
    SingleInstance();
    // Locks in `folder` (which must exist); for tests. An empty `folder`
    // takes no lock: every tryAcquire() succeeds.
    explicit SingleInstance(QString folder);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when this process now holds the lock for `title` (or already held
    // it); false when another live process holds it. The lock is released
    // when this object is destroyed or release() is called.
    bool tryAcquire(const QString& title);
    void release();

    // The file that stands for `title`.
    QString lockFilePath(const QString& title) const;

private:
    QString folder_;
    std::unique_ptr<QLockFile> lock_;
};

// The folder of the locks: $XDG_RUNTIME_DIR when it is an absolute path,
// else the private folder; empty when that folder is not ours alone.
QString singleInstanceFolder();

}  // namespace platform
