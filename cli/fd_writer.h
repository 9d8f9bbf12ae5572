// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#pragma once
// Buffered writing to a descriptor that the caller owns, keeping the
// system's reason of the first failure. After a failure the bytes are
// dropped (and the failure kept), so a producer may go on to its end. A
// long output goes to the descriptor on a thread of its own once a few
// buffers have been written, so that its producer (the UTF-8 conversion)
// goes on meanwhile; flush() waits for it. In a file, the buffers' writes
// end where the file's units of kUnit bytes end (what is past such an end
// goes on to the next buffer), as the decoder's own output does: the
// system then keeps the file in large pages, whatever sizes the producer
// hands over.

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
        if (used_ + size > kCapacity || used_ > unitEnd_)
            handOver(size);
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

    static constexpr std::size_t kUnit = 512 * 1024;
    static constexpr std::size_t kLargestReserve = 256 * 1024;
    // A unit, and room past its end for what is reserved or written at once.
    static constexpr std::size_t kCapacity = kUnit + kLargestReserve;

    // Full buffers written before the rest go on the thread.
    static constexpr int kBuffersBeforeThread = 2;

private:
    // The buffer written out (or queued) up to the last unit's end in it,
    // or whole, to make room for `size` bytes.
    void handOver(std::size_t size);
    // How much of the buffer ends at a unit's end of the file (0: none);
    // learns where the buffer lies in the file first.
    std::size_t unitCut();
    // Where the buffer lies is known no more (the file was written or cut
    // back otherwise); it is learnt again at the next hand-over.
    void forgetPlace();
    // Waits for what is queued, and writes on this thread again.
    void settle();
    int drain(const void* data, std::size_t size);

    int fd_;
    int error_ = 0;
    Writeback writeback_{fd_};
    std::unique_ptr<char[]> own_;
    char* buffer_;  // own_, or the one of background_'s being filled
    std::size_t used_ = 0;
    // Where buffer_[0] lands in the file: kUnknown until learnt, kNoUnits
    // for a descriptor without a place (a pipe, a terminal).
    static constexpr off_t kUnknown = -1;
    static constexpr off_t kNoUnits = -2;
    off_t bufferStart_ = kUnknown;
    std::size_t unitEnd_ = kUnit;  // bytes from buffer_[0] to the next unit's end (assumed whole until known)
    int handedOver_ = 0;
    std::unique_ptr<BackgroundWriter> background_;
    BackgroundWriter::Buffer filling_;
};
