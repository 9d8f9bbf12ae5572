// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// A file that cannot be read for the life of this object (see
// PermissionsTakenAway); readable() tells whether the file really is
// unreadable now.

#include "permissions_taken_away.h"

#include <QByteArray>

#include <fcntl.h>
#include <unistd.h>

#include <utility>

class UnreadableFile {
public:
    explicit UnreadableFile(QByteArray path) : taken_(std::move(path), 0644) {}

    bool readable() const
    {
        const int fd = ::open(taken_.path().constData(), O_RDONLY);
        if (fd < 0)
            return false;
        ::close(fd);
        return true;
    }

private:
    PermissionsTakenAway taken_;
};
