// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// A folder that cannot be entered for the life of this object (see
// PermissionsTakenAway); locked() tells whether the folder really cannot be
// entered now.

#include "permissions_taken_away.h"

#include <QByteArray>

#include <fcntl.h>
#include <unistd.h>

#include <utility>

class LockedFolder {
public:
    explicit LockedFolder(QByteArray path) : taken_(std::move(path), 0755) {}

    bool locked() const
    {
        const int fd = ::open(taken_.path().constData(), O_RDONLY | O_DIRECTORY);
        if (fd < 0)
            return true;
        ::close(fd);
        return false;
    }

private:
    PermissionsTakenAway taken_;
};
