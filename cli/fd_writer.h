#pragma once
// Buffered writing to a descriptor that the caller owns, keeping the
// system's reason of the first failure. After a failure the bytes are
// dropped (and the failure kept), so a producer may go on to its end. A
// long output goes to the descriptor on a thread of its own once a few
// buffers have been written, so that its producer (the UTF-8 conversion)
// goes on meanwhile; flush() waits for it.

#include "decoder/background_writer.h"
#include "decoder/writeback.h"

#include <cstddef>
#include <memory>
#include <sys/types.h>

class FdWriter {
public:
    explicit FdWriter(int fd);
    ~FdWriter();
    FdWriter(const FdWriter&) = delete;
    FdWriter& operator=(const FdWriter&) = delete;

    void write(const void* data, std::size_t size);
    // Room for `size` bytes written in place, handed back with commit(end).
    char* reserve(std::size_t size)
    {
        if (used_ + size > kCapacity)
            handOver();
        return buffer_ + used_;
    }
    void commit(char* end) { used_ = static_cast<std::size_t>(end - buffer_); }

    // Writes out what is buffered; false (with error()) if anything failed.
    bool flush();
    int error() const { return error_; }

    // Where the next byte lands in the file, what is buffered counted; -1
    // when the descriptor is no regular file that could be cut back.
    off_t regularFileOffset();
    // Writes out what is buffered, then cuts the file back to `offset` and
    // goes on writing there; false (with error()) when it cannot.
    bool truncateTo(off_t offset);

    static constexpr std::size_t kCapacity = 512 * 1024;
    static constexpr std::size_t kLargestReserve = 256 * 1024;

    // Full buffers written before the rest go on the thread.
    static constexpr int kBuffersBeforeThread = 2;

private:
    // The buffer written out (or queued) to make room.
    void handOver();
    // Waits for what is queued, and writes on this thread again.
    void settle();
    int drain(const void* data, std::size_t size);

    int fd_;
    int error_ = 0;
    Writeback writeback_{fd_};
    std::unique_ptr<char[]> own_;
    char* buffer_;  // own_, or the one of background_'s being filled
    std::size_t used_ = 0;
    int handedOver_ = 0;
    std::unique_ptr<BackgroundWriter> background_;
    BackgroundWriter::Buffer filling_;
};

// Writes all of `data` to `fd`; false with errno set when it cannot.
bool writeAllTo(int fd, const void* data, std::size_t size);
