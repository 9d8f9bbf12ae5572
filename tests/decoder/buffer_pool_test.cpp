// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
// The passes' working buffers: carved apart without overlapping, aligned for
// the vector loads, and handed out again once released, so that a batch of
// files does not take new memory for each file.

#include "decoder/buffer_pool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

namespace {

TEST(BufferPool, BuffersAreAlignedAndApart)
{
    // Sizes as the reads, the writes and the tables take them, an odd one,
    // and one too large to be carved (which comes from the heap).
    const std::vector<std::size_t> sizes = {256 * 1024 + 16, 256 * 1024, 65536, 131072, 1000, 3 * 1024 * 1024};
    std::vector<buffer_pool::Buffer> buffers;
    for (int round = 0; round < 3; ++round)
        for (std::size_t size : sizes)
            buffers.push_back(buffer_pool::take(size));
    for (std::size_t i = 0; i < buffers.size(); ++i) {
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(buffers[i].get()) % 64, 0u) << i;
        std::memset(buffers[i].get(), static_cast<int>(i), sizes[i % sizes.size()]);
    }
    for (std::size_t i = 0; i < buffers.size(); ++i) {
        const std::size_t size = sizes[i % sizes.size()];
        const unsigned char* bytes = buffers[i].get();
        EXPECT_TRUE(bytes[0] == static_cast<unsigned char>(i) && bytes[size - 1] == static_cast<unsigned char>(i))
            << "buffer " << i << " was written over by another";
    }
}

TEST(BufferPool, ReleasedBuffersAreHandedOutAgainForTheSameSize)
{
    constexpr std::size_t kSize = 256 * 1024 + 16;
    std::set<unsigned char*> first;
    {
        std::vector<buffer_pool::Buffer> buffers;
        for (int i = 0; i < 4; ++i) {
            buffers.push_back(buffer_pool::take(kSize));
            first.insert(buffers.back().get());
        }
    }
    for (int file = 0; file < 100; ++file) {
        std::vector<buffer_pool::Buffer> buffers;
        for (int i = 0; i < 4; ++i) {
            buffers.push_back(buffer_pool::take(kSize));
            EXPECT_TRUE(first.count(buffers.back().get())) << "file " << file << " took new memory";
        }
    }
}

}  // namespace
