// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "decoder/byte_source.h"

#include <algorithm>
#include <cstring>

// Shows bytes in memory through a window that each refill extends from pos_ by up to piece_ bytes,
// without copying. A piece is at least kLookAhead, so one refill satisfies ensure().
MemorySource::MemorySource(std::string_view bytes, bool ctrlZEndsInput, std::size_t piece)
    : begin_(reinterpret_cast<const byte*>(bytes.data())), stop_(begin_ + bytes.size()), piece_(std::max<std::size_t>(piece, kLookAhead))
{
    if (ctrlZEndsInput && !bytes.empty())
        if (const void* ctrlZ = std::memchr(begin_, 0x1A, bytes.size()))
            stop_ = static_cast<const byte*>(ctrlZ);
    rewind();
}

bool MemorySource::rewind()
{
    pos_ = end_ = begin_;
    ended_ = false;
    refill(0);
    return true;
}

std::size_t MemorySource::refill(std::size_t)
{
    // Compares lengths, since pos_ + piece_ would overflow with the default SIZE_MAX.
    end_ = static_cast<std::size_t>(stop_ - pos_) > piece_ ? pos_ + piece_ : stop_;
    ended_ = end_ == stop_;
    return static_cast<std::size_t>(end_ - pos_);
}
