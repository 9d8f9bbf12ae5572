#pragma once
// Writes buffers to a descriptor on a thread of its own, in the order they
// are handed over, so that the passes go on decoding while the system
// copies their output. A few buffers are in flight at most; handing one
// over gives back an empty one to fill. After a failed write the rest is
// dropped and the failure kept.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class BackgroundWriter {
public:
    using Buffer = std::unique_ptr<unsigned char[]>;

    // `buffers` more buffers of `capacity` bytes are made for the rotation.
    BackgroundWriter(int fd, std::size_t capacity, int buffers = 2);
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    // Queues `size` bytes of `full` (which it takes) and returns an empty
    // buffer of the same capacity, waiting for one if need be.
    Buffer handOver(Buffer full, std::size_t size);
    // Waits until everything handed over is written; false when any write
    // failed (errno is then that write's).
    bool finish();
    // True once a write has failed.
    bool failed() const;

private:
    struct Piece {
        Buffer bytes;
        std::size_t size;
    };
    void run();

    static constexpr std::size_t kWritebackBytes = 8 * 1024 * 1024;
    const int fd_;
    bool regularFile_ = false;
    std::size_t written_ = 0;  // since writeback was last started
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Piece> queued_;
    std::vector<Buffer> free_;
    bool ending_ = false;
    int error_ = 0;
    std::thread thread_;
};
