// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// A growable buffer of bytes for hundreds of MiB, in memory mapped for it
// alone and asked to be backed by huge pages where the system gives them on
// request (transparent huge pages in "madvise" mode): filling it then takes
// far fewer page faults, which on a virtual machine cost more than the
// copying. The bytes are written straight into it, never zeroed first, and
// growing moves its pages rather than its bytes.

#include <cstddef>

class PageBuffer {
public:
    PageBuffer() = default;
    ~PageBuffer();
    PageBuffer(const PageBuffer&) = delete;
    PageBuffer& operator=(const PageBuffer&) = delete;

    // Room for at least `capacity` bytes in all; false when the memory
    // cannot be had (the bytes held stay).
    bool reserve(std::size_t capacity);

    const char* data() const { return data_; }
    std::size_t size() const { return size_; }
    std::size_t capacity() const { return capacity_; }
    // Where the next bytes go; `added` takes the count written there.
    char* room() { return data_ + size_; }
    void added(std::size_t count) { size_ += count; }

private:
    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};
