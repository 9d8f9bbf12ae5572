// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "decoder/background_writer.h"

#include <cerrno>

// Passes full buffers from the caller to one thread and empty ones back, through `queued_` and
// `free_` under one mutex. The caller takes a buffer from emptyBuffer(), fills it and gives it to
// queue(); the thread drains it and returns it to `free_`. finish() ends the thread, so nothing
// may be queued after it.
BackgroundWriter::BackgroundWriter(Drain drain, std::size_t capacity, int buffers) : drain_(std::move(drain))
{
    for (int i = 0; i < buffers; ++i)
        free_.push_back(buffer_pool::take(capacity));
    thread_ = std::thread([this] { run(); });
}

BackgroundWriter::~BackgroundWriter() { finish(); }

BackgroundWriter::Buffer BackgroundWriter::emptyBuffer()
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !free_.empty(); });
    Buffer empty = std::move(free_.back());
    free_.pop_back();
    return empty;
}

void BackgroundWriter::queue(Buffer full, std::size_t size)
{
    std::lock_guard lock(mutex_);
    queued_.push_back({std::move(full), size});
    changed_.notify_all();
}

void BackgroundWriter::run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return !queued_.empty() || ending_; });
        // `ending_` alone does not stop the thread: it returns with the queue empty, so what was
        // queued before finish() is still drained.
        if (queued_.empty())
            return;
        Piece piece = std::move(queued_.front());
        queued_.pop_front();
        const bool skip = error_ != 0;
        lock.unlock();
        const int error = skip ? 0 : drain_(piece.bytes.get(), piece.size);
        lock.lock();
        if (error != 0 && error_ == 0)
            error_ = error;
        // Goes back even after a skipped or failed drain, or emptyBuffer() could wait forever.
        free_.push_back(std::move(piece.bytes));
        changed_.notify_all();
    }
}

bool BackgroundWriter::finish()
{
    {
        std::lock_guard lock(mutex_);
        ending_ = true;
    }
    changed_.notify_all();
    // Already joined when the destructor runs after an explicit finish().
    if (thread_.joinable())
        thread_.join();
    std::lock_guard lock(mutex_);
    if (error_ != 0)
        errno = error_;
    return error_ == 0;
}

bool BackgroundWriter::failed() const
{
    std::lock_guard lock(mutex_);
    return error_ != 0;
}
