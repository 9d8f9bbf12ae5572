// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "cli/fd_writer.h"

#include "platform/text/write_all.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

FdWriter::FdWriter(int fd) : fd_(fd), own_(std::make_unique_for_overwrite<char[]>(kCapacity)), buffer_(own_.get()) {}

// What was queued is written, as it would have been at once before the
// thread; what is still buffered is dropped, as without it.
FdWriter::~FdWriter()
{
    used_ = 0;
    settle();
}

void FdWriter::write(const void* data, std::size_t size)
{
    if (size > kCapacity) {
        flush();
        if (error_ == 0)
            error_ = drain(data, size);
        return;
    }
    if (used_ + size > kCapacity || used_ > unitEnd_)
        handOver(size);
    std::memcpy(buffer_ + used_, data, size);
    used_ += size;
}

int FdWriter::drain(const void* data, std::size_t size)
{
    if (!platform::writeAll(fd_, data, size))
        return errno;
    writeback_.wrote(size);
    return 0;
}

void FdWriter::forgetPlace()
{
    bufferStart_ = kUnknown;
    unitEnd_ = kUnit;
}

std::size_t FdWriter::unitCut()
{
    if (bufferStart_ == kUnknown) {
        // Nothing is on its way to the descriptor here (no thread has
        // started since the place was last forgotten): the buffer goes
        // where the descriptor is.
        const off_t at = ::lseek(fd_, 0, SEEK_CUR);
        bufferStart_ = at >= 0 ? at : kNoUnits;
    }
    if (bufferStart_ == kNoUnits)
        return 0;
    const auto past = static_cast<std::size_t>((bufferStart_ + static_cast<off_t>(used_)) % static_cast<off_t>(kUnit));
    return past < used_ ? used_ - past : 0;
}

void FdWriter::handOver(std::size_t size)
{
    std::size_t cut = unitCut();
    if (cut == 0 || used_ - cut + size > kCapacity)
        cut = used_;  // no unit's end, or none that makes room enough: all of it goes
    if (!background_ && ++handedOver_ > kBuffersBeforeThread && error_ == 0) {
        background_ = std::make_unique<BackgroundWriter>(
            [this](const unsigned char* data, std::size_t bytes) { return drain(data, bytes); }, kCapacity, 2);
    }
    const std::size_t kept = used_ - cut;
    if (!background_) {
        if (error_ == 0 && cut > 0)
            error_ = drain(buffer_, cut);
        std::memmove(buffer_, buffer_ + cut, kept);
    } else {
        BackgroundWriter::Buffer next = background_->emptyBuffer();
        std::memcpy(next.get(), buffer_ + cut, kept);
        if (filling_)
            background_->queue(std::move(filling_), cut);
        else if (error_ == 0 && cut > 0)
            error_ = drain(buffer_, cut);  // own_, written before the thread's buffers take over
        filling_ = std::move(next);
        buffer_ = reinterpret_cast<char*>(filling_.get());
    }
    used_ = kept;
    if (bufferStart_ >= 0) {
        bufferStart_ += static_cast<off_t>(cut);
        unitEnd_ = kUnit - static_cast<std::size_t>(bufferStart_ % static_cast<off_t>(kUnit));
    } else {
        unitEnd_ = kCapacity;  // no units to keep to
    }
}

void FdWriter::settle()
{
    forgetPlace();
    if (!background_)
        return;
    if (filling_ && used_ > 0)
        background_->queue(std::move(filling_), used_);
    if (!background_->finish() && error_ == 0)
        error_ = errno;
    background_.reset();
    filling_.reset();
    buffer_ = own_.get();
    used_ = 0;
}

bool FdWriter::flush()
{
    if (background_) {
        settle();
    } else if (error_ == 0 && used_ > 0) {
        error_ = drain(buffer_, used_);
    }
    used_ = 0;
    forgetPlace();
    return error_ == 0;
}

off_t FdWriter::regularFileOffset()
{
    settle();
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode))
        return -1;
    const off_t position = ::lseek(fd_, 0, SEEK_CUR);
    return position < 0 ? -1 : position + static_cast<off_t>(used_);
}

bool FdWriter::truncateTo(off_t offset)
{
    if (!flush())
        return false;
    // Cutting does not move the position; without the seek, the next write would leave a gap of
    // zeros.
    if (::ftruncate(fd_, offset) != 0 || ::lseek(fd_, offset, SEEK_SET) != offset) {
        error_ = errno;
        return false;
    }
    return true;
}
