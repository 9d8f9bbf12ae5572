#pragma once
// Working buffers of the file passes (the reads, the writes and the pair
// tables), carved out of 2 MiB stretches that the system is asked to back
// with huge pages. Where page tables are costly (a virtual machine that
// shadows them: about 12 µs for the first touch of each 4 KiB page), a
// buffer of 256 KiB costs about 0.8 ms before a byte goes through it; a
// huge page costs one fault for eight such buffers.
//
// A released buffer is kept for the next one of the same size, so a batch
// of files touches no new memory after its first long file. The stretches
// stay for the life of the process. A size above half a stretch,
// or any size once the system refuses a stretch, comes from the ordinary
// heap.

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
