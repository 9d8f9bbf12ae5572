// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Working buffers of the file passes (the reads, the writes and the pair
// tables), carved out of 2 MiB stretches of small pages, each touched first
// by the thread that fills it.
//
// A released buffer is kept for the next one of the same size, so a batch
// of files touches no new memory after its first long file. The stretches
// stay for the life of the process. A size above half a stretch, or any
// size once the system refuses a stretch, comes from the ordinary heap.
//
// The stretches were asked to be huge pages once, which saves a fault for
// each small page (about 1,200 for a 64 MiB mail, 2.5 ms) when the system
// has a huge page at hand. On a virtual machine that hands free memory back
// to its host, it mostly has none: a run started a second after the last
// one waited about 5 ms for each of its huge pages, while small pages come
// from those just freed (a 64 MiB mail, 15 runs alternating with a pause of
// 0.8 s before each: 25.8 ms median with huge pages, 19.5 ms without; 20.3
// and 20.6 ms without the pause).

#include <cstddef>
#include <memory>
#include <type_traits>

namespace buffer_pool {

struct Release {
    std::size_t size = 0;
    void operator()(unsigned char* bytes) const;
};
using Buffer = std::unique_ptr<unsigned char[], Release>;

// `bytes` uninitialised bytes, aligned to 64.
Buffer take(std::size_t bytes);

// A fixed number of plain values in a buffer of the pool, uninitialised.
template <class T>
class Array {
    static_assert(std::is_trivial_v<T>);

public:
    explicit Array(std::size_t size) : bytes_(take(size * sizeof(T))) {}

    T& operator[](std::size_t i) { return data()[i]; }
    const T& operator[](std::size_t i) const { return data()[i]; }
    T* data() { return reinterpret_cast<T*>(bytes_.get()); }
    const T* data() const { return reinterpret_cast<const T*>(bytes_.get()); }

private:
    Buffer bytes_;
};

}  // namespace buffer_pool
