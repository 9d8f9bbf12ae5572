// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// A file or folder whose permissions are taken away for the life of this
// object and given back (as `restoredMode`) at its end. When the tests run
// as root (whom permissions do not stop), file access on this thread is
// checked as an unprivileged user meanwhile (setfsuid, which also drops
// root's right to override them); the folders above must let that user
// through.

#include <QByteArray>

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

class PermissionsTakenAway {
public:
    PermissionsTakenAway(QByteArray path, mode_t restoredMode) : path_(std::move(path)), restoredMode_(restoredMode)
    {
        ::chmod(path_.constData(), 0);
        if (::geteuid() == 0) {
            previousFsuid_ = ::setfsuid(kNobody);
            switchedUser_ = true;
        }
    }
    ~PermissionsTakenAway()
    {
        if (switchedUser_)
            ::setfsuid(static_cast<uid_t>(previousFsuid_));
        ::chmod(path_.constData(), restoredMode_);
    }
    PermissionsTakenAway(const PermissionsTakenAway&) = delete;
    PermissionsTakenAway& operator=(const PermissionsTakenAway&) = delete;

    const QByteArray& path() const { return path_; }

private:
    static constexpr uid_t kNobody = 65534;
    QByteArray path_;
    mode_t restoredMode_;
    bool switchedUser_ = false;
    int previousFsuid_ = 0;
};
