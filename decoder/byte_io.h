#pragma once
// File input and output for the decoders. Input: a regular file is mapped
// into memory a window at a time, so no byte is copied out of the page
// cache; anything else is read into a fixed-size buffer. Output: a
// fixed-size buffer, one system call per buffer. Never the whole file in
// memory.

#include "decoder/byte_sink.h"
#include "decoder/byte_source.h"
#include "decoder/truncation_guard.h"

#include <cstddef>
#include <memory>
#include <string>
#include <sys/types.h>

// What tells one state of a file from another: the same file, unchanged.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    long long modifiedSeconds = 0;
    long modifiedNanoseconds = 0;

    bool operator==(const FileIdentity&) const = default;
};

// A file truncated while its window is mapped fails like a read that
// fails: the bytes after the cut are never handed out as the file's.
class InputFile final : public ByteSource {
public:
    InputFile() = default;
    ~InputFile() override;

    // False when the file cannot be opened for reading or is a folder. With
    // `ctrlZEndsInput`, a byte 0x1A ends the input as if the file ended there.
    // A mapped file is in view `windowBytes` (rounded up to whole pages;
    // 0: kWindowBytes) at a time.
    bool open(const std::string& path, bool ctrlZEndsInput, std::size_t windowBytes = 0);
    void close();

    bool failed() const override { return failed_ || window_.truncated; }
    bool rewind() override;
    const FileIdentity& identity() const { return identity_; }

    // The most of a mapped file in memory at once.
    static constexpr std::size_t kWindowBytes = 2 * 1024 * 1024;

private:
    std::size_t refill(std::size_t want) override;
    std::size_t refillMapped();
    std::size_t refillRead(std::size_t want);
    void unmap();
    void endWith(bool failure);
    void endAtCtrlZ(const byte* from);

    int fd_ = -1;
    bool ctrlZEnds_ = false;
    FileIdentity identity_;
    bool mapped_ = false;          // read through mapped windows
    std::size_t windowBytes_ = kWindowBytes;
    off_t windowOffset_ = 0;       // of the window's first byte in the file
    GuardedWindow window_;         // the mapping; begin is null before the first
    std::unique_ptr<byte[]> buffer_;  // for files read with read()
};

class OutputFile final : public ByteSink {
public:
    OutputFile();
    ~OutputFile() override;

    // Creates or truncates `path`. Refuses (returns false, touching nothing)
    // when `path` is the file that `source` reads, which would be destroyed.
    bool create(const std::string& path, const InputFile& source);
    // Writes to a descriptor that the caller owns.
    void attach(int fd);
    // Flushes and closes; false when any write failed.
    bool close();

private:
    void makeRoom(std::size_t size) override;
    void writeLarge(const byte* data, std::size_t size) override;
    void flush();

    static constexpr std::size_t kCapacity = 256 * 1024;
    std::unique_ptr<byte[]> storage_;
    int fd_ = -1;
    bool owned_ = false;
};
