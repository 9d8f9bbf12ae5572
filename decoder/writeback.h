// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Starts the system writing a long output file to the disk as it is
// written, every few MiB, so that closing the file or renaming it over an
// older one does not start all of that at once. The descriptor is looked at
// only once that much has been written: a short output costs nothing.

#include <cstddef>

class Writeback {
public:
    explicit Writeback(int fd) : fd_(fd) {}

    // `bytes` more have just been written to the descriptor.
    void wrote(std::size_t bytes);

private:
    static constexpr std::size_t kBytes = 8 * 1024 * 1024;
    int fd_;
    int regularFile_ = -1;  // not yet looked at
    std::size_t unstarted_ = 0;
};
