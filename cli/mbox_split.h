// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// The messages of an mbox file, found by GMime's mbox parser: for each, the
// byte range from its first header line (after the "From " line that opens
// it) to the line that opens the next one.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <sys/types.h>

// Calls `message` with the range of each message of the file open on `fd`
// (read from its start; the descriptor stays the caller's), and, in their
// place among them, `unparsed` with the line number (from 1) of the "From "
// line of each message that cannot be parsed; the messages after one go on
// from the next "From " line. False, with the reason in `error`, when the
// file holds no message in mbox form at all or the mail-message module
// cannot be loaded.
bool forEachMboxMessage(int fd, const std::function<void(std::uint64_t begin, std::uint64_t end)>& message,
                        const std::function<void(std::uint64_t line)>& unparsed, std::string& error);

// Reads the bytes begin..end of the file open on `fd` as the message they
// hold: a line that begins with one or more '>' and then "From " (quoted so
// in the mbox, so as not to open a message) loses one '>'.
class MboxMessageReader {
public:
    MboxMessageReader(int fd, std::uint64_t begin, std::uint64_t end) : fd_(fd), at_(begin), end_(end) {}

    // As read(2): bytes into `buffer`, 0 at the end, -1 with errno.
    ssize_t read(char* buffer, std::size_t size);

private:
    int fd_;
    std::uint64_t at_;
    std::uint64_t end_;
    bool atLineStart_ = true;
};
