// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "decoder/background_reader.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

// Keeps one thread filling buffers from a descriptor while the consumer works on earlier ones.
// Empty buffers wait in `free_` and filled pieces in `read_`, both under one mutex. next() puts a
// used buffer back and takes the oldest piece; with `free_` empty the thread pauses. A piece of
// size 0 marks the end: the thread queues it last and returns.
BackgroundReader::BackgroundReader(int fd, std::size_t headroom, std::size_t capacity,
                                   std::optional<unsigned char> endByte, int buffers)
    : fd_(fd), headroom_(headroom), capacity_(capacity), endByte_(endByte)
{
    for (int i = 0; i < buffers; ++i)
        free_.push_back(buffer_pool::take(headroom + capacity));
    thread_ = std::thread([this] { run(); });
}

BackgroundReader::~BackgroundReader()
{
    {
        std::lock_guard lock(mutex_);
        ending_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

BackgroundReader::Piece BackgroundReader::next(Buffer done)
{
    std::unique_lock lock(mutex_);
    if (done) {
        free_.push_back(std::move(done));
        changed_.notify_all();
    }
    changed_.wait(lock, [this] { return !read_.empty(); });
    Piece piece = std::move(read_.front());
    read_.pop_front();
    if (piece.size == 0)
        read_.push_front({nullptr, 0, piece.error});  // the end stays the answer
    return piece;
}

bool BackgroundReader::cutAtEndByte(const Buffer& buffer, std::size_t& size) const
{
    if (!endByte_ || size == 0)
        return false;
    const unsigned char* fresh = buffer.get() + headroom_;
    const void* found = std::memchr(fresh, *endByte_, size);
    if (!found)
        return false;
    // With four fresh bytes and the end byte third, `size` goes from 4 to 2. An end byte in front
    // gives 0, and run() then queues the end piece alone.
    size = static_cast<std::size_t>(static_cast<const unsigned char*>(found) - fresh);
    return true;
}

void BackgroundReader::run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return !free_.empty() || ending_; });
        if (ending_)
            return;
        Buffer buffer = std::move(free_.back());
        free_.pop_back();
        // Unlocked for the read, which may block, so that next() can go on handing out pieces. The
        // buffer is in neither container now, so no other thread reaches it.
        lock.unlock();
        ssize_t n;
        do
            n = ::read(fd_, buffer.get() + headroom_, capacity_);
        while (n < 0 && errno == EINTR);
        const int error = n < 0 ? errno : 0;
        std::size_t size = n > 0 ? static_cast<std::size_t>(n) : 0;
        const bool endByteRead = cutAtEndByte(buffer, size);
        lock.lock();
        if (size > 0)
            read_.push_back({std::move(buffer), size, 0});
        // Data cut at an end byte is queued first and the end right behind it.
        if (size == 0 || endByteRead)
            read_.push_back({nullptr, 0, error});
        changed_.notify_all();
        if (size == 0 || endByteRead)
            return;
    }
}
