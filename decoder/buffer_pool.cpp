// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "decoder/buffer_pool.h"

#include <algorithm>
#include <mutex>
#include <new>
#include <sys/mman.h>
#include <utility>
#include <vector>

namespace buffer_pool {
namespace {

constexpr std::size_t kStretchBytes = 2 * 1024 * 1024;
constexpr std::size_t kLargestPooled = kStretchBytes / 2;
constexpr std::size_t kAlignment = 64;

class Pool {
public:
    unsigned char* take(std::size_t bytes)
    {
        std::lock_guard lock(mutex_);
        // Only an exact match will do, which rounding to 64 bytes makes likelier.
        const auto kept = std::find_if(released_.begin(), released_.end(),
                                       [bytes](const auto& buffer) { return buffer.first == bytes; });
        if (kept != released_.end()) {
            unsigned char* bytesKept = kept->second;
            released_.erase(kept);
            return bytesKept;
        }
        // A new stretch gives up what is left of the old one: less than the size asked for, so
        // under a quarter of a stretch.
        if (left_ < bytes && !newStretch())
            return nullptr;
        unsigned char* carved = next_;
        next_ += bytes;
        left_ -= bytes;
        return carved;
    }

    // Keeps `bytes` for the next buffer of `size` if they were carved here;
    // false otherwise.
    bool takeBack(unsigned char* bytes, std::size_t size)
    {
        std::lock_guard lock(mutex_);
        // The size cannot tell: once a stretch is refused, small buffers come from the heap too.
        const bool carvedHere = std::any_of(stretches_.begin(), stretches_.end(), [bytes](const unsigned char* stretch) {
            return bytes >= stretch && bytes < stretch + kStretchBytes;
        });
        if (carvedHere)
            released_.emplace_back(size, bytes);
        return carvedHere;
    }

private:
    // A mapping of its own, page-aligned, whose pages the system gives on
    // first touch; buffers are carved in multiples of kAlignment. A child
    // process gets none of it: the only one, which lets go of a replaced
    // output, has no use for the buffers, and without them its fork copies
    // fewer page tables and leaves none of these pages to be copied when
    // written next.
    bool newStretch()
    {
        if (refused_)
            return false;
        void* mapped = ::mmap(nullptr, kStretchBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED) {
            refused_ = true;
            return false;
        }
        auto* stretch = static_cast<unsigned char*>(mapped);
        ::madvise(stretch, kStretchBytes, MADV_DONTFORK);
        stretches_.push_back(stretch);
        next_ = stretch;
        left_ = kStretchBytes;
        return true;
    }

    std::mutex mutex_;
    std::vector<unsigned char*> stretches_;
    std::vector<std::pair<std::size_t, unsigned char*>> released_;
    unsigned char* next_ = nullptr;
    std::size_t left_ = 0;
    bool refused_ = false;
};

Pool& pool()
{
    static Pool* const instance = new Pool;  // never destroyed: buffers may be released at exit
    return *instance;
}

// 0 and 64 give 64, 65 gives 128. Carving only such sizes keeps next_ aligned.
std::size_t rounded(std::size_t bytes) { return (std::max<std::size_t>(bytes, 1) + kAlignment - 1) & ~(kAlignment - 1); }

}  // namespace

void Release::operator()(unsigned char* bytes) const
{
    if (!bytes)
        return;
    if (!pool().takeBack(bytes, rounded(size)))
        ::operator delete[](bytes, std::align_val_t{kAlignment});
}

Buffer take(std::size_t bytes)
{
    const std::size_t size = rounded(bytes);
    unsigned char* pooled = size <= kLargestPooled ? pool().take(size) : nullptr;
    if (!pooled)
        pooled = static_cast<unsigned char*>(::operator new[](size, std::align_val_t{kAlignment}));
    // Release keeps the size as asked and rounds it again, which finds the same key in the pool.
    return Buffer(pooled, Release{bytes});
}

}  // namespace buffer_pool
