// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "cli/text_spool.h"

#include "cli/unnamed_file.h"

#include <sys/stat.h>
#include <unistd.h>

// Hands out descriptors for waiting texts and keeps count of the memory they may use. inMemory()
// reserves the bound, settle() replaces it with the size written, and release() returns what is
// left. The count and the folder flag are atomic, shared by all callers.
TextSpools::Spool TextSpools::inFolder()
{
    if (folderFailed_)
        return {};
    const int fd = unnamedFileInPrivateFolder();
    if (fd < 0) {
        folderFailed_ = true;  // none to write in: it will not come during the run
        return {};
    }
    return {fd, 0, true};
}

TextSpools::Spool TextSpools::inMemory(std::uint64_t bytes)
{
    std::uint64_t reserved = reserved_.load();
    do {
        // Subtracting instead of adding keeps a huge `bytes` from wrapping past the bound. A
        // failed exchange reloads `reserved`, and the check runs again.
        if (bytes > memoryBytes_ || reserved > memoryBytes_ - bytes)
            return {};
    } while (!reserved_.compare_exchange_weak(reserved, reserved + bytes));
    const int fd = unnamedFileInMemory();
    if (fd < 0) {
        reserved_ -= bytes;
        return {};
    }
    return {fd, bytes, false};
}

void TextSpools::settle(Spool& spool)
{
    struct stat st {};
    if (spool.inFolder || spool.fd < 0 || ::fstat(spool.fd, &st) != 0)
        return;
    const auto held = static_cast<std::uint64_t>(st.st_size);
    // From 100 reserved to 30 held the count goes 100, 130, 30: in between, inMemory() may refuse
    // needlessly but cannot overcommit.
    reserved_ += held;  // unsigned: the sum first, then the difference
    reserved_ -= spool.reserved;
    spool.reserved = held;
}

void TextSpools::release(Spool& spool)
{
    if (spool.fd >= 0)
        ::close(spool.fd);
    reserved_ -= spool.reserved;
    spool = {};
}

std::uint64_t TextSpools::textBound(std::uint64_t inputBytes, bool utf8)
{
    constexpr std::uint64_t kLastLineEnd = 2;
    return inputBytes * (utf8 ? 6 : 2) + kLastLineEnd;
}
