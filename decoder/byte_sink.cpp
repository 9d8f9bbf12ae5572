// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "decoder/byte_sink.h"

#include <algorithm>
#include <cstring>

// Copies what fits into the buffer and leaves the rest to the subclass; MemorySink uses its
// string's own storage as that buffer, growing it on demand.
void ByteSink::write(const byte* data, std::size_t size)
{
    if (size > capacity_ - used_) {
        writeLarge(data, size);
        return;
    }
    std::memcpy(buffer_ + used_, data, size);
    used_ += size;
}

MemorySink::MemorySink(std::string& target) : target_(target)
{
    used_ = target_.size();
    makeRoom(256);
}

MemorySink::~MemorySink() { finish(); }

void MemorySink::finish()
{
    // Cuts off the unused room, so the string ends at the last byte written.
    target_.resize(used_);
    buffer_ = reinterpret_cast<byte*>(target_.data());
    capacity_ = used_;
}

void MemorySink::makeRoom(std::size_t size)
{
    // At least doubling keeps repeated appends cheap; an empty string starts at 256 bytes.
    target_.resize(std::max(used_ + size, 2 * target_.size()));
    buffer_ = reinterpret_cast<byte*>(target_.data());
    capacity_ = target_.size();
}

void MemorySink::writeLarge(const byte* data, std::size_t size)
{
    makeRoom(size);
    std::memcpy(buffer_ + used_, data, size);
    used_ += size;
}
