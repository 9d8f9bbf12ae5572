// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Reads a descriptor ahead on a thread of its own, a buffer at a time, so
// that the passes decode one buffer while the system copies the next. The
// reads follow the descriptor's offset from where it stands when this
// starts; a few buffers are read ahead at most. Where a byte ends the input
// (Ctrl-Z in a mail), the reads look for it here, in the bytes that have
// just come into this thread's cache, and end with the bytes before it.

#include "decoder/buffer_pool.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

class BackgroundReader {
public:
    using Buffer = buffer_pool::Buffer;

    // Each buffer holds `headroom` bytes before the `capacity` that are read
    // into it (room for bytes carried over from the buffer before). With
    // `endByte`, the input ends before the first such byte.
    BackgroundReader(int fd, std::size_t headroom, std::size_t capacity, std::optional<unsigned char> endByte = {},
                     int buffers = 3);
    ~BackgroundReader();
    BackgroundReader(const BackgroundReader&) = delete;
    BackgroundReader& operator=(const BackgroundReader&) = delete;

    struct Piece {
        Buffer bytes;      // read from bytes.get() + headroom on
        std::size_t size;  // 0 at the end of the input
        int error;         // the read failed (errno); size is 0 then
    };
    // The next piece of the input, waiting for it if need be; `done` (the
    // buffer of the piece before, or null) goes back into the rotation.
    Piece next(Buffer done);

private:
    void run();
    // The bytes of a read up to the end byte; true when it was there.
    bool cutAtEndByte(const Buffer& buffer, std::size_t& size) const;

    const int fd_;
    const std::size_t headroom_;
    const std::size_t capacity_;
    const std::optional<unsigned char> endByte_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Piece> read_;
    std::vector<Buffer> free_;
    bool ending_ = false;
    std::thread thread_;
};
