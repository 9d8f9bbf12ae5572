// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Where the file passes write their bytes: a buffer that the passes fill,
// directly or with put/write, and that is drained to a file (OutputFile)
// or grows in memory (MemorySink).

#include "decoder/byte_source.h"

#include <cstddef>
#include <memory>
#include <string>

class ByteSink {
public:
    ByteSink() = default;
    virtual ~ByteSink() = default;
    ByteSink(const ByteSink&) = delete;
    ByteSink& operator=(const ByteSink&) = delete;

    void put(byte b)
    {
        if (used_ == capacity_)
            makeRoom(1);
        buffer_[used_++] = b;
    }
    void put2(byte a, byte b)
    {
        if (used_ + 2 > capacity_)
            makeRoom(2);
        buffer_[used_] = a;
        buffer_[used_ + 1] = b;
        used_ += 2;
    }
    void write(const byte* data, std::size_t size);

    // Room for `size` bytes written straight into the buffer, handed back
    // with commit(the end of what was written). Nothing written there counts
    // until it is committed.
    byte* reserve(std::size_t size)
    {
        if (used_ + size > capacity_)
            makeRoom(size);
        return buffer_ + used_;
    }
    void commit(byte* end) { used_ = static_cast<std::size_t>(end - buffer_); }

    bool failed() const { return failed_; }
    // Hands on everything written; false when any of it could not be.
    virtual bool close() { return !failed_; }

protected:
    // Makes room for at least `size` more bytes after the ones in use,
    // draining or growing the buffer.
    virtual void makeRoom(std::size_t size) = 0;
    // write() of more than fits.
    virtual void writeLarge(const byte* data, std::size_t size) = 0;

    byte* buffer_ = nullptr;
    std::size_t capacity_ = 0;
    std::size_t used_ = 0;
    bool failed_ = false;
};

// Bytes appended to a string, which must outlive the sink and receives
// them in full when the sink is finished or destroyed.
class MemorySink final : public ByteSink {
public:
    explicit MemorySink(std::string& target);
    ~MemorySink() override;

    void finish();
    bool close() override
    {
        finish();
        return true;
    }

private:
    void makeRoom(std::size_t size) override;
    void writeLarge(const byte* data, std::size_t size) override;

    std::string& target_;
};
