// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
#include "decoder/byte_io.h"

#include "decoder/writeback.h"
#include "platform/text/write_all.h"
#include "platform/user_folders.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

// Gives the passes a window over their input, `pos_` to `end_`, and a buffer that collects their
// output. Both sides work with plain calls on the calling thread at first and go over to a
// background thread once refills or flushes pass a set count. A refill carries the unread bytes in
// front of the new ones, so the window stays in one piece but may move to other memory. On the
// output side `written_` follows the position, so that flushes can end on unit bounds, and close()
// tells whether all of it was written.
InputFile::~InputFile() { close(); }

bool InputFile::open(const std::string& path, bool ctrlZEndsInput, std::size_t bufferBytes)
{
    close();
    return start(::open(path.c_str(), O_RDONLY | O_CLOEXEC), ctrlZEndsInput, bufferBytes);
}

bool InputFile::openStream(std::string_view prefix, int fd, bool ctrlZEndsInput, std::size_t bufferBytes)
{
    close();
    // Works on a duplicate, so close() leaves the caller's descriptor open. Both share one file
    // offset, though: reads here move the caller's too.
    if (!start(::fcntl(fd, F_DUPFD_CLOEXEC, 0), ctrlZEndsInput, bufferBytes))
        return false;
    // Set after start(), since the close() above clears it. It makes rewind() refuse, as the
    // prefix could not be read again from the descriptor.
    once_ = true;
    // The prefix is the first view, read in place; what is left of it when
    // it runs out is carried into the buffer as at any refill.
    if (!prefix.empty()) {
        pos_ = reinterpret_cast<const byte*>(prefix.data());
        end_ = pos_ + prefix.size();
        endAtCtrlZ(pos_);
    }
    return true;
}

bool InputFile::start(int fd, bool ctrlZEndsInput, std::size_t bufferBytes)
{
    fd_ = fd;
    if (fd_ < 0)
        return false;
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || S_ISDIR(st.st_mode)) {
        close();
        return false;
    }
    identity_ = {st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
    ctrlZEnds_ = ctrlZEndsInput;
    mailStart_ = {};
    // At least twice the look-ahead, so that a carried rest of less than one look-ahead still
    // leaves room to read.
    const std::size_t capacity = std::max(bufferBytes ? bufferBytes : kBufferBytes, 2 * kLookAhead);
    readAheadBytes_ = bufferBytes ? capacity : kReadAheadBytes;
    if (!buffer_ || capacity_ != capacity) {
        buffer_ = buffer_pool::take(capacity);
        capacity_ = capacity;
    }
    ended_ = failed_ = false;
    pos_ = end_ = buffer_.get();
    return true;
}

void InputFile::close()
{
    // The reader goes first: its destructor joins the thread, which must not be reading a
    // descriptor that is closed, or whose number has been reused.
    reader_.reset();
    current_.reset();
    refills_ = 0;
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    once_ = false;
    ended_ = true;
    pos_ = end_ = buffer_.get();
}

bool InputFile::rewind()
{
    // Joined before the seek, because the thread's reads move the same offset.
    reader_.reset();
    current_.reset();
    refills_ = 0;
    mailStart_ = {mailStart_.wanted, mailStart_.wanted};
    // `once_` is tested before the seek, so the offset of a stream is left alone. Without an open
    // descriptor the call returns false but does not set `failed_`.
    if (fd_ < 0 || once_ || ::lseek(fd_, 0, SEEK_SET) != 0) {
        failed_ = failed_ || fd_ >= 0;
        ended_ = true;
        pos_ = end_ = buffer_.get();
        return false;
    }
    ended_ = failed_ = false;
    pos_ = end_ = buffer_.get();
    return true;
}

std::size_t InputFile::refill(std::size_t want)
{
    // Once there is a reader, each refill has to go through it until close() or rewind(): the
    // offset is then ahead of what has been consumed, and a direct read would skip the pieces
    // still queued.
    if (reader_ || (++refills_ > kRefillsInPlace && capacity_ >= 4 * kLookAhead))
        return refillAhead(want);
    std::size_t available = static_cast<std::size_t>(end_ - pos_);
    byte* start = buffer_.get();
    // The rest may overlap its new place, hence memmove; it may also come from the prefix of
    // openStream().
    std::memmove(start, pos_, available);
    pos_ = start;
    end_ = start + available;
    // A read may bring fewer bytes than asked for, so it is repeated. The result is below `want`
    // only when the input has ended.
    while (static_cast<std::size_t>(end_ - pos_) < want && !ended_) {
        byte* fresh = start + (end_ - start);
        const ssize_t n = ::read(fd_, fresh, capacity_ - static_cast<std::size_t>(fresh - start));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            failed_ = ended_ = true;
            break;
        }
        if (n == 0) {
            ended_ = true;
            break;
        }
        end_ = fresh + n;
        // Cut first, so that the search for a mail start does not look past a Ctrl-Z that ends the
        // input.
        endAtCtrlZ(fresh);
        lookForMailStart(fresh);
    }
    return static_cast<std::size_t>(end_ - pos_);
}

// The same from the pieces that the reader thread has read ahead: the few
// bytes still in view are carried over in front of the next piece.
std::size_t InputFile::refillAhead(std::size_t want)
{
    if (!reader_)
        reader_ = std::make_unique<BackgroundReader>(fd_, kLookAhead, readAheadBytes_,
                                                     ctrlZEnds_ ? std::optional<byte>(0x1A) : std::nullopt);
    while (static_cast<std::size_t>(end_ - pos_) < want && !ended_) {
        byte carried[kLookAhead];
        const auto available = static_cast<std::size_t>(end_ - pos_);  // < want <= kLookAhead
        // Copied out before next(), which gives the buffer they lie in back to the thread to be
        // overwritten.
        std::memcpy(carried, pos_, available);
        BackgroundReader::Piece piece = reader_->next(std::move(current_));
        if (piece.size == 0) {
            current_.reset();
            failed_ = piece.error != 0;
            ended_ = true;
            // No piece is held any more, so the last bytes move into `buffer_`, which has room for
            // two look-aheads.
            pos_ = end_ = buffer_.get();
            std::memcpy(buffer_.get(), carried, available);
            end_ += available;
            break;
        }
        current_ = std::move(piece.bytes);
        byte* fresh = current_.get() + kLookAhead;
        // The headroom before the piece takes the carried bytes: with 3 of them the view starts 3
        // bytes before `fresh` and runs on into it without a gap.
        pos_ = fresh - available;
        std::memcpy(const_cast<byte*>(pos_), carried, available);
        end_ = fresh + piece.size;  // with ctrlZEnds_, cut before a Ctrl-Z already
        lookForMailStart(fresh);
    }
    return static_cast<std::size_t>(end_ - pos_);
}

// The fresh bytes follow those looked at before in the file, so an ESC $ B
// that begins among the last two of those is found here too.
void InputFile::lookForMailStart(const byte* fresh)
{
    MailStartWatch& watch = mailStart_;
    if (!watch.watching || fresh == end_)
        return;
    auto size = static_cast<std::size_t>(end_ - fresh);
    if (const void* ctrlZ = std::memchr(fresh, 0x1A, size)) {
        size = static_cast<std::size_t>(static_cast<const byte*>(ctrlZ) - fresh);
        watch.watching = false;  // a mail would end there: what follows does not count
    }
    // The two bytes before and the first two fresh ones. With ESC $ kept and B arriving, the match
    // starts at joint[0]; with only ESC kept and $ B arriving, at joint[1].
    const byte joint[4] = {watch.last[0], watch.last[1], size > 0 ? fresh[0] : byte{0}, size > 1 ? fresh[1] : byte{0}};
    bool seen = (joint[0] == 0x1B && joint[1] == '$' && joint[2] == 'B' && size > 0) ||
                (joint[1] == 0x1B && joint[2] == '$' && joint[3] == 'B' && size > 1);
    for (const byte* p = fresh; !seen && fresh + size - p >= 3;) {
        // Leaves out the last two bytes, so that p[1] and p[2] stay in range: of 5 bytes left, the
        // first 3 are searched.
        const void* esc = std::memchr(p, 0x1B, static_cast<std::size_t>(fresh + size - p) - 2);
        if (!esc)
            break;
        p = static_cast<const byte*>(esc);
        seen = p[1] == '$' && p[2] == 'B';
        ++p;
    }
    if (seen) {
        // The fresh bytes are withheld and the input ends before them; `seen` tells this from a
        // real end.
        watch.seen = true;
        watch.watching = false;
        ended_ = true;
        end_ = fresh;
        return;
    }
    if (size >= 2) {
        watch.last[0] = fresh[size - 2];
        watch.last[1] = fresh[size - 1];
    } else if (size == 1) {
        // A single byte shifts the pair: after x ESC, a lone $ leaves ESC $.
        watch.last[0] = watch.last[1];
        watch.last[1] = fresh[0];
    }
}

void InputFile::endAtCtrlZ(const byte* fresh)
{
    if (!ctrlZEnds_)
        return;
    if (const void* eof = std::memchr(fresh, 0x1A, static_cast<std::size_t>(end_ - fresh))) {
        end_ = static_cast<const byte*>(eof);
        ended_ = true;
    }
}

OutputFile::OutputFile() : storage_(buffer_pool::take(kCapacity))
{
    buffer_ = storage_.get();
    capacity_ = kCapacity;
}

OutputFile::~OutputFile() { close(); }

bool OutputFile::create(const std::string& path, const InputFile& source)
{
    struct stat st {};
    // Device and inode are compared, not names, so a link to the source is caught too. Opening it
    // with O_TRUNC would empty the input.
    if (::stat(path.c_str(), &st) == 0 && st.st_dev == source.identity().device && st.st_ino == source.identity().inode)
        return false;
    refusal_.clear();
    if (platform::inPrivateFolder(path)) {
        platform::PrivateFile made = platform::createPrivateFile(path, O_WRONLY);
        fd_ = made.fd;
        refusal_ = std::move(made.refusal);
    } else {
        fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    }
    owned_ = true;
    written_ = 0;
    failed_ = fd_ < 0;
    return fd_ >= 0;
}

void OutputFile::attach(int fd, off_t at)
{
    sink_ = nullptr;
    fd_ = fd;
    owned_ = false;
    // A negative `at` asks for the current offset. Where there is none, as on a pipe, lseek gives
    // -1 and counting starts at 0.
    if (at < 0 && fd >= 0)
        at = ::lseek(fd, 0, SEEK_CUR);
    written_ = std::max<off_t>(at, 0);
    failed_ = fd < 0;
}

void OutputFile::attach(std::function<bool(const byte*, std::size_t)> sink)
{
    sink_ = std::move(sink);
    fd_ = -1;
    owned_ = false;
    written_ = 0;
    failed_ = false;
}

void OutputFile::writeLarge(const byte* data, std::size_t size)
{
    flush(true);
    // Written straight from the caller's memory only without a background thread; with one, the
    // bytes would overtake buffers still queued.
    if (size >= capacity_ && !background_) {
        if (!failed_ && !writeOut(data, size))
            failed_ = true;
        written_ += static_cast<off_t>(size);
        return;
    }
    while (size > capacity_) {  // through the buffers, after what is queued
        std::memcpy(buffer_, data, capacity_);
        used_ = capacity_;
        flush(true);
        data += capacity_;
        size -= capacity_;
    }
    std::memcpy(buffer_, data, size);
    used_ = size;
}

bool OutputFile::writeOut(const byte* data, std::size_t size)
{
    return sink_ ? sink_(data, size) : platform::writeAll(fd_, data, size);
}

void OutputFile::makeRoom(std::size_t size)
{
    flush(false);
    if (used_ + size > capacity_)
        flush(true);
    // Nothing is lost with the old buffer: a size above its capacity has made the second flush
    // empty it.
    if (size > capacity_) {
        storage_ = buffer_pool::take(size);
        buffer_ = storage_.get();
        capacity_ = size;
    }
}

// Writes the buffer up to the end of the last whole unit in it, or all of
// it (`whole`, or when no unit ends in it); the bytes after that end move
// to the start of the buffer filled next.
void OutputFile::flush(bool whole)
{
    if (failed_ || used_ == 0) {
        used_ = 0;
        return;
    }
    std::size_t size = used_;
    // With a unit of 100, 250 bytes written and 180 in the buffer, the end is at 430, 30 past a
    // unit: 150 go out and 30 are kept. With only 20 in the buffer no unit ends in it, and all 20
    // go out.
    const auto pastUnit = static_cast<std::size_t>((written_ + static_cast<off_t>(used_)) % kWriteUnit);
    if (!whole && pastUnit < used_)
        size = used_ - pastUnit;
    const std::size_t kept = used_ - size;
    if (!background_ && ++flushes_ > kFlushesInPlace)
        background_ = std::make_unique<BackgroundWriter>(backgroundDrain(), kCapacity);
    if (!background_) {
        if (!writeOut(buffer_, size))
            failed_ = true;
        std::memmove(buffer_, buffer_ + size, kept);
    } else if (background_->failed()) {
        failed_ = true;
    } else {
        buffer_pool::Buffer next = background_->emptyBuffer();
        // Before queue(), after which the old buffer belongs to the thread and may be filled
        // again.
        std::memcpy(next.get(), buffer_ + size, kept);
        background_->queue(std::move(storage_), size);
        storage_ = std::move(next);
        buffer_ = storage_.get();
        capacity_ = kCapacity;
    }
    written_ += static_cast<off_t>(size);
    used_ = failed_ ? 0 : kept;
}

// What the writing thread does with each buffer: the sink's work, or a
// write to the descriptor.
BackgroundWriter::Drain OutputFile::backgroundDrain() const
{
    if (sink_)
        return [sink = sink_](const byte* data, std::size_t size) { return sink(data, size) ? 0 : EIO; };
    // Mutable because `writeback` is updated with each write. Descriptor and sink are captured by
    // value, so the thread reads no member of this object.
    return [fd = fd_, writeback = Writeback(fd_)](const byte* data, std::size_t size) mutable {
        if (!platform::writeAll(fd, data, size))
            return errno;
        writeback.wrote(size);
        return 0;
    };
}

bool OutputFile::close()
{
    if (sink_ || fd_ >= 0)
        flush(true);
    // Waits for the queued writes before the descriptor is closed below; a failure among them may
    // show only here.
    if (background_ && !background_->finish())
        failed_ = true;
    background_.reset();
    flushes_ = 0;
    if (sink_) {
        sink_ = nullptr;
        return !failed_;
    }
    if (fd_ < 0)
        return !failed_;
    // An attached descriptor is left open for its owner. An error from close counts as a failed
    // write, since the system may report one that late.
    if (owned_ && ::close(fd_) != 0)
        failed_ = true;
    fd_ = -1;
    return !failed_;
}
