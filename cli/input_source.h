// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// One input as the decoder reads it. The decoder reads a file by name, more
// than once (detection, then decoding), so:
// - a regular file is opened once and read by descriptor, or by its name;
//   what it is (and, once read by name, what the name stands for) is looked
//   at before and after, so that a change while it is read (or the name given
//   to another file) is noticed;
// - standard input, a pipe, a FIFO or a device can be read only once: its
//   bytes are copied as it is read (StreamCopy: in memory, or in a file
//   without a name in the private per-user folder, within bounds), and the
//   decoder reads that copy. Where the caller's test of its first bytes
//   says that they settle a decoding that reads on from the stream itself
//   (mail given its code), the stream is read no further here: the decoder
//   reads prefix() and then streamDescriptor(), once.

#include "cli/stream_copy.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <sys/stat.h>

class InputSource {
public:
    InputSource() = default;
    ~InputSource();
    InputSource(const InputSource&) = delete;
    InputSource& operator=(const InputSource&) = delete;

    // Whether the first bytes of a stream suffice for its decoding to read
    // on from the stream once (readsOnce()).
    using PrefixTest = std::function<bool(std::string_view prefix)>;

    // `argument` is a file name or "-" for standard input. False with the
    // reason in error() when it cannot be opened, is a folder, or a stream
    // cannot be read to its end or is too large to be copied.
    bool open(const std::string& argument, const PrefixTest& readOnceWhen = {});
    // Takes the bytes of a stream that is already open (`fd` stays the caller's).
    bool openStream(int fd, const PrefixTest& readOnceWhen = {});
    // Takes a copy of the bytes that `read` gives (as read(2) does: a count,
    // 0 at the end, -1 with errno).
    bool openReader(const std::function<ssize_t(char*, std::size_t)>& read);

    // The name under which the decoder reads the input.
    const std::string& readPath() const;
    // A descriptor of the bytes, or -1.
    int descriptor() const { return fd_; }
    std::uint64_t size() const { return static_cast<std::uint64_t>(opened_.st_size); }
    int error() const { return error_; }
    // True when the failure came while a stream was being read or copied,
    // not from opening the input.
    bool failedWhileCopying() const { return copying_ && fd_ < 0 && error_ != 0; }
    // True when a stream's copy found no more room (StreamCopy).
    bool tooLargeToReadTwice() const { return tooLarge_; }

    // A stream that the decoding reads once: its first bytes, read here,
    // and the stream itself, at the byte after them.
    bool readsOnce() const { return stream_ >= 0; }
    std::string_view prefix() const { return prefix_; }
    int streamDescriptor() const { return stream_; }

    // All the bytes of an input of at most kReadAtOnce, read from the start
    // through descriptor(); false when the input is larger or cannot be read
    // that way (errno then says why). A folder of small mails then costs a
    // few system calls a file instead of the score that reading each by name
    // more than once takes.
    bool readSmall(std::string& bytes) const;
    static constexpr std::uint64_t kReadAtOnce = 1024 * 1024;

    // False when the file has changed since it was opened (its size or its
    // modification time), as when it is written to while it is read. A
    // stream read once has nothing to compare and counts as unchanged.
    bool unchanged() const;

    // The most of a stream kept in memory before its copy goes on in a file;
    // also the most of it that readOnceWhen is asked about.
    static constexpr std::size_t kInMemory = StreamCopy::kInMemory;

private:
    using Reader = std::function<ssize_t(char*, std::size_t)>;
    enum class PrefixRead { Settled, Ended, Longer, Failed };

    bool fail(int error);
    bool useDescriptor(int fd);
    bool copyStream(const Reader& read, const PrefixTest& readOnceWhen = {}, int stream = -1);
    // Reads up to kInMemory bytes into prefix_, asking `test` about them
    // now and then.
    PrefixRead readPrefix(const Reader& read, const PrefixTest& test);

    int fd_ = -1;
    int stream_ = -1;  // readsOnce(): the stream, ours
    std::string prefix_;
    int error_ = 0;
    bool copying_ = false;
    bool tooLarge_ = false;
    bool byName_ = false;
    mutable bool nameUsed_ = false;  // readPath() was asked for a file read by name
    std::string readPath_;
    struct stat opened_ {};
};
