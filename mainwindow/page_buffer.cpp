// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "mainwindow/page_buffer.h"

#include <sys/mman.h>

namespace {

// Keeps the bytes in one anonymous mapping that grows by whole pages and is unmapped at the end.
constexpr std::size_t kPage = 4096;

}  // namespace

PageBuffer::~PageBuffer()
{
    if (data_)
        ::munmap(data_, capacity_);
}

bool PageBuffer::reserve(std::size_t capacity)
{
    if (capacity <= capacity_)
        return true;
    // Rounds up to whole pages: 5000 becomes 8192, and 4096 stays.
    capacity = (capacity + kPage - 1) / kPage * kPage;
    // The mapping may move, so pointers taken from data() or room() before growing must be fetched
    // again.
    void* mapped = data_ ? ::mremap(data_, capacity_, capacity, MREMAP_MAYMOVE)
                         : ::mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return false;
    ::madvise(mapped, capacity, MADV_HUGEPAGE);  // a hint; small pages without it
    data_ = static_cast<char*>(mapped);
    capacity_ = capacity;
    return true;
}
