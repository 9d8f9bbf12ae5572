// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// The copy of a stream (standard input, a pipe, a FIFO, a device) that a
// decoding reads more than once, made as the stream is read. Its first
// bytes stay in memory; past kInMemory it goes on in a file without a name
// in the private folder, as long as that folder's file system keeps a
// margin free (roomLeftOn); where the folder cannot take it (none to write
// in, a write that fails there, the margin reached), it goes on in memory,
// up to kMemoryBytes. A stream that fits nowhere is too large to be read
// twice, rather than filling the disk or the memory without end.

#include <cstddef>
#include <cstdint>
#include <functional>

// What the file system of `fd` may still take from a copy: its free space
// less a margin of 5% of its size, and at least 256 MiB, kept for others.
std::uint64_t roomLeftOn(int fd);

class StreamCopy {
public:
    static constexpr std::uint64_t kInMemory = 4 * 1024 * 1024;
    static constexpr std::uint64_t kMemoryBytes = 256 * 1024 * 1024;

    // Where the copy goes; tests put stand-ins in their place.
    struct Places {
        std::function<int()> memoryFile;         // a descriptor, or -1 with errno
        std::function<int()> folderFile;         // likewise, in the private folder
        std::function<std::uint64_t(int)> room;  // roomLeftOn
        std::uint64_t inMemory = kInMemory;
        std::uint64_t memoryBytes = kMemoryBytes;
    };
    static Places defaultPlaces();

    explicit StreamCopy(Places places = defaultPlaces());
    ~StreamCopy();
    StreamCopy(const StreamCopy&) = delete;
    StreamCopy& operator=(const StreamCopy&) = delete;

    // Adds the next bytes of the stream. False when they cannot be kept:
    // tooLarge(), or error() says why.
    bool append(const char* data, std::size_t size);
    // The descriptor of the copy, which is the caller's from then on.
    int take();

    std::uint64_t size() const { return held_; }
    int error() const { return error_; }
    bool tooLarge() const { return tooLarge_; }
    bool inFolder() const { return inFolder_; }

private:
    bool fail(int error);
    // Moves the copy into a file of the folder, to be followed by `adding`
    // bytes, or, where the folder cannot take it, leaves it in memory.
    bool moveToFolder(std::size_t adding);
    // Moves what the folder's file holds (its first held_ bytes) into memory;
    // false when it cannot be there.
    bool moveToMemory(std::uint64_t adding);
    // True when the folder's file may take `size` bytes more.
    bool folderRoomFor(std::size_t size);

    Places places_;
    int fd_ = -1;
    std::uint64_t held_ = 0;
    bool inFolder_ = false;
    bool folderRefused_ = false;  // no file there, or it ran out of room: memory from then on
    std::uint64_t folderLimit_ = 0;  // held_ up to which the folder has room, as last looked at
    int error_ = 0;
    bool tooLarge_ = false;
};
