// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Hands buffers to `drain` on a thread of its own, in the order they are
// queued, so that the passes go on decoding while the output is written (or
// converted and written) elsewhere. A few buffers are in flight at most: a
// buffer to fill next is waited for while they are all queued or being
// drained. After a failed drain the rest is dropped and the failure kept.

#include "decoder/buffer_pool.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class BackgroundWriter {
public:
    using Buffer = buffer_pool::Buffer;
    // Takes `size` bytes; 0, or the errno of a failure.
    using Drain = std::function<int(const unsigned char* data, std::size_t size)>;

    // `buffers` more buffers of `capacity` bytes are made for the rotation.
    BackgroundWriter(Drain drain, std::size_t capacity, int buffers = 3);
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    // An empty buffer of the capacity given, waiting for one if need be.
    Buffer emptyBuffer();
    // Queues `size` bytes of `full`, which it takes.
    void queue(Buffer full, std::size_t size);
    // Waits until everything queued is drained; false when any drain
    // failed (errno is then that failure's).
    bool finish();
    // True once a drain has failed.
    bool failed() const;

private:
    struct Piece {
        Buffer bytes;
        std::size_t size;
    };
    void run();

    const Drain drain_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Piece> queued_;
    std::vector<Buffer> free_;
    bool ending_ = false;
    int error_ = 0;
    std::thread thread_;
};
