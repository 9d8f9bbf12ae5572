// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "mainwindow/decoded_text.h"

#include "mainwindow/file_conversion.h"
#include "platform/text/write_all.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

// Holds a text either in memory or in an open file, and lets readers use it while one writer is
// still appending. The mutex guards the size and the state flags; append() raises the size only
// once the bytes are in place, and end() releases whoever still waits. The reading methods all go
// through read(), which blocks until its range is there or the text is complete. A text made from
// bytes is complete from the start.
DecodedText::DecodedText(std::string bytes) : memory_(std::move(bytes)), size_(memory_.size()) {}

DecodedText::DecodedText(int fd) : fd_(fd), complete_(false) {}

DecodedText::~DecodedText()
{
    if (fd_ >= 0)
        ::close(fd_);
}

std::string DecodedText::joinedLines(const std::vector<std::string>& lines)
{
    std::size_t size = 0;
    for (const std::string& line : lines)
        size += line.size() + 2;
    std::string bytes;
    bytes.reserve(size);
    for (const std::string& line : lines)
        bytes.append(line).append("\r\n");
    return bytes;
}

bool DecodedText::append(std::string_view bytes)
{
    std::unique_lock lock(mutex_);
    if (abandoned_ || complete_)
        return false;
    const std::size_t at = size_;
    if (fd_ < 0) {
        memory_.append(bytes);
    } else {
        lock.unlock();  // the only writer: readers read below size_ meanwhile
        if (!platform::writeAllAt(fd_, bytes.data(), bytes.size(), static_cast<off_t>(at)))
            return false;
        lock.lock();
    }
    // Raised only after the write succeeded, so readers never see bytes that are not there. After
    // a failed write it stays, and another append would start at the same offset.
    size_ = at + bytes.size();
    grown_.notify_all();
    return true;
}

void DecodedText::end()
{
    const std::lock_guard lock(mutex_);
    complete_ = true;
    grown_.notify_all();
}

// Does not complete the text or wake readers: those already waiting go on until end() is called.
void DecodedText::abandon()
{
    const std::lock_guard lock(mutex_);
    abandoned_ = true;
}

bool DecodedText::abandoned() const
{
    const std::lock_guard lock(mutex_);
    return abandoned_;
}

bool DecodedText::complete() const
{
    const std::lock_guard lock(mutex_);
    return complete_;
}

void DecodedText::waitUntilComplete() const
{
    std::unique_lock lock(mutex_);
    grown_.wait(lock, [this] { return complete_; });
}

std::size_t DecodedText::read(std::size_t offset, char* buffer, std::size_t size) const
{
    std::unique_lock lock(mutex_);
    grown_.wait(lock, [&] { return complete_ || size_ >= offset + size; });
    // Less than `size` only when the text is complete: of 10 bytes, a read of 4 from offset 8
    // gives 2, and one from offset 12 gives 0.
    const std::size_t count = offset >= size_ ? 0 : std::min(size, size_ - offset);
    lock.unlock();
    if (fd_ < 0) {
        lock.lock();  // memory_ may move while it grows
        std::memcpy(buffer, memory_.data() + offset, count);
        return count;
    }
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::pread(fd_, buffer + done, count - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

std::string DecodedText::bytes() const
{
    waitUntilComplete();
    std::string all(size_, '\0');
    all.resize(read(0, all.data(), all.size()));
    return all;
}

std::vector<std::string> DecodedText::lines() const { return splitEditorLines(bytes()); }

std::size_t DecodedText::lineCount() const
{
    std::string block(1 << 20, '\0');
    std::size_t count = 0;
    char last = '\n';  // before the text: no line is open
    // Kept from one block to the next, so a CR LF split between two blocks still counts once.
    // "a\r\nb" counts 1 at the CR, skips the LF, and the open last line makes 2.
    bool afterCr = false;
    for (std::size_t at = 0;;) {
        const std::size_t got = read(at, block.data(), block.size());
        if (got == 0)
            break;
        for (std::size_t i = 0; i < got; ++i) {
            const char c = block[i];
            if (c == '\r' || (c == '\n' && !afterCr))
                ++count;
            afterCr = c == '\r';
        }
        last = block[got - 1];
        at += got;
    }
    return count + (last != '\r' && last != '\n' ? 1 : 0);
}

bool DecodedText::empty() const
{
    // Waits for the first byte or the end of the text, whichever comes first.
    char first = 0;
    return read(0, &first, 1) == 0;
}

std::string DecodedText::savedBytes() const
{
    std::string all = bytes();
    // Already so when every line end is CR LF and the last line has one.
    bool asSaved = all.empty() || (all.size() >= 2 && all.compare(all.size() - 2, 2, "\r\n") == 0);
    // A CR LF pair is stepped over whole; a lone CR or LF ends the check. "a\r\nb\r\n" is returned
    // unchanged, while "a\nb" is rebuilt as "a\r\nb\r\n".
    for (std::size_t i = 0; asSaved && i < all.size(); ++i) {
        if (all[i] == '\n' || (all[i] == '\r' && (i + 1 == all.size() || all[i + 1] != '\n')))
            asSaved = false;
        else if (all[i] == '\r')
            ++i;
    }
    return asSaved ? all : joinedLines(splitEditorLines(all));
}
