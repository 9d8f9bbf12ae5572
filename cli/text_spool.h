// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Where the decoded text of an input waits for its turn while several
// inputs are decoded at once into one output: a file without a name in the
// private folder; where that folder cannot take it (none to write in, or a
// write that failed there), memory, within kMemoryBytes for all the texts
// waiting at once. A text that fits neither is not spooled: its input waits
// for its turn and is decoded straight into the output, as with one job.

#include <atomic>
#include <cstdint>

class TextSpools {
public:
    static constexpr std::uint64_t kMemoryBytes = 256 * 1024 * 1024;

    struct Spool {
        int fd = -1;
        std::uint64_t reserved = 0;  // bytes of the memory bound held for it
        bool inFolder = false;
    };

    explicit TextSpools(std::uint64_t memoryBytes = kMemoryBytes) : memoryBytes_(memoryBytes) {}

    // A spool in the private folder, unless the folder failed before; fd -1
    // when there is none.
    Spool inFolder();
    // A spool in memory for a text of at most `bytes`; fd -1 when that
    // would pass the bound.
    Spool inMemory(std::uint64_t bytes);
    // Once the text is in it: what a memory spool holds stands for what was
    // reserved.
    void settle(Spool& spool);
    // Closes it and gives its memory back.
    void release(Spool& spool);
    // A text could not be written into the folder's spool but was written
    // elsewhere: the folder is passed over from then on.
    void folderFailed() { folderFailed_ = true; }

    // The most that the text of an input of `inputBytes` can take: a byte of
    // input gives at most two of Shift JIS, and one of those at most three
    // of UTF-8, and plain text ends its last line. (A mail message rendered
    // whole, --mime, counts with what its spool holds once it is written.)
    static std::uint64_t textBound(std::uint64_t inputBytes, bool utf8);

private:
    const std::uint64_t memoryBytes_;
    std::atomic<std::uint64_t> reserved_{0};
    std::atomic<bool> folderFailed_{false};
};
